// Drawables and the drawable XML reader over small fixture files: the registry and its key, how
// a duplicate or an unknown class ends a file, each element's values, state precedence, sizes
// and the space a drawable leaves free, copies and clones, the state box and its ownership at
// shut-down, and the two-drawable layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/core/Library.h"
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/files/FileFunctions.h"
#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYImageDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawDrawablePair.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/images/ImageCache.h"

namespace {

using testing_support::Wide;

constexpr uint32_t kNormal = 0, kSelected = YDS_SELECTED, kPressed = YDS_PRESSED, kDisabled = YDS_DISABLED;

// A PNG of one column of cells, each filled with its colour (0xAARRGGBB).
std::string ColumnPng(int w, int h, const std::vector<uint32_t>& cells) {
  plat::Surface s;
  EXPECT_TRUE(s.Create(w, h * int(cells.size()), 32, plat::RowOrder::TopDown));
  for (size_t i = 0; i < cells.size(); ++i) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s.Row32(int(i) * h + y)[x] = cells[i];
    }
  }
  std::vector<uint8_t> png;
  EXPECT_TRUE(plat::EncodePng(s, &png));
  return std::string(png.begin(), png.end());
}

std::string Drawables(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<Drawables>\n" + body + "</Drawables>\n";
}

class DrawablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetCaptionFamily("DejaVu Sans");
    SetDefaultDeviceMetrics();
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    AppResRegisterTable(nullptr, 0);  // only the fixtures of this folder
    InitImages(nullptr);
    InitDrawables(nullptr);
    ASSERT_TRUE(target.Create(64, 48, 32));
    dc.SelectSurface(&target);
  }
  void TearDown() override {
    ShutdownDrawables();
    DrawableXmlModuleTerm();
    ShutdownGraphics();
    ShutdownImages();
    FreeCanvasStatePool();
    RegisterBuiltInResources();
    plat::SetCaptionFamily(nullptr);
  }
  void Write(const std::string& name, const std::string& bytes) { dir.Write("AppRes/" + name, bytes); }
  // Draws into a cleared surface at (0, 0, w, h) with the state word.
  void DrawAt(CYDrawable* drawable, uint32_t state, int w = 20, int h = 20) {
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) target.Row32(y)[x] = 0;
    }
    CYCanvas canvas;
    ASSERT_EQ(canvas.Begin(&dc), 1);
    drawable->SetState(state);
    const YRect r{0, 0, w, h};
    drawable->Draw(&canvas, &r, nullptr);
    canvas.End(&dc);
  }
  uint32_t At(int x, int y) const { return target.Row32(y)[x]; }
  // Bounding box of the pixels of one colour.
  YRect BoxOf(uint32_t pixel) const {
    YRect box{1000, 1000, -1, -1};
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        if (At(x, y) != pixel) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box;
  }

  testing_support::TempDir dir;
  plat::Surface target;
  plat::Dc dc;
};

void ExpectRect(const YRect& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

TEST_F(DrawablesTest, OurContainerBackgroundIsKeptAfterItsFileIsGone) {
  Write("res/DrawableView.xml",
        testing_support::ReadFileBytes(testing_support::SourcePath("res/res/DrawableView.xml")));
  CYDrawable* drawable = GetDrawable(u"res/DrawableView.xml", "DefContainerBkgnd");
  ASSERT_NE(drawable, nullptr);
  ASSERT_TRUE(drawable->IsKindOf(YRUNTIME_CLASS(CYColorDrawable)));
  const YFillStyle& fill = static_cast<CYColorDrawable*>(drawable)->GetStateFill(YDSI_NORMAL);
  EXPECT_EQ(fill.style & 0x0f000000u, FillModeBits(YFILL_SOLID));
  EXPECT_EQ(fill.colour1, 0xfff8f8f8u);
  EXPECT_STREQ(drawable->GetName(), "DefContainerBkgnd");
  EXPECT_EQ(drawable->GetRefCount(), 1);  // the registry's
  DrawAt(drawable, kNormal);
  EXPECT_EQ(At(10, 10), 0xfff8f8f8u);

  ASSERT_EQ(FileDelete(Wide(dir.File("AppRes/res/DrawableView.xml")).c_str()), 1);
  EXPECT_EQ(GetDrawable(u"res/DrawableView.xml", "DefContainerBkgnd"), drawable);
  EXPECT_NE(GetDrawable(u"res/DrawableView.xml", "DefViewBkgnd"), nullptr);  // registered by the first read
  EXPECT_EQ(GetDrawable(u"res/DrawableView.xml", "DefContainerBkgndVert"), nullptr);
  // The key is the file as named: another spelling is another file.
  EXPECT_EQ(GetDrawable(u"res//DrawableView.xml", "DefContainerBkgnd"), nullptr);
}

TEST_F(DrawablesTest, ADuplicateOrAnUnknownClassEndsTheFile) {
  Write("dup.xml", Drawables("<Drawable name=\"A\" class=\"Null\"/>\n<Drawable name=\"B\" class=\"Null\"/>\n"
                             "<Drawable name=\"A\" class=\"Color\"/>\n<Drawable name=\"C\" class=\"Null\"/>\n"));
  CYDrawable* a = GetDrawable(u"dup.xml", "A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsKindOf(YRUNTIME_CLASS(CYNullDrawable)));  // the first A
  EXPECT_NE(GetDrawable(u"dup.xml", "B"), nullptr);
  EXPECT_EQ(GetDrawable(u"dup.xml", "C"), nullptr);  // read again: stops at the first drawable
  // The same name in another file is another drawable.
  Write("other.xml", Drawables("<Drawable name=\"A\" class=\"Null\"/>\n"));
  CYDrawable* other = GetDrawable(u"other.xml", "A");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, a);

  Write("unknown.xml", Drawables("<Drawable name=\"X\" class=\"Text\"/>\n<Drawable name=\"Y\" class=\"Shape\"/>\n"
                                 "<Drawable name=\"Z\" class=\"Text\"/>\n"));
  EXPECT_NE(GetDrawable(u"unknown.xml", "X"), nullptr);
  EXPECT_EQ(GetDrawable(u"unknown.xml", "Y"), nullptr);
  CYStringA key;
  ASSERT_EQ(MakeDrawableKey(u"unknown.xml", "Z", &key), 1);
  EXPECT_STREQ(key, "unknown.xml:Z");
  EXPECT_EQ(FindRegisteredDrawable(key), nullptr);

  // Names and classes compare without regard to case, the root is not checked, a Drawable
  // without both attributes is skipped with its children, and a missing file gives null.
  Write("case.xml",
        "<Anything><drawable name=\"N\"/><MultiColor color=\"{#FF0000}\"/>"
        "<DRAWABLE name=\"Q\" class=\"cOLOR\"><multicolor mode=\"solid\" color=\"{#00FF00}\"/>"
        "</DRAWABLE><Drawable name=\"N\" class=\"null\"/></Anything>");
  CYDrawable* q = GetDrawable(u"case.xml", "Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(static_cast<CYColorDrawable*>(q)->GetStateFill(YDSI_NORMAL).colour1, 0xff00ff00u);
  EXPECT_NE(GetDrawable(u"case.xml", "N"), nullptr);
  EXPECT_EQ(GetDrawable(u"missing.xml", "A"), nullptr);
  EXPECT_EQ(GetDrawable(nullptr, "A"), nullptr);
  EXPECT_EQ(GetDrawable(u"dup.xml", nullptr), nullptr);
}

struct ElementCase {
  const char* name;
  std::string drawable;  // the Drawable element named "D"
  std::function<void(CYDrawable*)> check;
};

TEST_F(DrawablesTest, ElementsSetTheirValues) {
  // The image cache keeps the first list cut from a path: each case cuts its own copy.
  const std::string cells = ColumnPng(8, 6, {0xff110000u, 0xff220000u, 0xff330000u, 0xff440000u});
  for (const char* name : {"cells1.png", "cells2.png", "cells3.png", "cells4.png", "cells5.png", "cells6.png"}) {
    Write(name, cells);
  }
  Write("tall.png", ColumnPng(6, 8, {0xff550000u}));
  const ElementCase cases[] = {
      {"round without redge rounds all four corners, pixels as given",
       "<Drawable name=\"D\" class=\"Color\"><MultiColor mode=\"solid\" color=\"{#FF0000}\" "
       "round=\"6px,6px\"/></Drawable>",
       [&](CYDrawable* d) {
         auto* c = static_cast<CYColorDrawable*>(d);
         EXPECT_EQ(d->GetFlags() & YFS_ROUND_ALL, uint32_t(YFS_ROUND_ALL));
         EXPECT_EQ(c->GetStateFill(YDSI_NORMAL).cornerWidth, 6);  // a corner radius of 3
         EXPECT_EQ(c->GetStateFill(YDSI_NORMAL).cornerHeight, 6);
         DrawAt(d, kNormal);
         for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}})
           EXPECT_EQ(At(x, y), 0u) << x << "," << y;
         EXPECT_EQ(At(3, 0), 0xffff0000u);  // the corner ends 3 pixels in
         EXPECT_EQ(At(0, 3), 0xffff0000u);
         EXPECT_EQ(At(10, 10), 0xffff0000u);
       }},
      {"round lengths without a unit are quarter-millimetres",
       "<Drawable name=\"D\" class=\"Color\"><MultiColor mode=\"solid\" round=\"6,6\" "
       "redge=\"topleft,bottom\"/></Drawable>",
       [](CYDrawable* d) {
         // 1.5 mm at 160 dpi is 9.4 pixels.
         EXPECT_EQ(static_cast<CYColorDrawable*>(d)->GetStateFill(YDSI_NORMAL).cornerWidth, 9);
         EXPECT_EQ(d->GetFlags(), uint32_t(YFS_ROUND_TOP_LEFT | YFS_ROUND_BOTTOM_LEFT | YFS_ROUND_BOTTOM_RIGHT));
       }},
      {"mode, gradient, four colours, lines and the automatic corners",
       "<Drawable name=\"D\" class=\"Color\"><MultiColor state=\"focused\" mode=\"g2c4\" gradient=\"vert\" "
       "color=\"{#010203}{4,5,6}{#80070809}{10,11,12,13}\" redge=\"auto\"/>"
       "<MultiColor state=\"disabled\" mode=\"l2c2\" color=\"{#FFFFFF}{#000000}\" lines=\"2px,3px\"/></Drawable>",
       [](CYDrawable* d) {
         auto* c = static_cast<CYColorDrawable*>(d);
         const YFillStyle& s = c->GetStateFill(YDSI_SELECTED);
         EXPECT_EQ(s.style, FillModeBits(YFILL_G2C4) | YFS_VERTICAL);
         EXPECT_EQ(s.colour1, 0xff030201u);
         EXPECT_EQ(s.colour2, 0xff060504u);
         EXPECT_EQ(s.colour3, 0x80090807u);
         EXPECT_EQ(s.colour4, 0x0d0c0b0au);
         EXPECT_EQ(c->GetStateFill(YDSI_NORMAL).style, 0u);  // only the states named
         const YFillStyle& l = c->GetStateFill(YDSI_DISABLED);
         EXPECT_EQ(l.style, FillModeBits(YFILL_LINES));
         EXPECT_EQ(l.colour3, 2u);
         EXPECT_EQ(l.colour4, 3u);
         EXPECT_EQ(d->GetFlags(), uint32_t(YFS_AUTO_CORNERS));
       }},
      {"border: size, edges, a colour per state; margins and paddings",
       "<Drawable name=\"D\" class=\"Color\"><Margin left=\"1px\" bottom=\"2px\"/><Padding top=\"3px\" right=\"4LD\"/>"
       "<Border size=\"2px\" edge=\"top,auto\" color=\"{#FF0000}{#00FF00}{#0000FF}\"/></Drawable>",
       [](CYDrawable* d) {
         auto* c = static_cast<CYColorDrawable*>(d);
         EXPECT_EQ(c->GetBorderWidth(), 2);
         EXPECT_EQ(c->GetBorderColor(YDSI_NORMAL), 0xff0000ffu);
         EXPECT_EQ(c->GetBorderColor(YDSI_SELECTED), 0xff00ff00u);
         EXPECT_EQ(c->GetBorderColor(YDSI_PRESSED), 0xffff0000u);
         EXPECT_EQ(c->GetBorderColor(YDSI_DISABLED), 0xff0000ffu);
         EXPECT_EQ(d->GetFlags(), uint32_t(YFS_EDGE_TOP | YFS_AUTO_EDGES));
         ExpectRect(d->GetMargin(), 1, 0, 0, 2);
         ExpectRect(d->GetPadding(), 0, 3, 4, 0);
         YSize size{10, 10};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 15);
         EXPECT_EQ(size.cy, 15);
       }},
      {"lengths from a file are kept to the largest picture side",
       "<Drawable name=\"D\" class=\"Color\"><Margin left=\"1e30px\" right=\"-1e30px\"/>"
       "<Padding left=\"1e30\"/><Border size=\"1e30in\"/></Drawable>",
       [](CYDrawable* d) {
         EXPECT_EQ(d->GetMargin().left, 16384);
         EXPECT_EQ(d->GetMargin().right, -16384);
         EXPECT_EQ(d->GetPadding().left, 16384);
         EXPECT_EQ(static_cast<CYColorDrawable*>(d)->GetBorderWidth(), 16384);
         YSize size{30, 0};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 30 + 16384);
       }},
      {"a border without attributes is one pixel on every edge",
       "<Drawable name=\"D\" class=\"Color\"><Border/></Drawable>",
       [](CYDrawable* d) {
         EXPECT_EQ(static_cast<CYColorDrawable*>(d)->GetBorderWidth(), 1);
         EXPECT_EQ(d->GetFlags(), uint32_t(YFS_EDGE_ALL));
       }},
      {"one TextColor for all four states; the font by size and style",
       "<Drawable name=\"D\" class=\"Text\"><TextColor color=\"{#102030}\"/>"
       "<TextFont size=\"big\" bold=\"true\" italic=\"1\" underline=\"no\"/></Drawable>",
       [](CYDrawable* d) {
         auto* t = static_cast<CYTextDrawable*>(d);
         for (int i = 0; i < YDSI_COUNT; ++i) EXPECT_EQ(t->GetTextColor(i), 0xff302010u) << i;
         EXPECT_EQ(t->GetFont(), GetFont(GetDeviceMetricF(YDM_FONT_SIZE_BIG), 1, 0, 1));
       }},
      {"font sizes from a file stay inside the cache key",
       "<Drawable name=\"D\" class=\"Text\"><TextFont size=\"1e30\" bold=\"true\"/></Drawable>",
       [](CYDrawable* d) {
         CYFont* font = static_cast<CYTextDrawable*>(d)->GetFont();
         ASSERT_NE(font, nullptr);
         EXPECT_EQ(font->GetKey(), 0xFFFF | YFONT_BOLD);
         EXPECT_EQ(font->GetPixelHeight(), kMaxFontPixels);
         EXPECT_EQ(GetFont(-5.0f, 0, 0, 0)->GetKey(), 0);
       }},
      {"a text drawable without text is a square of the font height",
       "<Drawable name=\"D\" class=\"Text\"><Padding left=\"2px\" top=\"1px\"/><TextFont size=\"small\"/></Drawable>",
       [](CYDrawable* d) {
         const int h = GetSmallFont()->GetHeight(nullptr);
         ASSERT_GT(h, 0);
         YSize size{200, 200};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, h + 2);
         EXPECT_EQ(size.cy, h + 1);
       }},
      {"count=\"4\" is one column of four cells; index=\"0,0,2,3\" draws cell 2 when pressed",
       "<Drawable name=\"D\" class=\"Icon\"><ImgList src=\"cells1.png\" count=\"4\" index=\"0,0,2,3\"/></Drawable>",
       [&](CYDrawable* d) {
         YSize size{0, 0};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 8);
         EXPECT_EQ(size.cy, 6);
         const uint32_t want[4] = {0xff110000u, 0xff110000u, 0xff330000u, 0xff440000u};
         const uint32_t states[4] = {kNormal, kSelected, kPressed, kDisabled};
         for (int i = 0; i < 4; ++i) {
           DrawAt(d, states[i]);
           EXPECT_EQ(BoxOf(want[i]).left, 6) << i;  // centred in 20 x 20
           EXPECT_EQ(BoxOf(want[i]).top, 7) << i;
           EXPECT_EQ(BoxOf(want[i]).right, 14) << i;
         }
       }},
      {"count as columns and rows, one index for every state",
       "<Drawable name=\"D\" class=\"Icon\"><ImgList src=\"cells2.png\" count=\"1,2\" index=\"1\"/></Drawable>",
       [&](CYDrawable* d) {
         DrawAt(d, kPressed);
         // Two rows of 8 x 12: cell 1 is the lower half, colours 3 and 4.
         EXPECT_EQ(BoxOf(0xff330000u).top, 4);
         EXPECT_EQ(BoxOf(0xff440000u).bottom, 16);
       }},
      {"a cell size cuts the image; an index outside the list draws nothing",
       "<Drawable name=\"D\" class=\"Icon\"><ImgList src=\"cells3.png\" size=\"8,6\" index=\"1,7,-1,3\"/></Drawable>",
       [&](CYDrawable* d) {
         DrawAt(d, kNormal);
         EXPECT_EQ(BoxOf(0xff220000u).left, 6);
         for (uint32_t state : {kSelected, kPressed}) {
           DrawAt(d, state);
           EXPECT_EQ(At(10, 10), 0u);
         }
       }},
      {"counts or sizes that cut nothing leave the drawable without a picture",
       "<Drawable name=\"D\" class=\"Icon\"><Padding left=\"3px\"/>"
       "<ImgList src=\"cells4.png\" count=\"100000,100000\" index=\"0\"/></Drawable>",
       [](CYDrawable* d) {
         EXPECT_EQ(static_cast<CYIconDrawable*>(d)->GetPicture().GetImage(), nullptr);
         YSize size{50, 50};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 3);  // its margins and paddings
         EXPECT_EQ(size.cy, 0);
       }},
      {"a source rectangle of an image; an image that does not load leaves none",
       "<Drawable name=\"D\" class=\"Icon\"><Image src=\"missing.png\"/>"
       "<Image src=\"cells5.png\" rect=\"0px,6px,4px,18px\"/></Drawable>",
       [&](CYDrawable* d) {
         YSize size{0, 0};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 4);
         EXPECT_EQ(size.cy, 12);
         d->SetState(YDS_ALIGN_RIGHT | YDS_ALIGN_BOTTOM);
         DrawAt(d, YDS_ALIGN_RIGHT | YDS_ALIGN_BOTTOM);
         const YRect box = BoxOf(0xff220000u);
         ExpectRect(box, 16, 8, 20, 14);
         ExpectRect(BoxOf(0xff330000u), 16, 14, 20, 20);
       }},
      {"an image face tiles its picture without a nine-patch",
       "<Drawable name=\"D\" class=\"Image\"><Margin left=\"2px\"/><Image src=\"tall.png\"/></Drawable>",
       [&](CYDrawable* d) {
         auto* face = static_cast<CYImageDrawable*>(d);
         EXPECT_EQ(face->GetNinePatch(YNP_LEFT), -1);
         EXPECT_EQ(face->HasCenter(), 1);
         DrawAt(d, kNormal);
         ExpectRect(BoxOf(0xff550000u), 2, 0, 20, 20);
         YSize size{1, 20};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 8);  // at least the picture, plus the margin
         EXPECT_EQ(size.cy, 20);
       }},
      {"an image face's nine-patch values, with and without the middle piece",
       "<Drawable name=\"D\" class=\"Image\"><Padding left=\"1px\"/>"
       "<ImgList src=\"cells6.png\" count=\"4\" index=\"0,1,2,3\" ninepatch=\"1px,2px,3px,1px,2px\" "
       "hascenter=\"false\"/>"
       "</Drawable>",
       [&](CYDrawable* d) {
         auto* face = static_cast<CYImageDrawable*>(d);
         const int want[6] = {1, 2, 3, 1, 2, -1};
         for (int i = 0; i < YNP_COUNT; ++i) EXPECT_EQ(face->GetNinePatch(i), want[i]) << i;
         EXPECT_EQ(face->HasCenter(), 0);
         YSize size{0, 0};
         d->GetSize(&size);
         EXPECT_EQ(size.cx, 6);  // left + right + middle width
         EXPECT_EQ(size.cy, 3);
         DrawAt(d, kDisabled, 30, 20);
         EXPECT_EQ(BoxOf(0xff440000u).right, 30);
         EXPECT_EQ(BoxOf(0xff440000u).bottom, 20);
       }},
  };
  int file = 0;
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "case" + std::to_string(file++) + ".xml";
    Write(name, Drawables(c.drawable));
    CYDrawable* d = GetDrawable(Wide(name).c_str(), "D");
    ASSERT_NE(d, nullptr);
    c.check(d);
  }
}

TEST_F(DrawablesTest, DisabledWinsOverPressedOverSelectedOverNormal) {
  Write("states.xml", Drawables("<Drawable name=\"D\" class=\"Color\">"
                                "<MultiColor state=\"normal\" mode=\"solid\" color=\"{#000001}\"/>"
                                "<MultiColor state=\"selected\" mode=\"solid\" color=\"{#000002}\"/>"
                                "<MultiColor state=\"pressed\" mode=\"solid\" color=\"{#000003}\"/>"
                                "<MultiColor state=\"disabled\" mode=\"solid\" color=\"{#000004}\"/>"
                                "</Drawable>"));
  CYDrawable* d = GetDrawable(u"states.xml", "D");
  ASSERT_NE(d, nullptr);
  const struct {
    uint32_t state;
    uint32_t pixel;
  } cases[] = {
      {0, 0xff000001u},
      {YDS_CHECKED | YDS_ALIGN_LEFT, 0xff000001u},
      {kSelected, 0xff000002u},
      {kSelected | kPressed, 0xff000003u},
      {kPressed, 0xff000003u},
      {kDisabled | kPressed | kSelected, 0xff000004u},
      {kDisabled | kSelected, 0xff000004u},
  };
  for (const auto& c : cases) {
    DrawAt(d, c.state);
    EXPECT_EQ(At(5, 5), c.pixel) << std::hex << c.state;
  }
}

TEST_F(DrawablesTest, TextAndIconsLeaveTheRestOfTheRectangleOnTheirAlignedSide) {
  CYTextDrawable text;
  const YRect padding{2, 1, 3, 4};
  text.SetPadding(&padding);
  text.SetText(u"Wide text", -1);
  text.SetTextColors(std::vector<uint32_t>(4, 0xff0000ffu).data());
  YSize size{0, 0};
  text.GetSize(&size);
  YSize extent{};
  GetDefaultFont()->MeasureText(&extent, u"Wide text", 9);
  EXPECT_EQ(size.cx, extent.cx + 5);
  EXPECT_EQ(size.cy, extent.cy + 5);

  CYCanvas canvas;
  ASSERT_EQ(canvas.Begin(&dc), 1);
  const YRect r{0, 0, 200, 40};
  YRect rest = r;
  text.SetState(YDS_ALIGN_LEFT);
  text.Draw(&canvas, &r, &rest);
  ExpectRect(rest, extent.cx + 5, 0, 200, 40);
  rest = r;
  text.SetState(YDS_ALIGN_BOTTOM);
  text.Draw(&canvas, &r, &rest);
  ExpectRect(rest, 0, 0, 200, 40 - extent.cy - 5);
  rest = r;
  text.SetState(0);
  text.Draw(&canvas, &r, &rest);
  ExpectRect(rest, 0, 0, 200, 40);

  // Wrapped, the text is measured in the width it is given.
  text.SetState(YDS_WRAP);
  YSize wrapped{extent.cx / 2 + 5, 0};
  text.GetSize(&wrapped);
  EXPECT_LE(wrapped.cx, extent.cx / 2 + 5);
  EXPECT_GE(wrapped.cy, 2 * GetDefaultFont()->GetHeight(nullptr) + 5);

  CYImage image;
  ASSERT_EQ(image.Create(7, 5, 32), 1);
  CYIconDrawable icon;
  icon.SetImage(&image);
  const YRect margin{1, 1, 1, 1};
  icon.SetMargin(&margin);
  rest = r;
  icon.SetState(YDS_ALIGN_RIGHT);
  icon.Draw(&canvas, &r, &rest);
  ExpectRect(rest, 0, 0, 191, 40);
  rest = r;
  icon.SetState(YDS_ALIGN_TOP);
  icon.Draw(&canvas, &r, &rest);
  ExpectRect(rest, 0, 7, 200, 40);
  icon.SetImage(nullptr);

  // Faces leave what their margins and paddings leave.
  CYColorDrawable face;
  face.SetMargin(&margin);
  face.SetPadding(&padding);
  rest = r;
  face.Draw(&canvas, &r, &rest);
  ExpectRect(rest, 3, 2, 196, 35);
  canvas.End(&dc);
}

TEST_F(DrawablesTest, CopiesTakeTheirOwnReferencesAndClonesAreCountedAsTheirClassSays) {
  Write("copy.png", ColumnPng(4, 4, {0xff000001u}));
  Write("copy.xml",
        Drawables("<Drawable name=\"T\" class=\"Text\"><Margin left=\"1px\"/><TextFont size=\"40\"/>"
                  "<TextColor color=\"{#010101}{#020202}\"/></Drawable>"
                  "<Drawable name=\"I\" class=\"Image\"><Image src=\"copy.png\" ninepatch=\"1px,1px,1px,1px\"/>"
                  "</Drawable><Drawable name=\"N\" class=\"Null\"/>"
                  "<Drawable name=\"C\" class=\"Color\"><MultiColor color=\"{#FF0000}\"/></Drawable>"
                  "<Drawable name=\"K\" class=\"Icon\"><Image src=\"copy.png\"/></Drawable>"));
  auto* text = static_cast<CYTextDrawable*>(GetDrawable(u"copy.xml", "T"));
  ASSERT_NE(text, nullptr);
  CYFont* font = text->GetFont();
  ASSERT_NE(font, nullptr);
  const int fontRefs = font->GetRefCount();
  text->SetText(u"borrowed", -1);
  CYDrawable* textClone = text->Clone();
  ASSERT_NE(textClone, nullptr);
  EXPECT_EQ(textClone->GetRefCount(), 0);
  EXPECT_STREQ(textClone->GetName(), "T");
  EXPECT_NE(textClone->GetName(), text->GetName());
  EXPECT_EQ(static_cast<CYTextDrawable*>(textClone)->GetText(), text->GetText());
  EXPECT_EQ(static_cast<CYTextDrawable*>(textClone)->GetTextColor(YDSI_SELECTED), 0xff020202u);
  EXPECT_EQ(textClone->GetMargin().left, 1);
  EXPECT_EQ(font->GetRefCount(), fontRefs + 1);
  textClone->AddRef();
  textClone->Release();  // destroys the clone, and with it its font reference
  EXPECT_EQ(font->GetRefCount(), fontRefs);

  // The font cache keeps its own reference: the last holder's release leaves the font alive.
  CYTextDrawable* holder = new CYTextDrawable;
  CYFont* other = GetFont(33.0f, 0, 0, 0);
  holder->SetFont(other);
  delete holder;
  EXPECT_EQ(other->GetRefCount(), 1);
  EXPECT_GT(other->GetHeight(nullptr), 0);
  EXPECT_EQ(GetFont(33.0f, 0, 0, 0), other);

  auto* image = static_cast<CYImageDrawable*>(GetDrawable(u"copy.xml", "I"));
  ASSERT_NE(image, nullptr);
  CYImage* picture = image->GetPicture().GetImage();
  ASSERT_NE(picture, nullptr);
  const int imageRefs = picture->GetRefCount();
  CYDrawable* imageClone = image->Clone();
  ASSERT_NE(imageClone, nullptr);
  EXPECT_EQ(imageClone->GetRefCount(), -1);
  EXPECT_EQ(static_cast<CYImageDrawable*>(imageClone)->GetNinePatch(YNP_BOTTOM), 1);
  EXPECT_EQ(picture->GetRefCount(), imageRefs + 1);
  delete imageClone;
  EXPECT_EQ(picture->GetRefCount(), imageRefs);

  CYDrawable* colourClone = GetDrawable(u"copy.xml", "C")->Clone();
  ASSERT_NE(colourClone, nullptr);
  EXPECT_EQ(colourClone->GetRefCount(), -1);
  EXPECT_EQ(static_cast<CYColorDrawable*>(colourClone)->GetStateFill(YDSI_NORMAL).colour1, 0xff0000ffu);
  delete colourClone;
  CYDrawable* iconClone = GetDrawable(u"copy.xml", "K")->Clone();
  ASSERT_NE(iconClone, nullptr);
  EXPECT_EQ(iconClone->GetRefCount(), -1);
  EXPECT_EQ(static_cast<CYIconDrawable*>(iconClone)->GetPicture().GetImage(), picture);
  delete iconClone;
  CYDrawable* nullClone = GetDrawable(u"copy.xml", "N")->Clone();
  ASSERT_NE(nullClone, nullptr);
  EXPECT_EQ(nullClone->GetRefCount(), 0);
  delete nullClone;

  // Another class copies nothing.
  CYColorDrawable colour;
  EXPECT_EQ(colour.CopyFrom(text), 0);
  EXPECT_EQ(colour.GetName(), nullptr);
  EXPECT_EQ(text->CopyFrom(&colour), 0);
  EXPECT_STREQ(text->GetName(), "T");
  EXPECT_EQ(text->CopyFrom(text), 1);
  CYStateBoxDrawable box;
  EXPECT_EQ(box.Clone(), nullptr);
  CYStateBoxDrawable box2;
  EXPECT_EQ(box.CopyFrom(&box2), 0);
}

TEST_F(DrawablesTest, TheStateBoxDrawsTheKindsPartAndMeasuresByItsIcon) {
  Write("box.png", ColumnPng(4, 4, {0xff000001u, 0xff000002u}));
  Write("wide.png", ColumnPng(9, 3, {0xff000003u}));
  Write("res/DrawableCtrl.xml",
        Drawables("<Drawable name=\"DefCheckBoxIcon\" class=\"Icon\"><ImgList src=\"box.png\" count=\"2\" index=\"0\"/>"
                  "</Drawable><Drawable name=\"DefCheckBoxCheck\" class=\"Icon\"><Image src=\"wide.png\"/></Drawable>"
                  "<Drawable name=\"DefRadioBoxIcon\" class=\"Icon\"><ImgList src=\"box.png\" count=\"2\" index=\"1\"/>"
                  "</Drawable>"));
  CYStateBoxDrawable* box = GetStateBoxDrawable();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetStateBoxDrawable(), box);
  EXPECT_EQ(LoadDefaultCtrlDrawables(box, YDS_BOX_CHECK), 1);
  EXPECT_EQ(LoadDefaultCtrlDrawables(box, YDS_BOX_RADIO), 0);  // no radio mark in this file
  EXPECT_EQ(LoadDefaultCtrlDrawables(box, 0), 0);
  EXPECT_EQ(box->GetPart(YSB_DELETE_ICON), nullptr);  // loaded on demand only
  CYDrawable* icon = box->GetPart(YSB_CHECK_ICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetRefCount(), 2);  // the registry's and the box's

  YSize size{0, 0};
  box->SetState(YDS_BOX_CHECK | YDS_CHECKED);
  box->GetSize(&size);
  EXPECT_EQ(size.cx, 4);  // by the unchecked icon, not the mark
  box->SetState(0);
  size = {5, 5};
  box->GetSize(&size);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);

  DrawAt(box, YDS_BOX_CHECK | YDS_ALIGN_LEFT);
  ExpectRect(BoxOf(0xff000001u), 0, 8, 4, 12);
  DrawAt(box, YDS_BOX_CHECK | YDS_CHECKED);
  EXPECT_EQ(BoxOf(0xff000003u).right - BoxOf(0xff000003u).left, 9);
  DrawAt(box, YDS_BOX_RADIO | YDS_CHECKED);  // a kind without its part draws nothing
  EXPECT_EQ(At(10, 10), 0u);
  DrawAt(box, YDS_BOX_RADIO);
  EXPECT_EQ(BoxOf(0xff000002u).left, 8);
}

TEST_F(DrawablesTest, ShutdownFreesTheStateBoxOnceAndEveryRegisteredDrawable) {
  // The whole frame in its order: the drawable cache shuts down first and the drawable-XML
  // module finds nothing left to free; ASan reports a second free or a leak.
  ShutdownDrawables();
  ShutdownGraphics();
  ShutdownImages();
  InstallImageModule();
  InstallGraphicsModule();
  InstallDrawableModules();
  RegisterBuiltInResources();
  LibraryInit(nullptr);
  CYStateBoxDrawable* box = GetStateBoxDrawable();
  for (uint32_t kind : {YDS_BOX_CHECK, YDS_BOX_DELETE, YDS_BOX_RADIO, YDS_BOX_DROPDOWN, YDS_BOX_SUBVIEW}) {
    EXPECT_EQ(LoadDefaultCtrlDrawables(box, kind), 1) << kind;
  }
  CYStringA key;
  ASSERT_EQ(MakeDrawableKey(u"res/DrawableCtrl.xml", "DefCheckBoxIcon", &key), 1);
  EXPECT_EQ(FindRegisteredDrawable(key), box->GetPart(YSB_CHECK_ICON));
  LibraryShutdown();
  LibraryResetModuleHooks();
  EXPECT_EQ(FindRegisteredDrawable(key), nullptr);  // a new, empty registry
  AppResRegisterTable(nullptr, 0);
  SetDefaultDeviceMetrics();
}

struct PairCase {
  uint32_t flags;
  YRect block, first, second;
};

TEST_F(DrawablesTest, PairsLayOutInFourWaysAndAlignAsOneBlock) {
  CYImage red, blue;
  ASSERT_EQ(red.Create(10, 6, 32), 1);
  ASSERT_EQ(blue.Create(4, 8, 32), 1);
  for (int y = 0; y < 6; ++y) std::fill(red.GetSurface().Row32(y), red.GetSurface().Row32(y) + 10, 0xffff0000u);
  for (int y = 0; y < 8; ++y) std::fill(blue.GetSurface().Row32(y), blue.GetSurface().Row32(y) + 4, 0xff0000ffu);
  CYIconDrawable first, second;
  first.SetImage(&red);
  second.SetImage(&blue);
  const PairCase cases[] = {
      {0x00, {13, 11, 27, 19}, {13, 12, 23, 18}, {23, 11, 27, 19}},
      {0x10 | 1 | 4, {0, 0, 14, 8}, {4, 1, 14, 7}, {0, 0, 4, 8}},
      {0x20 | 2 | 8, {30, 16, 40, 30}, {30, 16, 40, 22}, {33, 22, 37, 30}},
      {0x30 | 1, {0, 8, 10, 22}, {0, 16, 10, 22}, {3, 8, 7, 16}},
      {0x00 | 2 | 4, {26, 0, 40, 8}, {26, 1, 36, 7}, {36, 0, 40, 8}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.flags);
    for (int y = 0; y < target.Height(); ++y) std::fill(target.Row32(y), target.Row32(y) + target.Width(), 0u);
    CYCanvas canvas;
    ASSERT_EQ(canvas.Begin(&dc), 1);
    YRect rect{0, 0, 40, 30};
    DrawDrawablePair(&canvas, &rect, c.flags, &first, &second);
    canvas.End(&dc);
    ExpectRect(rect, c.block.left, c.block.top, c.block.right, c.block.bottom);
    const YRect r = BoxOf(0xffff0000u), b = BoxOf(0xff0000ffu);
    ExpectRect(r, c.first.left, c.first.top, c.first.right, c.first.bottom);
    ExpectRect(b, c.second.left, c.second.top, c.second.right, c.second.bottom);
  }
  // A missing drawable takes no room.
  YRect rect{0, 0, 40, 30};
  DrawDrawablePair(nullptr, &rect, 1, nullptr, &second);
  ExpectRect(rect, 0, 11, 4, 19);
  first.SetImage(nullptr);
  second.SetImage(nullptr);
}

}  // namespace
