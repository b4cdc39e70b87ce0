// The toolkit's default drawable files read by the real reader: every name a control asks for
// is there with the class its setter takes, reading a file registers every Drawable element
// that xmllint finds in it, every picture they name loads, and all of them drawn in their four
// states match a committed picture (text through FreeType, in DejaVu Sans).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYImageDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"

namespace {

using testing_support::RunProgram;
using testing_support::SourcePath;
using testing_support::Wide;

// The least a control accepts from a drawable, used both to check the class and to describe each
// entry of the table below.
enum Need { FACE, TEXT, ICON, COLOR };

struct Wanted {
  const char* file;
  const char* name;
  Need need;
};

// What the controls ask for, in the order of their table, each name once; the dialogs' common
// button face and the container's two one-direction backgrounds are optional and left out.
const Wanted kWanted[] = {
    {"res/DrawableView.xml", "DefViewBkgnd", COLOR},
    {"res/DrawableView.xml", "DefContainerBkgnd", FACE},
    {"res/DrawableDlg.xml", "DefDlgBkgnd", FACE},
    {"res/DrawableDlg.xml", "DefDlgTitle", FACE},
    {"res/DrawableDlg.xml", "DefDlgTop", FACE},
    {"res/DrawableDlg.xml", "DefDlgMiddle", FACE},
    {"res/DrawableDlg.xml", "DefDlgButton", FACE},
    {"res/DrawableDlg.xml", "DefDlgBottom", FACE},
    {"res/DrawableDlg.xml", "DefDlgTitleText", TEXT},
    {"res/DrawableDlg.xml", "DefDlgTitleIcon", ICON},
    {"res/DrawableDlg.xml", "DefDlgBtnLeftFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgBtnMiddleFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgBtnRightFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgBtnOneFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgButtonText", TEXT},
    {"res/DrawableDlg.xml", "DefDlgButtonIcon", ICON},
    {"res/DrawableDlg.xml", "DefDlgAlertText", TEXT},
    {"res/DrawableDlg.xml", "DefDlgListFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgListText", TEXT},
    {"res/DrawableDlg.xml", "DefDlgListGroupItemFace", FACE},
    {"res/DrawableDlg.xml", "DefDlgListGroupItemText", TEXT},
    {"res/DrawableDlg.xml", "DefDlgListTop", FACE},
    {"res/DrawableDlg.xml", "DefDlgListMiddle", FACE},
    {"res/DrawableDlg.xml", "DefDlgListBottom", FACE},
    {"res/DrawableDlg.xml", "DefDlgPickerText", TEXT},
    {"res/DrawableBT.xml", "DefButtonFace", FACE},
    {"res/DrawableBT.xml", "DefButtonFaceCheck", FACE},
    {"res/DrawableBT.xml", "DefButtonText", TEXT},
    {"res/DrawableBT.xml", "DefButtonTextCheck", TEXT},
    {"res/DrawableBT.xml", "DefButtonIcon", ICON},
    {"res/DrawableLB.xml", "DefListBoxBkgnd", FACE},
    {"res/DrawableLB.xml", "DefListBoxFace", FACE},
    {"res/DrawableLB.xml", "DefListBoxIcon", ICON},
    {"res/DrawableLB.xml", "DefListBoxText1", TEXT},
    {"res/DrawableLB.xml", "DefListBoxText2", TEXT},
    {"res/DrawableLB.xml", "DefListBoxGroupFace", FACE},
    {"res/DrawableLB.xml", "DefListBoxGroupIcon", ICON},
    {"res/DrawableLB.xml", "DefListBoxGroupText1", TEXT},
    {"res/DrawableLB.xml", "DefListBoxGroupText2", TEXT},
    {"res/DrawableLB.xml", "DefListBoxGroupItemFace", FACE},
    {"res/DrawableLB.xml", "DefListBoxGroupItemText", TEXT},
    {"res/DrawableLB.xml", "DefListBoxGridFace", FACE},
    {"res/DrawableLB.xml", "DefListBoxGridIcon", ICON},
    {"res/DrawableLB.xml", "DefListBoxGridText", TEXT},
    {"res/DrawableTB.xml", "DefToolBarBkgnd", FACE},
    {"res/DrawableTB.xml", "DefToolBarFace", FACE},
    {"res/DrawableTB.xml", "DefToolBarFaceCheck", FACE},
    {"res/DrawableTB.xml", "DefToolBarText", TEXT},
    {"res/DrawableTB.xml", "DefToolBarTextCheck", TEXT},
    {"res/DrawableTB.xml", "DefToolBarIcon", ICON},
    {"res/DrawableTitle.xml", "DefTitleFace", FACE},
    {"res/DrawableTitle.xml", "DefTitleText", TEXT},
    {"res/DrawableTitle.xml", "DefTitleSmallText", TEXT},
    {"res/DrawableTitle.xml", "DefTitleBtnFace", FACE},
    {"res/DrawableTitle.xml", "DefTitleBtnLeft", FACE},
    {"res/DrawableTitle.xml", "DefTitleBtnRight", FACE},
    {"res/DrawableTitle.xml", "DefTitleBtnText", TEXT},
    {"res/DrawableCtrl.xml", "DefLabelText", TEXT},
    {"res/DrawableCtrl.xml", "DefLabelIcon", ICON},
    {"res/DrawableCtrl.xml", "DefStateBoxText", TEXT},
    {"res/DrawableCtrl.xml", "DefDeleteBoxIcon", ICON},
    {"res/DrawableCtrl.xml", "DefDeleteBoxCheck", ICON},
    {"res/DrawableCtrl.xml", "DefCheckBoxIcon", ICON},
    {"res/DrawableCtrl.xml", "DefCheckBoxCheck", ICON},
    {"res/DrawableCtrl.xml", "DefRadioBoxIcon", ICON},
    {"res/DrawableCtrl.xml", "DefRadioBoxCheck", ICON},
    {"res/DrawableCtrl.xml", "DefDropdownBoxIcon", ICON},
    {"res/DrawableCtrl.xml", "DefCtrlBorder", FACE},
    {"res/DrawableCtrl.xml", "DefSubviewBoxIcon", ICON},
    {"res/DrawableCB.xml", "DefComboBoxFace", FACE},
    {"res/DrawableCB.xml", "DefComboBoxText", TEXT},
    {"res/DrawableCB.xml", "DefComboBoxIcon", ICON},
    {"res/DrawableNP.xml", "DefNumberPickerUpBtn", FACE},
    {"res/DrawableNP.xml", "DefNumberPickerDownBtn", FACE},
    {"res/DrawableNP.xml", "DefNumberPickerBkgnd", FACE},
    {"res/DrawableNP.xml", "DefNumberPickerText", TEXT},
    {"res/DrawableTC.xml", "DefTreeCtrlBkgnd", FACE},
    {"res/DrawableTC.xml", "DefTreeCtrlFace", FACE},
    {"res/DrawableTC.xml", "DefTreeCtrlIcon", ICON},
    {"res/DrawableTC.xml", "DefTreeCtrlText", TEXT},
    {"res/DrawableTC.xml", "DefTreeCtrlButton", FACE},
};

// Every drawable file the program reads, as its code names it (below the AppRes folder).
const char* const kFiles[] = {
    "res/DrawableView.xml", "res/DrawableDlg.xml",   "res/DrawableBT.xml", "res/DrawableLB.xml",
    "res/DrawableTB.xml",   "res/DrawableCtrl.xml",  "res/DrawableCB.xml", "res/DrawableNP.xml",
    "res/DrawableTC.xml",   "res/DrawableTitle.xml", "MgDrawable.xml",
};

// The test is by kind and not by exact class, so a FACE entry is met by any class derived from
// CYFaceDrawable.
bool HasNeed(CYDrawable* d, Need need) {
  switch (need) {
    case FACE: return d->IsKindOf(YRUNTIME_CLASS(CYFaceDrawable));
    case TEXT: return d->IsKindOf(YRUNTIME_CLASS(CYTextDrawable));
    case ICON: return d->IsKindOf(YRUNTIME_CLASS(CYIconDrawable));
    case COLOR: return d->IsKindOf(YRUNTIME_CLASS(CYColorDrawable));
  }
  // Reached only by a value outside the enumeration, which then counts as unmet.
  return false;
}

// The values of one attribute that an XPath expression selects, in document order, by xmllint.
std::vector<std::string> XPathAttributes(const std::string& file, const std::string& path) {
  // The exit status is not looked at: if xmllint fails or selects nothing, the result is an empty
  // list. Callers therefore have to check that they got something, or their loops would pass
  // without testing anything.
  auto result = RunProgram({"xmllint", "--xpath", path, file}, testing_support::WithStderr());
  // xmllint prints each attribute as name="value".
  std::vector<std::string> values;
  // For the output ' name="ab"' the search stops at 5, the value starts at 7 and the closing quote
  // is at 9, so 9 - 5 - 2 = 2 characters are taken and the search goes on from 10. Values are
  // taken as printed, without decoding entities.
  for (size_t at = result.out.find("=\""); at != std::string::npos; at = result.out.find("=\"", at)) {
    const size_t end = result.out.find('"', at + 2);
    if (end == std::string::npos) break;
    values.push_back(result.out.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return values;
}

// Translates the class attribute of the XML into the name the runtime class reports. An unknown
// attribute gives "?", which no C++ class can be called, so the comparison fails and shows it.
const char* RecordName(const std::string& xmlClass) {
  if (xmlClass == "Text") return "CYTextDrawable";
  if (xmlClass == "Color") return "CYColorDrawable";
  if (xmlClass == "Image") return "CYImageDrawable";
  if (xmlClass == "Icon") return "CYIconDrawable";
  if (xmlClass == "Null") return "CYNullDrawable";
  return "?";
}

// Each test starts with its own temporary application folder and freshly set up images and
// drawables, so what one test reads is not already registered for the next.
class DefaultDrawables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts are drawn and compared with a stored picture, so the face has to be fixed before
    // any font is made.
    plat::SetCaptionFamily("DejaVu Sans");
    SetDefaultDeviceMetrics();
    // The AppRes folder is the source tree's res/, and nothing is built in: the files read are
    // the ones xmllint reads.
    std::filesystem::create_directory_symlink(SourcePath("res"), dir.File("AppRes"));
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    AppResRegisterTable(nullptr, 0);
    // Images come before drawables here, and in TearDown drawables go before images, because
    // drawables refer to pictures.
    InitImages(nullptr);
    InitDrawables(nullptr);
  }
  void TearDown() override {
    ShutdownDrawables();
    ShutdownGraphics();
    ShutdownImages();
    FreeCanvasStatePool();
    // SetUp emptied the resource table, which is global; this fills it again for tests outside the
    // fixture.
    RegisterBuiltInResources();
    plat::SetCaptionFamily(nullptr);
  }
  // Names in the tables are relative to AppRes, which is the source tree's res folder, hence the
  // doubled step: "res/DrawableBT.xml" is res/res/DrawableBT.xml in the source tree, and
  // "MgDrawable.xml" is res/MgDrawable.xml.
  static std::string SourceFile(const std::string& file) { return SourcePath("res/" + file); }

  testing_support::TempDir dir;
};

TEST_F(DefaultDrawables, EveryRequestedNameHasTheClassItsSetterTakes) {
  for (const Wanted& w : kWanted) {
    // The temporary wide string lives until the end of the full statement, which is long enough
    // for the call.
    CYDrawable* d = GetDrawable(Wide(w.file).c_str(), w.name);
    ASSERT_NE(d, nullptr) << w.file << " " << w.name;
    EXPECT_TRUE(HasNeed(d, w.need)) << w.name << " is a " << d->GetRuntimeClass()->className;
  }
  // Leaving out the common dialog button face is what gives dialog buttons their own faces.
  EXPECT_EQ(GetDrawable(u"res/DrawableDlg.xml", "DefDlgButtonFace"), nullptr);
}

TEST_F(DefaultDrawables, ReadingAFileRegistersEveryDrawableInIt) {
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const std::vector<std::string> names = XPathAttributes(SourceFile(file), "//Drawable/@name");
    // Names and classes come from two separate queries and are paired by position. An element
    // lacking one of the two attributes would shift the pairs, which the size comparison below
    // catches.
    const std::vector<std::string> classes = XPathAttributes(SourceFile(file), "//Drawable/@class");
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(names.size(), classes.size());
    // Only the first name is requested through GetDrawable. The others are looked up by key in the
    // registry, so they can be found only if that one read registered the whole file.
    ASSERT_NE(GetDrawable(Wide(file).c_str(), names.front().c_str()), nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
      CYStringA key;
      ASSERT_EQ(MakeDrawableKey(Wide(file).c_str(), names[i].c_str(), &key), 1);
      CYDrawable* d = FindRegisteredDrawable(key);
      ASSERT_NE(d, nullptr) << names[i] << " was not registered by the first read";
      EXPECT_STREQ(d->GetRuntimeClass()->className, RecordName(classes[i])) << names[i];
    }
  }
}

TEST_F(DefaultDrawables, EveryPictureTheFilesNameLoads) {
  int pictures = 0;
  for (const char* file : kFiles) {
    // Selects just the elements that have an Image or ImgList child; a drawable without a picture
    // is not expected to load one.
    for (const std::string& name : XPathAttributes(SourceFile(file), "//Drawable[Image or ImgList]/@name")) {
      CYDrawable* d = GetDrawable(Wide(file).c_str(), name.c_str());
      ASSERT_NE(d, nullptr) << name;
      // Only icon and image drawables offer a picture. For any other class the pointer stays null,
      // and the assertion below names the class that was found.
      const YDrawableImage* picture = nullptr;
      if (d->IsKindOf(YRUNTIME_CLASS(CYIconDrawable))) picture = &static_cast<CYIconDrawable*>(d)->GetPicture();
      if (d->IsKindOf(YRUNTIME_CLASS(CYImageDrawable))) picture = &static_cast<CYImageDrawable*>(d)->GetPicture();
      ASSERT_NE(picture, nullptr) << name << " is a " << d->GetRuntimeClass()->className;
      EXPECT_NE(picture->GetImage(), nullptr) << file << " " << name;
      YRect source{};
      // A picture that loads can still lack a part for some state, so the source rectangle is
      // asked for in every one.
      for (int state = 0; state < YDSI_COUNT; ++state) {
        EXPECT_EQ(picture->GetSource(state, &source), 1) << name << " shows nothing in state " << state;
      }
      ++pictures;
    }
  }
  // Guards against an empty run: if the queries returned nothing, the loops above would not check
  // a single picture.
  EXPECT_GE(pictures, 12);
}

// The sheet: two panels of rows, each a name and the drawable in its normal, selected, pressed
// and disabled state over a grey checkerboard.
constexpr int kLabel = 190, kCellW = 92, kCellH = 40, kGap = 4, kRowH = kCellH + kGap;
// 190 + 4 * (92 + 4) = 574 pixels: the label column and four cells, each with its gap.
constexpr int kPanelW = kLabel + 4 * (kCellW + kGap);
// Rounded up, so an odd entry still gets a row: 81 entries give 41 rows, with 41 in the left panel
// and 40 in the right.
constexpr int kRows = (sizeof(kWanted) / sizeof(kWanted[0]) + 1) / 2;
// With 81 entries the sheet is 1148 by 41 * 44 + 4 = 1808 pixels. Adding, removing or reordering
// entries in kWanted moves cells or changes this size, so the committed picture has to be written
// again.
constexpr int kSheetW = 2 * kPanelW, kSheetH = kRows * kRowH + kGap;

// The pattern of 8 pixel squares is counted from the corner of the rectangle, so every cell has
// the same background wherever it stands. Pixels are written straight into the rows without
// clipping, so the rectangle must lie inside the surface.
void DrawChecker(plat::Surface* sheet, const YRect& r) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      sheet->Row32(y)[x] = (((x - r.left) / 8 + (y - r.top) / 8) % 2) ? 0xff787878u : 0xffa8a8a8u;
    }
  }
}

TEST_F(DefaultDrawables, AllOfThemInTheirFourStatesMatchTheCommittedPicture) {
  plat::Surface sheet;
  ASSERT_TRUE(sheet.Create(kSheetW, kSheetH, 32));
  // Every pixel gets a defined, opaque value, since the gaps and label columns are compared as
  // well.
  for (int y = 0; y < kSheetH; ++y) std::fill(sheet.Row32(y), sheet.Row32(y) + kSheetW, 0xffffffffu);
  plat::Dc dc;
  dc.SelectSurface(&sheet);
  CYCanvas canvas;
  ASSERT_EQ(canvas.Begin(&dc), 1);
  const uint32_t states[4] = {0, YDS_SELECTED, YDS_PRESSED, YDS_DISABLED};
  int index = 0;
  for (const Wanted& w : kWanted) {
    // The left panel is filled from top to bottom, then the right one. Entry 40 is the last on the
    // left, at top 4 + 40 * 44 = 1764; entry 41 starts the right panel at left 574, top 4.
    const int left = (index / kRows) * kPanelW, top = kGap + (index % kRows) * kRowH;
    ++index;
    canvas.SelectFont(GetSmallFont());
    canvas.SetTextColor(0xff000000u);
    const YRect label{left + kGap, top, left + kLabel, top + kCellH};
    canvas.DrawText(Wide(w.name).c_str(), -1, &label, YTEXT_LEFT | YTEXT_ELLIPSIS_END);
    CYDrawable* d = GetDrawable(Wide(w.file).c_str(), w.name);
    ASSERT_NE(d, nullptr) << w.name;
    // A text drawable has nothing to show by itself, so it gets a short sample with a capital and
    // a descender.
    if (d->IsKindOf(YRUNTIME_CLASS(CYTextDrawable))) static_cast<CYTextDrawable*>(d)->SetText(u"Ag", -1);
    for (int s = 0; s < 4; ++s) {
      const YRect cell{left + kLabel + s * (kCellW + kGap), top, left + kLabel + s * (kCellW + kGap) + kCellW,
                       top + kCellH};
      // The checkerboard has to be painted before the drawable. Two greys behind it make
      // see-through parts visible in the picture.
      DrawChecker(&sheet, cell);
      // The margin of 4 pixels keeps some background in view on each side, so drawing beyond the
      // given rectangle would change the comparison.
      const YRect inner{cell.left + 4, cell.top + 4, cell.right - 4, cell.bottom - 4};
      d->SetState(states[s]);
      d->Draw(&canvas, &inner, nullptr);
    }
    // The drawable belongs to the registry and not to this test, so its state and its sample text
    // are taken back after use.
    d->SetState(0);
    if (d->IsKindOf(YRUNTIME_CLASS(CYTextDrawable))) static_cast<CYTextDrawable*>(d)->SetText(nullptr, 0);
  }
  canvas.End(&dc);
  // The default pen is shared, so it goes back to one pixel of opaque black in case a drawable
  // changed it.
  GetDefaultPen()->Create(1, 1, 0xff000000u);

  const std::string golden = SourcePath("tests/ui/fixtures/default_drawables.png");
  // With the variable set, the sheet just drawn replaces the committed picture. The test then goes
  // on and reads that file back, so such a run compares the sheet with its own encoded copy.
  if (std::getenv("TINKLA_WRITE_GOLDEN")) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::EncodePng(sheet, &png));
    std::FILE* f = std::fopen(golden.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  const std::string bytes = testing_support::ReadFileBytes(golden);
  plat::Surface expected;
  ASSERT_TRUE(plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &expected));
  // The loops below read rows of the expected picture using the sheet's size, so a picture of
  // another size has to stop the test here.
  ASSERT_EQ(expected.Width(), kSheetW);
  ASSERT_EQ(expected.Height(), kSheetH);
  // FreeType builds may shade glyph edges a little differently: at most 8 per channel, on at
  // most 0.5% of the pixels.
  int differing = 0, worst = 0;
  for (int y = 0; y < kSheetH; ++y) {
    for (int x = 0; x < kSheetW; ++x) {
      const uint32_t a = sheet.Row32(y)[x], b = expected.Row32(y)[x];
      if (a == b) continue;
      // A pixel counts once however many of its channels differ, while worst keeps the largest
      // difference found in a single channel, alpha included.
      ++differing;
      for (int shift = 0; shift < 32; shift += 8) {
        // The channels are converted to int first, because an unsigned subtraction would wrap when
        // b is the larger. For 0xa8 against 0xa0 the difference is 8, which is still accepted.
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
      }
    }
  }
  EXPECT_LE(worst, 8);
  // For a sheet of 1148 by 1808 pixels the integer division allows 10377 differing pixels.
  EXPECT_LE(differing, kSheetW * kSheetH / 200);
}

}  // namespace
