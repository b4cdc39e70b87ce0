// Images with density variants: the probe over density x variant files, the resource fallback,
// scaling to the device, image lists, the cache, saving, and the bilinear scaler by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/xml/LengthUnits.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/BilinearScale.h"
#include "ui/images/CYImage.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"
#include "ui/images/YImageStream.h"

namespace {

using testing_support::Wide;

// A PNG of one colour; the colour tells which file was loaded.
std::string SolidPng(int w, int h, uint32_t pixel) {
  // PNG is lossless, so the exact pixel value comes back on loading and can serve as the mark of
  // the file.
  plat::Surface s;
  EXPECT_TRUE(s.Create(w, h, 32));
  for (int y = 0; y < h; ++y) std::fill(s.Row32(y), s.Row32(y) + w, pixel);
  std::vector<uint8_t> png;
  EXPECT_TRUE(plat::EncodePng(s, &png));
  return std::string(png.begin(), png.end());
}

// One density variant: the suffix in its file name, the side of its square picture and the colour
// that marks it.
struct Variant {
  const char* suffix;  // inserted before ".png"
  int side;
  uint32_t colour;
};

// The two spellings of a density, such as HD and -hd, have the same side but different colours.
// Size alone could not tell which of them was loaded.
const Variant kVariants[] = {{"", 8, 0xff000001},      {"MD", 12, 0xff000002},   {"-md", 12, 0xff000003},
                             {"HD", 16, 0xff000004},   {"-hd", 16, 0xff000005},  {"XHD", 24, 0xff000006},
                             {"-xhd", 24, 0xff000007}, {"XXHD", 32, 0xff000008}, {"-xxhd", 32, 0xff000009}};

const Variant& VariantNamed(const std::string& suffix) {
  for (const Variant& v : kVariants) {
    if (suffix == v.suffix) return v;
  }
  // An unknown suffix gives the plain 8 x 8 entry.
  return kVariants[0];
}

class Images : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its folder.
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    SetDefaultDeviceMetrics();
    InitImages(nullptr);
  }
  // Tests change the device density and one replaces the resource table. Both are process-wide, so
  // they are put back after the image layer has been shut down.
  void TearDown() override {
    ShutdownImages();
    SetDefaultDeviceMetrics();
    RegisterBuiltInResources();
  }
  void WriteVariant(const std::string& stem, const std::string& suffix) {
    const Variant& v = VariantNamed(suffix);
    // The suffix goes between stem and extension: "probe3" with "HD" becomes AppRes/probe3HD.png.
    // The tests then ask for the name without a suffix and without the AppRes folder.
    dir.Write("AppRes/" + stem + suffix + ".png", SolidPng(v.side, v.side, v.colour));
  }
  static uint32_t Colour(const CYImage* image) {
    // Reads the middle pixel as 32 bits, so the image must exist and have that depth. Where the
    // picture has one colour any pixel would do.
    return image->GetSurface().Row32(image->GetHeight() / 2)[image->GetWidth() / 2];
  }
  testing_support::TempDir dir;
};

struct ProbeCase {
  int density;
  std::vector<std::string> files;  // suffixes present
  int flags;
  std::string loaded;  // suffix expected to load; "none" for a failure
  int side;            // after scaling to the device
  int densityFlags;
};

// The cases without 0x800 take the name as it is: flags 0 loads the plain file unscaled, and fails
// when only the MD file is there. Adding 0x8000 puts the scaling off, so the flags then show the
// source's 0x400 without the device density.
TEST_F(Images, ProbeChoosesTheVariantForTheDensity) {
  // A scaled side is file side * device density / source density, the source counting as 2 for
  // plain, 3 for MD, 4 for HD, 6 for XHD and 8 for XXHD. The -xhd file on density 8 gives 24 * 8 /
  // 6 = 32, and HD on density 9 gives 16 * 9 / 4 = 36. The expected flags join the source's bit
  // with the device density.
  const ProbeCase cases[] = {
      {2, {"", "-hd"}, 0x800, "", 8, 0x100 | 2},
      {4, {"", "-hd"}, 0x800, "-hd", 16, 0x400 | 4},
      {2, {"-hd"}, 0x800, "-hd", 8, 0x400 | 2},
      {2, {""}, 0x400, "", 4, 0x400 | 2},
      {2, {""}, 0, "", 8, 0},
      {3, {"", "MD", "HD"}, 0x800, "MD", 12, 0x200 | 3},
      {3, {"", "HD"}, 0x800, "HD", 12, 0x400 | 3},
      {3, {"", "XHD"}, 0x800, "", 12, 0x100 | 3},
      {4, {"HD", "-hd", "XHD"}, 0x800, "HD", 16, 0x400 | 4},
      {4, {"", "MD"}, 0x800, "MD", 16, 0x200 | 4},
      {6, {"", "MD", "-xxhd"}, 0x800, "-xxhd", 24, 0x2000 | 6},
      {8, {"", "-xhd"}, 0x800, "-xhd", 32, 0x1000 | 8},
      {9, {"", "HD"}, 0x800, "HD", 36, 0x400 | 9},
      {4, {"HD"}, 0x800 | 0x8000, "HD", 16, 0x400},
      {2, {"MD"}, 0, "none", 0, 0},
      {5, {""}, 0x800, "none", 0, 0},  // a density without a probe order finds no file
  };
  int n = 0;
  for (const ProbeCase& c : cases) {
    // The folder lives as long as the test, so each case gets its own stem. Otherwise a file
    // written by an earlier case could be found by a later one.
    const std::string stem = "probe" + std::to_string(n++);
    SCOPED_TRACE(stem);
    for (const std::string& suffix : c.files) WriteVariant(stem, suffix);
    // The density must be set before the load, which both chooses the file and scales by it.
    SetDeviceMetric(YDM_DENSITY, c.density);
    CYImage* image = NewImage(Wide(stem + ".png").c_str(), -1, c.flags);
    if (c.loaded == "none") {
      EXPECT_EQ(image, nullptr);
      continue;
    }
    ASSERT_NE(image, nullptr);
    // Scaling blends equal pixels here, so the marking colour comes through unchanged.
    EXPECT_EQ(Colour(image), VariantNamed(c.loaded).colour);
    EXPECT_EQ(image->GetWidth(), c.side);
    EXPECT_EQ(image->GetHeight(), c.side);
    EXPECT_EQ(image->GetBitsPerPixel(), 32);
    EXPECT_EQ(image->GetDensityFlags(), c.densityFlags);
    // An image from NewImage belongs to the caller, unlike one from the cache.
    delete image;
  }
}

TEST_F(Images, AbsolutePathsAndNamesWithoutADot) {
  // Only the -hd file is written, so the load of abs.png below succeeds only if the suffix is put
  // into a full path too.
  WriteVariant("abs", "-hd");
  dir.Write("AppRes/nodot", SolidPng(8, 8, 0xff0000ff));
  SetDeviceMetric(YDM_DENSITY, 2);
  CYImage* image = NewImage(Wide(dir.File("AppRes/abs.png")).c_str(), -1, 0x800);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 8);  // the -hd file at half size
  delete image;
  EXPECT_EQ(NewImage(u"nodot", -1, 0x800), nullptr);  // not probed: nothing found
  // With flags 0 the name is used as it stands, and the same file is found.
  image = NewImage(u"nodot", -1, 0);
  ASSERT_NE(image, nullptr);
  delete image;
}

TEST_F(Images, MissingFilesComeFromTheResourceNamedAfterThePath) {
  // The table entries point at the first byte and one past the last byte of these strings, so the
  // strings must stay alive while images are loaded from it.
  const std::string plain = SolidPng(8, 8, 0xff000011), hd = SolidPng(16, 16, 0xff000022);
  // Sorted by upper-cased name.
  const YAppResEntry table[] = {
      {"res_Icon-hd.png", reinterpret_cast<const unsigned char*>(hd.data()),
       reinterpret_cast<const unsigned char*>(hd.data()) + hd.size()},
      {"res_Icon.png", reinterpret_cast<const unsigned char*>(plain.data()),
       reinterpret_cast<const unsigned char*>(plain.data()) + plain.size()},
  };
  // The order of the table holds because '-' (0x2D) sorts before '.' (0x2E), which puts the -hd
  // entry first.
  AppResRegisterTable(table, 2);
  SetDeviceMetric(YDM_DENSITY, 4);
  // No such file exists, so the resource is used: the slash in the path becomes an underscore in
  // its name. The density probe works here as well and picks the -hd entry.
  CYImage* image = NewImage(u"res/Icon.png", -1, 0x800);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Colour(image), 0xff000022u);
  EXPECT_EQ(image->GetDensityFlags(), 0x400 | 4);
  delete image;
  // A backslash becomes an underscore too. The explicit density loads the plain entry although the
  // -hd one is there, and its side becomes 8 * 4 / 2 = 16.
  image = NewImage(u"res\\Icon.png", -1, 0x100);  // explicit LD on a density-4 device doubles
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Colour(image), 0xff000011u);
  EXPECT_EQ(image->GetWidth(), 16);
  delete image;
  // A file in the AppRes folder wins over the resource.
  dir.Write("AppRes/res/Icon.png", SolidPng(8, 8, 0xff000033));
  image = NewImage(u"res/Icon.png", -1, 0x8000);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Colour(image), 0xff000033u);
  delete image;
}

TEST_F(Images, ScalingHappensOnceAndKeepsSidesAtLeastOnePixel) {
  SetDeviceMetric(YDM_DENSITY, 2);
  dir.Write("AppRes/dot.png", SolidPng(1, 3, 0xff445566));
  // 0x2000 marks the file as XXHD and 0x8000 puts the scaling off, so that ScaleToDevice can be
  // called by hand below.
  CYImage* image = NewImage(u"dot.png", -1, 0x2000 | 0x8000);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->ScaleToDevice(0x800), 1);  // 1 x 3 at XXHD to density 2: 0 x 0 becomes 1 x 1
  EXPECT_EQ(image->GetWidth(), 1);
  EXPECT_EQ(image->GetHeight(), 1);
  // The image is already scaled, so later calls return 0 whatever density they name. Otherwise the
  // picture would shrink again with each call.
  EXPECT_EQ(image->ScaleToDevice(0x800), 0);
  EXPECT_EQ(image->ScaleToDevice(0x400), 0);
  EXPECT_EQ(image->GetWidth(), 1);
  delete image;
  CYImage empty;
  // Without a bitmap there is nothing to scale and the call returns 0. The object stays usable, as
  // the Create that follows shows.
  EXPECT_EQ(empty.ScaleToDevice(0x400), 0);
  ASSERT_EQ(empty.Create(4, 4, 32), 1);
  EXPECT_EQ(empty.ScaleToDevice(0), 1);  // no source density: stays as it is
  EXPECT_EQ(empty.GetDensityFlags(), 0);
}

TEST_F(Images, ListsCutCellsAndGrowThemWithTheVariant) {
  SetDeviceMetric(YDM_DENSITY, 4);
  dir.Write("AppRes/cells.png", SolidPng(40, 20, 0xff000001));
  dir.Write("AppRes/cellsHD.png", SolidPng(80, 40, 0xff000002));
  // The cell size is given for the plain file. At density 4 the HD file of 80 x 40 is loaded, so
  // the cell grows to 20 * 4 / 2 = 40 and the picture holds two cells in one row.
  CYImgList* list = NewImgListBySize(20, 20, u"cells.png", -1, 0x800);
  ASSERT_NE(list, nullptr);
  int w = 0, h = 0;
  list->GetCellSize(&w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 40);
  EXPECT_EQ(list->GetCellCount(), 2);
  YRect r{};
  ASSERT_EQ(list->GetCellRect(1, &r), 1);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right, 80);
  // Valid indices run from 0 to the count less one, so with two cells index 2 is refused just like
  // -1.
  EXPECT_EQ(list->GetCellRect(2, &r), 0);
  EXPECT_EQ(list->GetCellRect(-1, &r), 0);
  delete list;

  SetDeviceMetric(YDM_DENSITY, 2);
  // The plain file counts as HD here: 40 x 20 shrinks to 20 x 10, and a grid of 4 by 2 makes cells
  // of 5 x 5.
  list = NewImgListGrid(4, 2, u"cells.png", -1, 0x400);  // explicit HD on density 2: all halves
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetWidth(), 20);
  list->GetCellSize(&w, &h);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 5);
  int x = 0, y = 0;
  // Cells are numbered row by row: 6 % 4 = 2 gives x = 10, and 6 / 4 = 1 gives y = 5.
  ASSERT_EQ(list->GetCellPos(6, &x, &y), 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  delete list;

  // The file exists, so it is the zero or negative cell size or grid count that makes these calls
  // return null.
  EXPECT_EQ(NewImgListBySize(0, 20, u"cells.png", -1, 0), nullptr);
  EXPECT_EQ(NewImgListBySize(20, -1, u"cells.png", -1, 0), nullptr);
  EXPECT_EQ(NewImgListGrid(0, 2, u"cells.png", -1, 0), nullptr);
  EXPECT_EQ(NewImgListGrid(2, -3, u"cells.png", -1, 0), nullptr);
}

TEST_F(Images, CacheSharesOneEntryPerPathAndListsNeverBorrowAPlainImage) {
  dir.Write("AppRes/c.png", SolidPng(8, 4, 0xff000001));
  CYImage* image = GetCachedImage(u"c.png", -1, 0x800);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetRefCount(), 1);
  // The second request returns the same pointer. The test deletes nothing it gets from the cache,
  // since another caller may hold the same object.
  EXPECT_EQ(GetCachedImage(u"c.png", -1, 0x800), image);
  // A plain image is cached under this path, but it is not a list and cannot serve as one. The
  // list must become an object of its own.
  CYImgList* list = GetCachedImgList(4, 4, u"c.png", -1, 0x800);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(static_cast<CYImage*>(list), image);
  EXPECT_EQ(list->GetCellCount(), 2);
  // The grid asked for differs, yet the first list comes back: the cell layout of the first
  // request wins for a path.
  EXPECT_EQ(GetCachedImgListGrid(1, 1, u"c.png", -1, 0x800), list);
  // A list made first is also what an image request gets.
  dir.Write("AppRes/d.png", SolidPng(8, 4, 0xff000001));
  CYImgList* first = GetCachedImgListGrid(2, 1, u"d.png", -1, 0x800);
  ASSERT_NE(first, nullptr);
  // This direction works because a list is also an image, so no second copy is loaded.
  EXPECT_EQ(GetCachedImage(u"d.png", -1, 0x800), first);
  EXPECT_EQ(GetCachedImage(u"missing.png", -1, 0x800), nullptr);
}

TEST_F(Images, SaveReplacesTheFileAndJpegDefaultsToQuality90) {
  CYImage image;
  // Type -1 takes the format from the extension, and quality 0 means the default.
  EXPECT_EQ(image.Save(Wide(dir.File("none.png")).c_str(), -1, 0), 0);  // no bitmap
  ASSERT_EQ(image.Create(6, 5, 32), 1);
  for (int y = 0; y < 5; ++y) std::fill(image.GetSurface().Row32(y), image.GetSurface().Row32(y) + 6, 0x80402010u);
  const std::string jpg = dir.File("out.jpg");
  dir.Write("out.jpg", "old contents");
  ASSERT_EQ(image.Save(Wide(jpg).c_str(), -1, 0), 1);
  // ImageMagick's identify reads the quality back from the written file, so it must be installed
  // where the test runs. It also shows that the old text was replaced by a real JPEG.
  EXPECT_EQ(testing_support::RunProgram({"identify", "-format", "%Q", jpg}).out, "90");
  // The failures here are an extension without a known type, an unknown type number and a folder
  // that does not exist.
  EXPECT_EQ(image.Save(Wide(dir.File("out.tga")).c_str(), -1, 0), 0);
  EXPECT_EQ(image.Save(Wide(jpg).c_str(), 9, 0), 0);
  EXPECT_EQ(image.Save(Wide(dir.File("no/such/folder/x.png")).c_str(), -1, 0), 0);
  ASSERT_EQ(image.Save(Wide(dir.File("out.bmp")).c_str(), YIMGTYPE_BMP, 0), 1);
  CYImage back;
  ASSERT_EQ(back.Load(Wide(dir.File("out.bmp")).c_str(), -1, 0), 1);
  // The whole 32-bit value is compared, so the alpha byte 0x80 must survive the trip through the
  // BMP as well.
  EXPECT_EQ(back.GetSurface().Row32(2)[3], 0x80402010u);
}

TEST_F(Images, StreamsAndTypes) {
  const std::string png = SolidPng(3, 2, 0xff010203);
  YImageStream stream;
  ASSERT_EQ(stream.Open(png.data(), png.size()), 1);
  CYImage image;
  ASSERT_EQ(image.LoadFromStream(&stream, YIMGTYPE_PNG), 1);
  EXPECT_EQ(image.GetWidth(), 3);
  YImageStream bad;
  const char junk[] = "not an image";
  ASSERT_EQ(bad.Open(junk, sizeof junk), 1);
  // The image already holds a picture from the good stream; the unreadable data must still be
  // reported as 0.
  EXPECT_EQ(image.LoadFromStream(&bad, YIMGTYPE_PNG), 0);
  // The text after the last dot decides, in any case of letters, and must match as a whole: "pngx"
  // is no type, and neither is a name without a dot.
  EXPECT_EQ(ImageTypeFromExtension(u"a.b.PNG"), YIMGTYPE_PNG);
  EXPECT_EQ(ImageTypeFromExtension(u"x.JPeG"), YIMGTYPE_JPEG);
  EXPECT_EQ(ImageTypeFromExtension(u"x.jpg"), YIMGTYPE_JPEG);
  EXPECT_EQ(ImageTypeFromExtension(u"x.Gif"), YIMGTYPE_GIF);
  EXPECT_EQ(ImageTypeFromExtension(u"x.bmp"), YIMGTYPE_BMP);
  EXPECT_EQ(ImageTypeFromExtension(u"x.pngx"), YIMGTYPE_NONE);
  EXPECT_EQ(ImageTypeFromExtension(u"png"), YIMGTYPE_NONE);
}

// Channels of a grey pixel.
uint32_t Grey(uint32_t v) { return v * 0x01010101u; }

TEST(BilinearScaler, TwoByTwoToThreeByThreeByHand) {
  plat::Surface src, dst;
  ASSERT_TRUE(src.Create(2, 2, 32));
  ASSERT_TRUE(dst.Create(3, 3, 32));
  // Grey puts one value into the four bytes, so Grey(10) is 0x0A0A0A0A. The later comparison then
  // checks alpha and colour channels alike.
  src.Row32(0)[0] = Grey(10);
  src.Row32(0)[1] = Grey(21);
  src.Row32(1)[0] = Grey(30);
  src.Row32(1)[1] = Grey(45);
  ASSERT_EQ(BilinearScale(dst, 0, 0, 3, 3, src, 0, 0, 2, 2), 1);
  // Steps are 0x8001: the middle samples weigh 128/128, the last row and column copy or blend
  // one way; every division truncates.
  const uint32_t expected[3][3] = {{10, 15, 21}, {20, 26, 33}, {30, 37, 45}};
  // The centre shows the two blends: (10 + 21) / 2 = 15 above, (30 + 45) / 2 = 37 below, then (15
  // + 37) / 2 = 26.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.Row32(y)[x], Grey(expected[y][x])) << x << "," << y;
  }
}

TEST(BilinearScaler, OnePixelAxesSampleTheFirstPixel) {
  plat::Surface src, dst;
  ASSERT_TRUE(src.Create(4, 3, 32));
  for (int y = 0; y < 3; ++y) {
    // Values rise by 10 from 5 along the rows, so a result names its source: row 1, column 1 holds
    // 10 * 5 + 5 = 55.
    for (int x = 0; x < 4; ++x) src.Row32(y)[x] = Grey(uint32_t(10 * (y * 4 + x) + 5));
  }
  ASSERT_TRUE(dst.Create(1, 1, 32));
  ASSERT_EQ(BilinearScale(dst, 0, 0, 1, 1, src, 0, 0, 4, 3), 1);
  // An axis one pixel long takes the first sample and no average, which would have been 60 here.
  EXPECT_EQ(dst.Row32(0)[0], Grey(5));
  ASSERT_TRUE(dst.Create(3, 1, 32));
  ASSERT_EQ(BilinearScale(dst, 0, 0, 3, 1, src, 1, 1, 3, 2), 1);
  // Row 1 of the source from column 1: 55, 65, 75 with the step 0x10000 + 1.
  EXPECT_EQ(dst.Row32(0)[0], Grey(55));
  EXPECT_EQ(dst.Row32(0)[1], Grey(65));
  EXPECT_EQ(dst.Row32(0)[2], Grey(75));
  // Columns 2 to 4 are asked of a source 4 wide. The scaler refuses with 0 and does not clip,
  // unlike CYImage::Copy.
  EXPECT_EQ(BilinearScale(dst, 0, 0, 3, 1, src, 2, 0, 3, 3), 0);  // outside the source
}

TEST(ImageCopies, RefuseDifferentDepthsAndClip) {
  CYImage a, b, c;
  ASSERT_EQ(a.Create(4, 4, 32), 1);
  ASSERT_EQ(b.Create(4, 4, 24), 1);
  ASSERT_EQ(c.Create(2, 2, 32), 1);
  // Neither call converts between depths: a 24-bit source for a 32-bit target returns 0.
  EXPECT_EQ(a.Copy(0, 0, 4, 4, &b, 0, 0), 0);
  EXPECT_EQ(a.StretchCopy(0, 0, 4, 4, &b, 0, 0, 4, 4), 0);
  c.GetSurface().Row32(0)[0] = 0xff00ff00u;
  c.GetSurface().Row32(1)[1] = 0xff0000ffu;
  // From (3, 3) only one pixel of the target is left, so just the source's first pixel is copied.
  // Clipping still counts as success.
  EXPECT_EQ(a.Copy(3, 3, 4, 4, &c, 0, 0), 1);
  EXPECT_EQ(a.GetSurface().Row32(3)[3], 0xff00ff00u);
  ASSERT_EQ(a.Resize(2, 2, 0), 1);  // keeps the top-left part
  EXPECT_EQ(a.GetWidth(), 2);
  // The last argument 1 scales where 0 cuts. Going from 2 to 3 pixels keeps the corners exact, so
  // the two marked pixels must appear at (0, 0) and (2, 2).
  ASSERT_EQ(c.Resize(3, 3, 1), 1);
  EXPECT_EQ(c.GetSurface().Row32(0)[0], 0xff00ff00u);
  EXPECT_EQ(c.GetSurface().Row32(2)[2], 0xff0000ffu);
  ASSERT_EQ(b.Resize(2, 2, 1), 1);  // 24-bit: the area average
  EXPECT_EQ(b.GetBitsPerPixel(), 24);
}

}  // namespace
