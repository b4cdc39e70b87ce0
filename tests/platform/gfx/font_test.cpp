// Text: the faces fontconfig names, DejaVu Sans metrics against fontTools' reading of the file,
// glyph coverage blended as pixman blends a solid colour through an a8 mask, and a Latin and
// Chinese line against a golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/Dc.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/platform/gfx/PixmanReference.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using plat::Font;
using plat::FontSpec;
using plat::RowOrder;
using plat::Surface;
using testing_support::RunProgram;

// Checks fonts and text against outside references: fc-match for the file a family resolves to,
// fontTools for metrics, pixman for blending and a stored picture for a whole line. The references
// run as child programs, so they and the DejaVu fonts must be installed. A drawing context is
// handed only a raw font pointer, so each test keeps the owning pointer alive while it draws. The
// caption family is shared state, which the one test that changes it puts back.
std::string FcMatchFile(const std::string& pattern) { return RunProgram({"fc-match", "-f", "%{file}", pattern}).out; }

TEST(FontFiles, AreTheOnesFcMatchNames) {
  // An empty family name stands for the caption family, which is sans-serif unless it has been
  // replaced.
  std::unique_ptr<Font> font = Font::Create(FontSpec{"", 24});
  ASSERT_TRUE(font);
  EXPECT_EQ(font->FilePath(), FcMatchFile("sans-serif"));
  EXPECT_EQ(font->FileFor(U'A'), font->FilePath());
  // For a Chinese character the expected file is the one fontconfig picks for that character,
  // which may be another than the font's own.
  EXPECT_EQ(font->FileFor(0x4E2D), FcMatchFile("sans-serif:charset=4e2d"));
  plat::FontFile bold;
  ASSERT_TRUE(plat::MatchFontFile("sans-serif", true, false, &bold));
  EXPECT_EQ(bold.path, FcMatchFile("sans-serif:bold"));
}

TEST(FontFiles, CaptionFamilyCanBeReplaced) {
  plat::SetCaptionFamily("DejaVu Sans Mono");
  std::unique_ptr<Font> mono = Font::Create(FontSpec{"", 20});
  // Reset before the first assertion, because a failing ASSERT_TRUE returns at once and would
  // leave the replaced family to later tests. The font made above keeps its face.
  plat::SetCaptionFamily(nullptr);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->FilePath(), FcMatchFile("DejaVu Sans Mono"));
  // Equal advances for a narrow and a wide letter show that a fixed-width face is really in use.
  EXPECT_EQ(mono->CharWidth(U'i'), mono->CharWidth(U'W'));
  EXPECT_EQ(plat::GetCaptionFamily(), "sans-serif");
}

TEST(FontMetrics, DejaVuSansAt24MatchesFontTools) {
  std::unique_ptr<Font> font = Font::Create(FontSpec{"DejaVu Sans", 24});
  ASSERT_TRUE(font);
  const std::string text = "AVWaigjl.,1@";
  // The script rounds font units to the nearest pixel by adding half an em before the division.
  // With 2048 units per em, an advance of 1401 gives (1401 x 24 + 1024) // 2048 = 16.
  const char* script =
      "import sys\n"
      "from fontTools.ttLib import TTFont\n"
      "f = TTFont(sys.argv[1]); px = int(sys.argv[2]); upem = f['head'].unitsPerEm\n"
      "s = lambda v: (v * px + upem // 2) // upem\n"
      "os2 = f['OS/2']; cmap = f.getBestCmap(); hmtx = f['hmtx']\n"
      "print(s(os2.usWinAscent), s(os2.usWinDescent), *[s(hmtx[cmap[ord(c)]][0]) for c in sys.argv[3]])\n";
  testing_support::ProgramResult r = RunProgram({testing_support::kPython, "-c", script, font->FilePath(), "24", text});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::istringstream in(r.out);
  int ascent = 0, descent = 0;
  in >> ascent >> descent;
  EXPECT_EQ(font->Ascent(), ascent);
  EXPECT_EQ(font->Descent(), descent);
  EXPECT_EQ(font->Height(), ascent + descent);
  int total = 0;
  for (char c : text) {
    // Stays 0 when the script printed too few numbers, so the comparison below fails instead of
    // using a stale value.
    int advance = 0;
    in >> advance;
    EXPECT_EQ(font->CharWidth(char32_t(c)), advance) << c;
    total += advance;
  }
  // Widening byte by byte is right only because the text is plain ASCII.
  const std::u16string wide(text.begin(), text.end());
  EXPECT_EQ(font->TextWidth(wide.c_str(), -1), total);  // no kerning: "AV" is two advances
}

TEST(FontText, SurrogatePairsAreOneCharacter) {
  std::unique_ptr<Font> font = Font::Create(FontSpec{"DejaVu Sans", 16});
  ASSERT_TRUE(font);
  // The pair decodes as 0x10000 + (0xD835 - 0xD800) x 0x400 + (0xDC00 - 0xDC00) = 0x1D400.
  const char16_t pair[] = {0xD835, 0xDC00, 0};  // U+1D400, one character
  EXPECT_EQ(font->TextWidth(pair, -1), font->CharWidth(0x1D400));
  // A high surrogate without its partner counts as U+FFFD, and the letter after it must not be
  // swallowed.
  const char16_t lone[] = {0xD835, u'a', 0};
  EXPECT_EQ(font->TextWidth(lone, -1), font->CharWidth(0xFFFD) + font->CharWidth(U'a'));
}

TEST(FontText, GlyphsBlendAsPixmanOverThroughAnA8Mask) {
  std::unique_ptr<Font> font = Font::Create(FontSpec{"DejaVu Sans", 22});
  ASSERT_TRUE(font);
  const char16_t* text = u"Tinkla 12";
  // The coverage: white over transparent black leaves the coverage in every channel.
  Surface coverage;
  // Relies on Create giving cleared pixels; anything left in them would end up in the mask.
  ASSERT_TRUE(coverage.Create(160, 40, 32, RowOrder::TopDown));
  plat::Dc cdc(&coverage);
  cdc.SetTextColor(0xffffff);
  cdc.SelectFont(font.get());
  cdc.TextOut(4, 3, text, -1);
  std::vector<uint8_t> mask(160 * 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 160; ++x) mask[y * 160 + x] = uint8_t(coverage.Row32(y)[x] >> 24);
  }

  Surface ours, expected;
  ASSERT_TRUE(ours.Create(160, 40, 32, RowOrder::TopDown));
  gfx_test::FillRandomPremultiplied(ours, 21);
  gfx_test::CopyInto(ours, expected, RowOrder::TopDown);
  plat::Dc dc(&ours);
  dc.SelectFont(font.get());
  dc.SetTextColor(0x3366cc);  // 0xBBGGRR
  // The origin (-1, 2) and the position (5, 1) add up to (4, 3), where the coverage was drawn, so
  // the mask lines up with no offset.
  dc.SetViewportOrigin(-1, 2);
  dc.TextOut(5, 1, text, -1);

  // pixman wants 16-bit channels in the order red, green, blue, alpha, so each byte is doubled:
  // red 0xcc becomes 0xcccc.
  pixman_color_t color{0xcccc, 0x6666, 0x3333, 0xffff};
  pixman_image_t* solid = pixman_image_create_solid_fill(&color);
  // The image borrows the mask's memory, and its stride of 160 meets pixman's need for a multiple
  // of four.
  pixman_image_t* a8 = pixman_image_create_bits(PIXMAN_a8, 160, 40, reinterpret_cast<uint32_t*>(mask.data()), 160);
  pixman_image_t* d = gfx_test::PixmanView(expected);
  pixman_image_composite32(PIXMAN_OP_OVER, solid, a8, d, 0, 0, 0, 0, 0, 0, 160, 40);
  pixman_image_unref(solid);
  pixman_image_unref(a8);
  pixman_image_unref(d);
  EXPECT_TRUE(gfx_test::SamePixels(ours, expected));
}

TEST(FontText, UnderlineAndClip) {
  std::unique_ptr<Font> font = Font::Create(FontSpec{"DejaVu Sans", 20, false, false, true});
  ASSERT_TRUE(font);
  Surface s;
  ASSERT_TRUE(s.Create(100, 40, 32));
  plat::Dc dc(&s);
  dc.SelectFont(font.get());
  dc.SetClip({0, 0, 30, 40});
  int advance = dc.TextOut(0, 0, u"_ _ _ _ _", -1);
  // The returned advance covers the whole text, although the clip cuts the drawing off at x 30.
  EXPECT_EQ(advance, font->TextWidth(u"_ _ _ _ _", -1));
  int underlineRows = 0;
  // Looks down one column, two pixels into the space after the first underscore, from the baseline
  // on.
  for (int y = font->Ascent(); y < 40; ++y) underlineRows += s.Row32(y)[font->CharWidth(U'_') + 2] != 0;
  EXPECT_GE(underlineRows, 1);  // under the space too
  for (int y = 0; y < 40; ++y) {
    for (int x = 30; x < 100; ++x) ASSERT_EQ(s.Row32(y)[x], 0u);
  }
}

TEST(FontText, LatinAndChineseLineMatchesTheGolden) {
  std::unique_ptr<Font> font = Font::Create(FontSpec{"sans-serif", 24});
  ASSERT_TRUE(font);
  Surface s;
  ASSERT_TRUE(s.Create(360, 36, 32));
  for (int y = 0; y < 36; ++y) std::fill(s.Row32(y), s.Row32(y) + 360, 0xffffffffu);
  plat::Dc dc(&s);
  dc.SelectFont(font.get());
  dc.SetTextColor(0x402010);
  dc.TextOut(6, 4, u"Tinkla Piano \u4e2d\u6587\u94a2\u7434 Song!", -1);
  const std::string golden = testing_support::SourcePath("tests/platform/gfx/fixtures/text_line.png");
  // With this variable set, the golden is rewritten from the current drawing and then read back,
  // so such a run compares the picture with itself.
  if (std::getenv("TINKLA_WRITE_GOLDEN")) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::EncodePng(s, &png));
    std::FILE* f = std::fopen(golden.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  const std::string bytes = testing_support::ReadFileBytes(golden);
  Surface expected;
  ASSERT_TRUE(plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &expected));
  // The loops below read 360 x 36 pixels from both surfaces, so another size has to stop the test
  // here.
  ASSERT_EQ(expected.Width(), 360);
  ASSERT_EQ(expected.Height(), 36);
  int differing = 0, worst = 0;
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 360; ++x) {
      uint32_t a = s.Row32(y)[x], b = expected.Row32(y)[x];
      if (a == b) continue;
      ++differing;
      for (int c = 0; c < 32; c += 8) worst = std::max(worst, std::abs(int((a >> c) & 0xff) - int((b >> c) & 0xff)));
    }
  }
  // Of 12960 pixels at most 64 may differ, and no channel by more than 8.
  EXPECT_LE(differing, 360 * 36 / 200);
  EXPECT_LE(worst, 8);
}

}  // namespace
