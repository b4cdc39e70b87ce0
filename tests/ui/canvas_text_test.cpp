// Canvas text with DejaVu Sans Mono as the caption face, so that every character has one
// advance: line breaking, ellipses and DrawText; the font cache; pens and the canvas lifecycle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"

namespace {

// The fixture fetches one font and measures it, so the tests can state every expected width as a
// multiple of cw and every expected height as a multiple of height instead of fixed pixel numbers.
class CanvasText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The family and the metrics have to be in place before GetFont: the face gives the single
    // advance that cw stands for, and the metrics decide how many pixels a size of 15 becomes.
    plat::SetCaptionFamily("DejaVu Sans Mono");
    SetDefaultDeviceMetrics();
    font = GetFont(15.0f, 0, 0, 0);
    ASSERT_NE(font, nullptr);
    cw = font->TextWidth(u"M", 1);
    height = font->GetHeight(nullptr);
    ASSERT_GT(cw, 0);
  }
  void TearDown() override {
    ShutdownGraphics();
    FreeCanvasStatePool();
    plat::SetCaptionFamily(nullptr);
  }
  CYFont* font = nullptr;
  int cw = 0, height = 0;
};

// A size of 15 becomes 15 * 160 / 100 = 24 pixels, and its key is the size times 100. Asking again
// with the same arguments must give the same object, while the two style arguments together add
// 0x10000 and 0x40000 to the key and so lead to another font.
TEST_F(CanvasText, GetFontGives24PixelsAt160DpiOnce) {
  EXPECT_EQ(font->GetPixelHeight(), 24);
  EXPECT_EQ(font->GetKey(), 1500);
  EXPECT_EQ(GetFont(15.0f, 0, 0, 0), font);
  CYFont* bold = GetFont(15.0f, 1, 0, 1);
  EXPECT_NE(bold, font);
  EXPECT_EQ(bold->GetKey(), 1500 + 0x10000 + 0x40000);
  EXPECT_EQ(GetDefaultFont(), font);  // metric 10 is 15
  EXPECT_EQ(font->TextWidth(u"i", 1), cw);
  // An oversized request is not refused: Create still returns 1 and the pixel height is held at
  // 1024.
  CYFont huge;
  ASSERT_EQ(huge.Create(100000.0f, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(huge.GetPixelHeight(), 1024);
}

// The count in a line covers the break characters it swallows, the width does not: "ab\r\n" is 2
// characters wide but counts 4.
struct BreakCase {
  const char* name;
  std::u16string text;
  int widthInChars;
  int flags;
  std::vector<std::pair<int, int>> lines;  // (width in chars, count)
};

TEST_F(CanvasText, BreakLinesTable) {
  // With 0x100 alone a line may end after any character; 0x900 ends it after a word. In 8 columns
  // "hello world" gives "hello " with its trailing space, 6 wide, then "world". A word longer than
  // the line is still cut, and a width of 0 still advances by one character, so the loop over the
  // text ends.
  const BreakCase cases[] = {
      {"CR LF breaks though it fits", u"ab\r\ncd", 100, 0x100, {{2, 4}, {2, 2}}},
      {"LF and CR alone", u"a\nb\rc", 100, 0x100, {{1, 2}, {1, 2}, {1, 1}}},
      {"characters", u"abcdefg", 3, 0x100, {{3, 3}, {3, 3}, {1, 1}}},
      {"words", u"hello world", 8, 0x900, {{6, 6}, {5, 5}}},
      {"a long word breaks inside", u"abcdefghij", 4, 0x900, {{4, 4}, {4, 4}, {2, 2}}},
      {"no room still takes one character", u"abc", 0, 0x100, {{1, 1}, {1, 1}, {1, 1}}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The size goes in as the room available and comes back as the widest line and the total
    // height, so it is built afresh for each case.
    YSize size{c.widthInChars * cw, 0};
    int lines[24];
    const int count = font->BreakLines(&size, lines, c.text.c_str(), int(c.text.size()), c.flags);
    ASSERT_EQ(count, int(c.lines.size()));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
      // Each entry packs the pixel width in the upper 16 bits and the character count in the lower
      // 16.
      EXPECT_EQ(lines[i] >> 16, c.lines[i].first * cw) << i;
      EXPECT_EQ(lines[i] & 0xffff, c.lines[i].second) << i;
      widest = std::max(widest, c.lines[i].first * cw);
    }
    // The array starts uninitialised, so this also shows that BreakLines fills the unused entries
    // with -1.
    for (int i = count; i < 24; ++i) EXPECT_EQ(lines[i], -1);
    EXPECT_EQ(size.cx, widest);
    EXPECT_EQ(size.cy, count * height);
  }
  std::u16string many;
  // Thirty lines meet an array of 24: the result stops at 24, and the height covers just the lines
  // that were stored. The length of -1 makes it measure up to the terminator.
  for (int i = 0; i < 30; ++i) many += u"x\n";
  YSize size{100 * cw, 0};
  int lines[24];
  EXPECT_EQ(font->BreakLines(&size, lines, many.c_str(), -1, 0x100), 24);
  EXPECT_EQ(size.cy, 24 * height);
}

// In 7 columns the dots take 3, so 4 characters are kept whichever end they stand at. Text that
// fits, or a call without an ellipsis flag, keeps all 10. In 2 columns nothing is kept and the
// result is the dots alone, 3 wide and so wider than the room given.
TEST_F(CanvasText, FitEllipsisKeepsWhatFitsBesideTheDots) {
  const int e = font->TextWidth(u"...", 3);
  ASSERT_EQ(e, 3 * cw);
  struct Case {
    int flags;
    int widthInChars;
    int kept;
    int resultInChars;
  } cases[] = {{0x200, 7, 4, 7}, {0x400, 7, 4, 7}, {0x200, 20, 10, 10}, {0, 5, 10, 10}, {0x200, 2, 0, 3}};
  for (const Case& c : cases) {
    YSize size{c.widthInChars * cw, 0};
    EXPECT_EQ(font->FitEllipsis(&size, u"abcdefghij", 10, c.flags, 0), c.kept) << c.flags << " " << c.widthInChars;
    EXPECT_EQ(size.cx, c.resultInChars * cw);
    EXPECT_EQ(size.cy, height);
  }
}

// What DrawText drew equals the same characters drawn one piece at a time with TextOut.
class TextSurface {
 public:
  TextSurface() {
    surface.Create(400, 200, 32);
    dc.SelectSurface(&surface);
  }
  // Rows are compared one by one, 400 pixels of 4 bytes, which assumes nothing about how the rows
  // lie in memory.
  bool operator==(const TextSurface& other) const {
    for (int y = 0; y < 200; ++y) {
      if (std::memcmp(surface.Row32(y), other.surface.Row32(y), 400 * 4) != 0) return false;
    }
    return true;
  }
  plat::Surface surface;
  // Declared after the surface, so it is destroyed first, while the surface selected into it still
  // exists.
  plat::Dc dc;
};

TEST_F(CanvasText, DrawTextPlacesLinesAndEllipses) {
  struct Case {
    const char* name;
    std::u16string text;
    YRect rect;
    int flags;
    std::vector<std::pair<std::u16string, YPoint>> pieces;  // what TextOut would draw where
    int width, lines;
  };
  const int h = height;
  // Without alignment bits the text is centred both ways: 3 characters in 10 leave 7 * cw / 2 on
  // the left, and one line in three starts at h. Bit 1 aligns left, 2 right, 4 top and 8 bottom.
  // The wrapped case sets only bit 1, so its two lines start at h in a rectangle of 4 * h.
  const std::vector<Case> cases = {
      {"centred", u"abc", {0, 0, 10 * cw, 3 * h}, 0, {{u"abc", {7 * cw / 2, h}}}, 3, 1},
      {"right bottom", u"abc", {0, 0, 10 * cw, 3 * h}, 2 | 8, {{u"abc", {7 * cw, 2 * h}}}, 3, 1},
      {"ellipsis at the end",
       u"abcdefghij",
       {0, 0, 7 * cw, h},
       1 | 4 | 0x200,
       {{u"abcd", {0, 0}}, {u"...", {4 * cw, 0}}},
       7,
       1},
      {"ellipsis at the start",
       u"abcdefghij",
       {0, 0, 7 * cw, h},
       1 | 4 | 0x400,
       {{u"...", {0, 0}}, {u"ghij", {3 * cw, 0}}},
       7,
       1},
      {"wrapped words, centred block",
       u"hello world",
       {0, 0, 8 * cw, 4 * h},
       0x900 | 1,
       {{u"hello ", {0, h}}, {u"world", {0, 2 * h}}},
       6,
       2},
      {"line breaks are not drawn",
       u"ab\r\ncd",
       {0, 0, 8 * cw, 2 * h},
       0x100 | 2 | 4,
       {{u"ab", {6 * cw, 0}}, {u"cd", {6 * cw, h}}},
       2,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSurface drawn, expected;
    CYCanvas canvas, reference;
    ASSERT_EQ(canvas.Begin(&drawn.dc), 1);
    ASSERT_EQ(reference.Begin(&expected.dc), 1);
    canvas.SetTextColor(0xffffff);
    reference.SetTextColor(0xffffff);
    const int result = canvas.DrawText(c.text.c_str(), -1, &c.rect, c.flags);
    // The packing is the reverse of a BreakLines entry: here the width is in the lower half and
    // the height in the upper.
    EXPECT_EQ(result & 0xffff, c.width * cw);
    EXPECT_EQ(result >> 16, c.lines * h);
    for (const auto& [piece, at] : c.pieces) reference.TextOut(at.x, at.y, piece.c_str(), -1);
    canvas.End(&drawn.dc);
    reference.End(&expected.dc);
    EXPECT_TRUE(drawn == expected);
  }
}

TEST_F(CanvasText, CanvasLifecycleAndSharedPens) {
  TextSurface s;
  CYCanvas idle;
  idle.TextOut(0, 0, u"x", 1);  // never begun: nothing happens
  idle.DrawLineXY(0, 0, 10, 10);
  idle.FillRect(0, 0, 10, 10);
  idle.End(&s.dc);
  EXPECT_TRUE(s == TextSurface());

  CYCanvas canvas;
  ASSERT_EQ(canvas.Begin(&s.dc), 1);
  EXPECT_EQ(canvas.Begin(&s.dc), 0);  // already begun
  CYPen* pen = canvas.GetPen();
  EXPECT_EQ(pen, GetDefaultPen());
  // The canvas starts with the default pen itself, not a copy, so this call changes the pen for
  // everyone who uses it.
  canvas.SetPen(0xff0000ffu, 3);
  EXPECT_EQ(GetDefaultPen()->GetColour(), 0xff0000ffu);  // shared and mutable
  EXPECT_EQ(s.dc.GetPen().width, 3);
  canvas.SetBrushColor(0x80ff0000u);
  EXPECT_EQ(GetDefaultBrush()->GetColour(), 0x80ff0000u);
  canvas.DrawLineXY(0, 1, 5, 1);
  // Colours are given with red in the lowest byte, while pixels hold blue there: 0xff0000ff is
  // drawn as 0xffff0000.
  EXPECT_EQ(s.surface.Row32(1)[2], 0xffff0000u);
  canvas.FillRect(10, 10, 2, 2);
  EXPECT_EQ(s.surface.Row32(10)[10], 0x80000080u);  // blue at half alpha, premultiplied
  YRect clip{};
  s.dc.SetClip({5, 5, 50, 60});
  s.dc.SetViewportOrigin(2, 3);
  ASSERT_EQ(canvas.GetClipBox(&clip), 1);
  // The clip box comes back relative to the viewport origin: 5 - 2 = 3 and 5 - 3 = 2.
  EXPECT_EQ(clip.left, 3);
  EXPECT_EQ(clip.top, 2);
  canvas.End(&s.dc);
  EXPECT_EQ(canvas.GetDC(), nullptr);
  EXPECT_EQ(s.dc.GetFont(), nullptr);  // what was selected before comes back
  // The default pen and brush outlive this canvas, so they are put back to opaque black for
  // whoever uses them next.
  GetDefaultPen()->Create(1, 1, 0xff000000u);
  GetDefaultBrush()->Create(1, 0xff000000u);
}

TEST_F(CanvasText, BackBufferFollowsTheScreen) {
  plat::Dc* dc = GetBackBufferDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetSurface()->Width(), 320);
  EXPECT_EQ(dc->GetSurface()->Height(), 480);
  EXPECT_EQ(dc->GetSurface()->BitsPerPixel(), 32);
  SetDeviceMetric(1, 480);
  SetDeviceMetric(2, 320);
  // New metrics alone are not enough: until the hook reports a client size of 480 by 320, the
  // rebuild returns 0 and the old buffer stays.
  EXPECT_EQ(RebuildBackBuffer(1), 0);
  EXPECT_EQ(dc->GetSurface()->Width(), 320);
  SetMainClientSizeHook([](int* w, int* h) {
    *w = 480;
    *h = 320;
    return 1;
  });
  EXPECT_EQ(RebuildBackBuffer(2), 1);
  EXPECT_EQ(GetBackBufferDC()->GetSurface()->Width(), 480);
  SetDeviceMetric(1, 100000);  // cannot be made: the old one stays
  EXPECT_EQ(RebuildBackBuffer(3), 0);
  EXPECT_EQ(GetBackBufferDC()->GetSurface()->Width(), 480);
  // The hook is global, so it is removed before the next test runs.
  SetMainClientSizeHook(nullptr);
}

}  // namespace
