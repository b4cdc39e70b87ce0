// The rich-text label on the headless window backend with DejaVu Sans Mono as the caption face
// (every character one advance wide): the layout of small markup, link presses, files read
// through the data-file rules, and a page of every element against a committed picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/xml/CYXmlParserW.h"
#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/images/ImageCache.h"
#include "ui/richtext/CYRichLabel.h"
#include "ui/richtext/CYRichTextDelegator.h"

namespace {

using testing_support::Narrow;
using testing_support::Wide;
using wndtest::CLogWnd;
using wndtest::g_log;

// A solid PNG of the size, for image elements.
std::string SolidPng(int width, int height, uint32_t bgra) {
  plat::Surface s;
  EXPECT_TRUE(s.Create(width, height, 32, plat::RowOrder::TopDown));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) s.Row32(y)[x] = bgra;
  }
  std::vector<uint8_t> png;
  EXPECT_TRUE(plat::EncodePng(s, &png));
  // Built from the whole range, since PNG data contains zero bytes and would be cut short as a C
  // string.
  return std::string(png.begin(), png.end());
}

// The fixture measures the font once and feeds markup straight to the label, so tests can state
// positions in pixels. Files go into a temporary folder that serves as the application folder,
// which is how image names and LoadFile find them under AppRes.
class RichLabel : public wndtest::WndTest {
 protected:
  void SetUp() override {
    WndTest::SetUp();
    // Must come before the label is made, as all expected positions rest on this face's fixed
    // advance.
    plat::SetCaptionFamily("DejaVu Sans Mono");
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    InitImages(nullptr);
    // White, so that text shows up as dark pixels on it.
    parent = Make("parent", nullptr, {0, 0, 480, 320}, 0xffffffff, YWF_VIEW);
    label = new CYRichLabel;
    label->EnableRefCount();
    // The id 7 is what the parent's logged commands carry.
    ASSERT_EQ(label->Create(0, 7, parent, YWF_FOCUSABLE_CONTROL | YWS_VSCROLL), 1);
    Place(480, 320);
    // The small font's cell and advance, from a one-letter piece.
    Show(u"<r>M</r>");
    ASSERT_NE(label->GetFirstPiece(), nullptr);
    h = label->GetFirstPiece()->height;
    a = label->GetFirstPiece()->width;
  }
  void TearDown() override {
    // The windows go first, while the images they may still draw with exist.
    parent->Destroy();
    ShutdownImages();
    WndTest::TearDown();
  }

  void Place(int width, int height) {
    YRect r{0, 0, width, height};
    label->Move(&r);
    pump.RunUntilIdle();
  }

  // Markup through the label's own reader, as LoadFile does it.
  void Show(const std::u16string& markup) {
    // The parser works on a writable buffer, so it gets a copy and the table's text is left as it
    // is.
    std::u16string text = markup;
    // Redraw stays off from the clearing to the last item, so no half-built content is shown. The
    // loop then runs until idle, after which the pieces can be read.
    label->SetRedraw(0);
    label->Clear();
    CYRichTextDelegator reader(label);
    CYXmlParserW parser(&reader);
    parser.Parse(text.data(), static_cast<int>(text.size()));
    label->SetRedraw(1);
    pump.RunUntilIdle();
  }

  // "x,y,w,h" for every piece, and "'text'" after it for text pieces.
  std::vector<std::string> Pieces() const {
    // One item can give several pieces, each naming its part of the item's text by first and
    // count. "abcdefghij" at width 60 becomes three pieces starting at 0, 4 and 8.
    std::vector<std::string> out;
    for (const YRichPiece_* p = label->GetFirstPiece(); p; p = p->next) {
      std::string line = std::to_string(p->x) + "," + std::to_string(p->y) + "," + std::to_string(p->width) + "," +
                         std::to_string(p->height);
      if (RichKind(p->item) == YRICH_TEXT) {
        line += " '" + Narrow(std::u16string(p->item->text.chars + p->first, p->count)) + "'";
      }
      out.push_back(line);
    }
    return out;
  }

  testing_support::TempDir dir;
  CLogWnd* parent = nullptr;
  CYRichLabel* label = nullptr;
  int h = 0;  // small font height
  int a = 0;  // one advance
};

// One row of the layout table. Widths and positions are in pixels, and pieces use the format of
// Pieces(). The height adds up as cell plus gap for each line and one margin at the end: one line
// gives 19 + 3 + 6 = 28, two give 50, three 72.
struct LayoutCase {
  const char* what;
  int width;
  const char16_t* markup;
  std::vector<std::string> pieces;
  int contentHeight;
};

// Small font: cell 19, advance 10; margin 6, gap 3, tab step (19 / 2) x 4 = 36.
const LayoutCase kLayout[] = {
    {"centred: shifted by (limit - x) / 2",
     100,
     uR"(<r><Format align="center">abcd</Format></r>)",
     {"30,0,40,19 'abcd'"},
     28},
    {"right: shifted by limit - x", 100, uR"(<r><Format align="right">abcd</Format></r>)", {"54,0,40,19 'abcd'"}, 28},
    {"a word longer than the line is broken inside",
     60,
     u"<r>abcdefghij</r>",
     {"6,0,40,19 'abcd'", "6,22,40,19 'efgh'", "6,44,20,19 'ij'"},
     72},
    {"a word that does not fit moves to the next line",
     100,
     u"<r>ab cdefgh</r>",
     {"6,0,30,19 'ab '", "6,22,60,19 'cdefgh'"},
     50},
    {"a centred line of a wrapped run",
     100,
     uR"(<r><Format align="center">ab cdefgh</Format></r>)",
     {"35,0,30,19 'ab '", "20,22,60,19 'cdefgh'"},
     50},
    {"two line breaks leave an empty line of cell + gap",
     480,
     u"<r>ab\n\ncd</r>",
     {"6,0,20,19 'ab'", "6,44,20,19 'cd'"},
     72},
    {"CR LF and LF CR are one break each", 480, u"<r>ab\r\n\n\rcd</r>", {"6,0,20,19 'ab'", "6,44,20,19 'cd'"}, 72},
    {"leading spaces, TAB and t stops",
     480,
     u"<r>  ab\tc<t3/>d\n\te</r>",
     {"24,0,20,19 'ab'", "78,0,10,19 'c'", "114,0,10,19 'd'", "42,22,10,19 'e'"},
     50},
    {"a line narrower than one character still takes one",
     1,
     u"<r>ab\tc</r>",
     {"6,0,10,19 'a'", "6,22,10,19 'b'", "6,47,10,19 'c'"},
     75},
    {"image and rule pieces; a lower piece is centred in its line",
     480,
     uR"(<r>a<Image name="dot.png"/>b<Line size="8"/>c</r>)",
     {"6,5,10,19 'a'", "16,0,8,30", "24,5,10,19 'b'", "6,33,468,12", "6,48,10,19 'c'"},
     76},
};

TEST_F(RichLabel, LaysOutTheTable) {
  // The table's numbers hold only for this cell and advance. Stopping here names the cause if the
  // font differs, instead of failing case after case. For example, "abcd" centred at width 100
  // ends at x = 46 with the limit at 94, so it moves by 24 from the margin to 30.
  ASSERT_EQ(h, 19);
  ASSERT_EQ(a, 10);
  ASSERT_EQ(label->GetMargin(), 6);
  ASSERT_EQ(label->GetLineGap(), 3);
  // 8 x 30 pixels, higher than the text, so the letters beside it are set down by (30 - 19) / 2 =
  // 5.
  dir.Write("AppRes/dot.png", SolidPng(8, 30, 0xff3060c0));
  for (const LayoutCase& c : kLayout) {
    SCOPED_TRACE(c.what);
    // The width has to be set before the markup is shown, because the lines are broken to it.
    Place(c.width, 320);
    Show(c.markup);
    EXPECT_EQ(Pieces(), c.pieces);
    EXPECT_EQ(label->GetContentHeight(), c.contentHeight);
    int contentWidth = 0, contentHeight = 0;
    // The height must be the same through both calls.
    label->GetContentSize(&contentWidth, &contentHeight);
    EXPECT_EQ(contentHeight, c.contentHeight);
  }
}

// The parent's commands but the focus notices (1 and 2), which a press on the tab-stop label also sends.
std::vector<std::string> Commands() {
  std::vector<std::string> out;
  for (const std::string& line : g_log) {
    if (line.find(":command") == std::string::npos) continue;
    // The space after the number matters: without it ":command 7 2" would also match 2049, the
    // link command, and hide what the tests look for.
    if (line.find(":command 7 1 ") != std::string::npos || line.find(":command 7 2 ") != std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

// The link command carries the address of the pressed item as its parameter, so a match proves
// which link was meant, not just that some link was.
std::string LinkCommand(const YRichItem_* item) {
  return "parent:command 7 2049 " + std::to_string(reinterpret_cast<intptr_t>(item));
}

TEST_F(RichLabel, AReleaseOnThePressedLinkSendsItOnceAndAnywhereElseNothing) {
  // 'see ' spans 6..46, the link 'home' 46..86, both on 0..19.
  Show(uR"(<r>see <Notify id="5">home</Notify> now</r>)");
  YRichItem_* link = label->HitTestLink(50, 10);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->linkId, 5);
  EXPECT_EQ(std::u16string(link->text.chars, link->text.length), u"home");
  // The link's box includes its left and top edges but not its right and bottom ones: 44 still
  // lies in "see ", while x = 86 and y = 19 are the first pixels beyond it.
  EXPECT_EQ(label->HitTestLink(44, 10), nullptr);
  EXPECT_EQ(label->HitTestLink(86, 10), nullptr);
  EXPECT_EQ(label->HitTestLink(50, 19), nullptr);

  g_log.clear();
  system->InjectButton(50, 10, true);
  pump.RunUntilIdle();
  EXPECT_EQ(label->GetPressedLink(), link);
  // The flag on the item and the label's pressed link must be set and cleared together.
  EXPECT_TRUE(link->flags & YRICH_PRESSED);
  // Away from every link, so the release ends the press without a command.
  system->InjectMouseMove(200, 100);
  system->InjectButton(200, 100, false);
  pump.RunUntilIdle();
  EXPECT_EQ(label->GetPressedLink(), nullptr);
  EXPECT_FALSE(link->flags & YRICH_PRESSED);
  EXPECT_EQ(Commands(), std::vector<std::string>{});

  // Keeps the second press from counting as a double click.
  clock.AdvanceBy(1000);
  system->InjectButton(50, 10, true);
  // Moves within the link, which must not cancel the press.
  system->InjectMouseMove(60, 12);
  system->InjectButton(60, 12, false);
  pump.RunUntilIdle();
  EXPECT_EQ(Commands(), std::vector<std::string>{LinkCommand(link)});
  EXPECT_EQ(label->GetPressedLink(), nullptr);

  // A cancel and a pointer other than 0 leave no press; plain text is no link.
  g_log.clear();
  label->OnTouch(YTOUCH_PRESS, 50, 10, 1);
  EXPECT_EQ(label->GetPressedLink(), nullptr);
  label->OnTouch(YTOUCH_PRESS, 50, 10, 0);
  label->OnTouch(YTOUCH_CANCEL, 50, 10, 0);
  label->OnTouch(YTOUCH_RELEASE, 50, 10, 0);
  // x = 20 lies inside "see ", in front of the link.
  label->OnTouch(YTOUCH_PRESS, 20, 10, 0);
  label->OnTouch(YTOUCH_RELEASE, 20, 10, 0);
  EXPECT_EQ(Commands(), std::vector<std::string>{});
}

TEST_F(RichLabel, AfterAScrollAPressOnTheDrawnLinkFindsIt) {
  // Lower than the content, so that there is something to scroll.
  Place(480, 100);
  // Ten lines of 22 above the link: it lies at 220..239 in the content.
  std::u16string markup = u"<r>";
  for (int i = 0; i < 10; ++i) markup += u"line\n";
  markup += uR"(<Notify id="9">go</Notify></r>)";
  Show(markup);
  ASSERT_EQ(label->GetContentHeight(), 220 + 22 + 6);
  label->SetScrollPos(0, 200);
  pump.RunUntilIdle();
  int sx = 0, sy = 0;
  ASSERT_TRUE(label->GetScrollPos(&sx, &sy));
  // The later sums rest on this. The position is kept as given, although the last full page would
  // begin at 248 - 100 = 148.
  ASSERT_EQ(sy, 200);
  // Client y = 25 plus the scroll of 200 is 225 in the content, inside the link's 220..239.
  YRichItem_* link = label->HitTestLink(10, 25);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->linkId, 9);
  // Takes client coordinates: 225 here means 425 in the content, far below the last line.
  EXPECT_EQ(label->HitTestLink(10, 225), nullptr);
  // The text is drawn there: some pixel of its cell is dark.
  bool inked = false;
  // The link's cell on screen: 220 - 200 = 20 down to 38, and two characters of 10 from the margin
  // at 6.
  for (int y = 20; y < 39 && !inked; ++y) {
    for (int x = 6; x < 26 && !inked; ++x) inked = (Pixel(x, y) & 0xff) < 0x80;
  }
  EXPECT_TRUE(inked);
  g_log.clear();
  system->InjectButton(10, 25, true);
  system->InjectButton(12, 26, false);
  pump.RunUntilIdle();
  EXPECT_EQ(Commands(), std::vector<std::string>{LinkCommand(link)});
}

TEST_F(RichLabel, ClearingForgetsThePressedLink) {
  Show(uR"(<r><Notify id="1">link</Notify></r>)");
  label->OnTouch(YTOUCH_PRESS, 10, 10, 0);
  ASSERT_NE(label->GetPressedLink(), nullptr);
  // Replaces the items, so a remembered press would point at one that is gone. The new link lies
  // in the same place, and a release there must still not count as a click on it.
  Show(uR"(<r><Notify id="2">link</Notify></r>)");
  EXPECT_EQ(label->GetPressedLink(), nullptr);
  g_log.clear();
  label->OnTouch(YTOUCH_RELEASE, 10, 10, 0);
  EXPECT_EQ(Commands(), std::vector<std::string>{});
}

TEST_F(RichLabel, AnUnmatchedEndTagKeepsTheBaseStyle) {
  Show(uR"(<r></B></Notify></Format>abc<B>x</B></B></I>y<Notify id="3"><U>z</U></Notify>w</r>)");
  std::vector<std::string> items;
  // One line per item: text, flags in hex, link id, colour, and the height of its first piece, or
  // -1 if it has none. After the surplus end tags y has the same flags as abc, so closing what was
  // never opened takes nothing off the base style.
  for (YRichItem_* it = label->GetFirstItem(); it; it = label->GetNextItem(it)) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %x %d %08x %d",
                  Narrow(std::u16string(it->text.chars, it->text.length)).c_str(), static_cast<unsigned>(it->flags),
                  it->linkId, static_cast<unsigned>(it->text.colour), it->piece ? it->piece->height : -1);
    items.push_back(line);
  }
  // A style pushed inside a link keeps the link bit and takes link id 0.
  EXPECT_EQ(items, (std::vector<std::string>{"abc 100 0 ff000000 19", "x 10100 0 ff000000 19", "y 100 0 ff000000 19",
                                             "z 20102 0 ff000000 19", "w 100 0 ff000000 19"}));
}

TEST_F(RichLabel, LoadsAUtf16FileWithAByteOrderMarkFromTheAppResFolder) {
  // The UTF-8 source starts with U+FEFF, which iconv writes as FF FE.
  const std::string source =
      "\xEF\xBB\xBF<Tinkla><Format align=\"center\">帮助说明</Format>\r\n"
      "请访问<Notify id=\"2\">我们的网站</Notify>。\r\n</Tinkla>";
  dir.Write("source.xml", source);
  dir.Write("AppRes/help/zh.xml", "");  // the folders
  // With the byte order named as UTF-16LE, iconv adds no mark of its own, so the one in the file
  // comes from the source text. The input's folder must exist already, as the output is redirected
  // into it.
  ASSERT_TRUE(testing_support::RunOk({"iconv", "-f", "UTF-8", "-t", "UTF-16LE", dir.File("source.xml")},
                                     testing_support::OutputTo(dir.File("AppRes/help/zh.xml"))));
  const std::string bytes = testing_support::ReadFileBytes(dir.File("AppRes/help/zh.xml"));
  ASSERT_GE(bytes.size(), 2u);
  ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");

  ASSERT_EQ(label->LoadFile(u"help/zh.xml"), 1);
  // Loading switches redraw off while it reads, and has to switch it on again.
  EXPECT_TRUE(label->IsRedraw());
  std::vector<std::u16string> texts;
  for (YRichItem_* it = label->GetFirstItem(); it; it = label->GetNextItem(it)) {
    texts.emplace_back(it->text.chars, it->text.length);
  }
  // CR LF stays in the text of the items; only the layout turns it into a line break. The break
  // after the heading therefore begins the second item.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"帮助说明", u"\r\n请访问", u"我们的网站", u"。\r\n"}));
  YRichItem_* link = label->GetFirstItem();
  // Two steps from the first item lead to the third, the link.
  for (int i = 0; i < 2; ++i) link = label->GetNextItem(link);
  EXPECT_EQ(link->flags & YRICH_LINK, static_cast<uint32_t>(YRICH_LINK));
  EXPECT_EQ(link->linkId, 2);
  // The heading is centred on its own line; the second line starts at the margin.
  const YRichPiece_* heading = label->GetFirstPiece();
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->y, 0);
  // The limit is 480 - 6 = 474 and the text starts at 6, so half of the space left over is added
  // to the margin. The width is read from the piece, since these characters are not in DejaVu Sans
  // Mono and come from another font.
  EXPECT_EQ(heading->x, 6 + (474 - 6 - heading->width) / 2);
  const YRichPiece_* second = heading->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->x, 6);
  EXPECT_GT(second->y, 0);
  // One pixel past the second piece lies the link, which continues the same line.
  EXPECT_EQ(label->HitTestLink(second->x + second->width + 1, second->y + 1), link);
}

TEST_F(RichLabel, AMissingFileGivesZeroAndLeavesTheLabelAsItWas) {
  Show(u"<r>kept</r>");
  const YRichItem_* item = label->GetFirstItem();
  const YRichPiece_* piece = label->GetFirstPiece();
  EXPECT_EQ(label->LoadFile(u"no/such.xml"), 0);
  EXPECT_EQ(label->LoadFile(nullptr), 0);
  EXPECT_EQ(label->GetItemCount(), 1);
  // Compares the addresses, not just the text, so clearing and rebuilding the same content would
  // fail too. The file must be found before anything is cleared.
  EXPECT_EQ(label->GetFirstItem(), item);
  EXPECT_EQ(label->GetFirstPiece(), piece);
  EXPECT_TRUE(label->IsRedraw());
}

// Four quadrants, three bands, three cells: each cell of a list is told apart by its colour.
void WritePageImages(const testing_support::TempDir& dir) {
  dir.Write("AppRes/whole.png", SolidPng(12, 12, 0xffc03030));
  plat::Surface grid;
  ASSERT_TRUE(grid.Create(32, 32, 32, plat::RowOrder::TopDown));
  const uint32_t quadrants[4] = {0xffff0000, 0xff00c000, 0xff0000ff, 0xffe0a000};
  for (int y = 0; y < 32; ++y) {
    // Numbers the quadrants row by row: the pixel at (20, 20) gives 1 x 2 + 1 = 3. The page shows
    // index 3 of this grid, so a wrong cell would show in another colour.
    for (int x = 0; x < 32; ++x) grid.Row32(y)[x] = quadrants[(y / 16) * 2 + x / 16];
  }
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::EncodePng(grid, &png));
  dir.Write("AppRes/grid.png", std::string(png.begin(), png.end()));
  plat::Surface strip;
  ASSERT_TRUE(strip.Create(24, 8, 32, plat::RowOrder::TopDown));
  const uint32_t bands[3] = {0xff802080, 0xff208080, 0xff808020};
  for (int y = 0; y < 8; ++y) {
    // Bands of 8 pixels; the page picks the third one, x from 16 to 23, by cell size instead of by
    // count.
    for (int x = 0; x < 24; ++x) strip.Row32(y)[x] = bands[x / 8];
  }
  png.clear();
  ASSERT_TRUE(plat::EncodePng(strip, &png));
  dir.Write("AppRes/cells.png", std::string(png.begin(), png.end()));
  dir.Write("AppRes/column.png", SolidPng(10, 30, 0xff4040a0));
  dir.Write("AppRes/ld.png", SolidPng(6, 6, 0xff000000));
}

// Holds every element the label reads, along with two that must do no harm: an image file that is
// never written (gone.png) and an unknown tag whose text is kept. A change here, or in the images,
// needs a new committed picture.
const char16_t kPage[] =
    uR"(<Tinkla><Format align="center" size="big" color="#204080"><B>Every element</B></Format>
<Format align="right" color="#a02020">right, <I>italic</I> and <U>underlined</U></Format>
plain <B>bold</B> <I>italic</I> <U>under</U> <Notify id="1">a link</Notify> <Notify id="2">pressed</Notify>
<Line size="4" color="#208020"/>
a<t2/>b<t4/>c	tab
 <Image name="whole.png"/> <Image name="grid.png" count="2,2" index="3"/> <Image name="column.png" count="3" index="1"/> <Image name="cells.png" size="8,8" index="2"/> <Image name="ld.png" auto="ld"/> <Image name="gone.png"/>end
<Line/>
<Format size="small" align="center">small centred text that wraps over more than one line because it is long</Format>
<unknown>kept</unknown> &amp; done</Tinkla>)";

TEST_F(RichLabel, APageOfEveryElementMatchesItsPicture) {
  constexpr int kW = 320, kH = 300;
  WritePageImages(dir);
  CYColorDrawable* background = new CYColorDrawable;
  background->EnableRefCount();
  const YFillStyle fill{FillModeBits(YFILL_SOLID), 0, 0, 0xffe0f8ff, 0, 0, 0};
  background->SetStateFill(0, &fill);
  ASSERT_EQ(label->SetBkgndDrawable(background), 1);
  Place(kW, kH);
  Show(kPage);
  // Press the second link so that its highlight shows.
  const YRichItem_* pressed = nullptr;
  for (YRichItem_* it = label->GetFirstItem(); it; it = label->GetNextItem(it)) {
    // Keeps looking after a match, so the last text item with link id 2 is used.
    if (RichKind(it) == YRICH_TEXT && it->linkId == 2) pressed = it;
  }
  ASSERT_NE(pressed, nullptr);
  ASSERT_NE(pressed->piece, nullptr);
  // Two pixels inside the piece, touched directly on the label and without a release, so the link
  // is still held down when the picture is taken.
  label->OnTouch(YTOUCH_PRESS, pressed->piece->x + 2, pressed->piece->y + 2, 0);
  ASSERT_EQ(label->GetPressedLink(), pressed);
  pump.RunUntilIdle();

  plat::Surface page;
  ASSERT_TRUE(page.Create(kW, kH, 32, plat::RowOrder::TopDown));
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) page.Row32(y)[x] = Pixel(x, y);
  }
  const std::string golden = testing_support::SourcePath("tests/ui/fixtures/rich_text_page.png");
  // With the variable set, the picture is written from this very run and then compared with
  // itself. Such a run says nothing about correctness, so look at the new file before keeping it.
  if (std::getenv("TINKLA_WRITE_GOLDEN")) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::EncodePng(page, &png));
    std::FILE* f = std::fopen(golden.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  const std::string bytes = testing_support::ReadFileBytes(golden);
  plat::Surface expected;
  ASSERT_TRUE(plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &expected));
  // The loops below read the expected picture by the page's size, so a picture of another size
  // must stop the test here.
  ASSERT_EQ(expected.Width(), kW);
  ASSERT_EQ(expected.Height(), kH);
  // FreeType builds may shade glyph edges a little differently: at most 8 per channel, on at
  // most 0.5% of the pixels.
  int differing = 0, worst = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t p = page.Row32(y)[x], q = expected.Row32(y)[x];
      if (p == q) continue;
      ++differing;
      // Goes through all four bytes of the pixel, alpha included. They are turned into int before
      // subtracting, as an unsigned 0x10 - 0x18 would wrap round instead of giving -8.
      for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
      }
    }
  }
  EXPECT_LE(worst, 8);
  // 320 x 300 / 200 allows 480 differing pixels, whatever the size of each difference; the line
  // before limits that size.
  EXPECT_LE(differing, kW * kH / 200);
}

}  // namespace
