#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/xml/XmlValues.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"

using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

class DeviceMetrics : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultDeviceMetrics(); }
  void TearDown() override { SetLengthMetricSource(nullptr); }

  static std::vector<int> Table() {
    std::vector<int> slots;
    for (int i = 0; i < 16; ++i) slots.push_back(GetDeviceMetric(i));
    return slots;
  }
};

const std::vector<int> kDefaults = {0, 320, 480, 160, 160, 0, 24, 0, 2, 0, 150000, 100000, 200000, 0, 0, 0};

TEST_F(DeviceMetrics, Defaults) {
  EXPECT_EQ(Table(), kDefaults);
  EXPECT_FLOAT_EQ(GetDeviceMetricF(YDM_FONT_SIZE), 15.0f);
  EXPECT_FLOAT_EQ(GetDeviceMetricF(YDM_FONT_SIZE_SMALL), 10.0f);
  EXPECT_FLOAT_EQ(GetDeviceMetricF(YDM_FONT_SIZE_BIG), 20.0f);
}

TEST_F(DeviceMetrics, IndexesOutsideTheTable) {
  EXPECT_EQ(GetDeviceMetric(16), 0);
  EXPECT_EQ(GetDeviceMetric(-1), 0);
  EXPECT_EQ(GetDeviceMetricF(16), 0.0f);
  SetDeviceMetric(16, 7);
  SetDeviceMetric(-1, 7);
  SetDeviceMetricF(16, 7.0f);
  SetDeviceMetricF(24, 7.0f);
  EXPECT_EQ(Table(), kDefaults);
  // The defaults clear the table's own slots and nothing beyond them.
  SetDeviceMetric(15, 9);
  SetDefaultDeviceMetrics();
  EXPECT_EQ(Table(), kDefaults);
}

TEST_F(DeviceMetrics, OrientationSwapsTheSize) {
  struct Step {
    int orientation;
    int width, height;
  };
  const Step steps[] = {{2, 480, 320}, {2, 480, 320}, {0, 320, 480}, {3, 480, 320}, {1, 320, 480}, {-1, 480, 320}};
  for (const Step& s : steps) {
    SetDeviceMetric(YDM_ORIENTATION, s.orientation);
    EXPECT_EQ(GetDeviceMetric(YDM_CXSCREEN), s.width) << s.orientation;
    EXPECT_EQ(GetDeviceMetric(YDM_CYSCREEN), s.height) << s.orientation;
    EXPECT_EQ(GetDeviceMetric(YDM_ORIENTATION), s.orientation);
  }
  // After a screen change the orientation follows the client area and the sizes stay.
  SetOrientationFromClientSize(100, 200);
  EXPECT_EQ(GetDeviceMetric(YDM_ORIENTATION), 0);
  EXPECT_EQ(GetDeviceMetric(YDM_CXSCREEN), 480);
  SetOrientationFromClientSize(200, 200);
  EXPECT_EQ(GetDeviceMetric(YDM_ORIENTATION), 2);
}

TEST_F(DeviceMetrics, DpiSetsTheDensity) {
  const std::pair<int, int> cases[] = {{80, 1}, {160, 2}, {240, 3}, {320, 4}, {29, 0}, {130, 2}};
  for (const auto& [dpi, density] : cases) {
    SetDeviceMetric(YDM_LOGPIXELSX, dpi);
    EXPECT_EQ(GetDeviceMetric(YDM_DENSITY), density) << dpi;
  }
  // The vertical DPI leaves the density alone.
  SetDeviceMetric(YDM_LOGPIXELSY, 480);
  EXPECT_EQ(GetDeviceMetric(YDM_DENSITY), 2);
}

TEST_F(DeviceMetrics, UnitConversions) {
  EXPECT_EQ(UnitsToPixels(32, 1), 50);
  EXPECT_EQ(UnitsToPixels(4, 0), 6);
  EXPECT_EQ(UnitsToPixels(2, 0), 3);
  SetDeviceMetric(YDM_LOGPIXELSX, 320);
  EXPECT_EQ(UnitsToPixels(32, 1), 101);
  EXPECT_EQ(UnitsToPixels(32, 0), 50);  // the vertical DPI is still 160
  SetDeviceMetric(YDM_LOGPIXELSX, 160);

  struct Case {
    float value;
    int from, to;
    float expected;
  };
  const Case cases[] = {
      {1, YUNIT_INCHES, YUNIT_PIXELS, 160},          {160, YUNIT_PIXELS, YUNIT_INCHES, 1},
      {4, YUNIT_QUARTER_MM, YUNIT_MILLIMETRES, 1},   {1, YUNIT_MILLIMETRES, YUNIT_QUARTER_MM, 4},
      {72, YUNIT_POINTS, YUNIT_INCHES, 1},           {1, YUNIT_INCHES, YUNIT_POINTS, 72},
      {15, YUNIT_QUARTER_MM, YUNIT_PIXELS, 23.622f}, {3, 9, 9, 3},
      {101.6f, YUNIT_QUARTER_MM, YUNIT_INCHES, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ConvertUnits(c.value, c.from, c.to), c.expected, 1e-3) << c.value << " " << c.from << "->" << c.to;
  }
}

TEST_F(DeviceMetrics, DensityPixels) {
  EXPECT_EQ(ScaleByDensity(1, 24), 12);
  EXPECT_EQ(ScaleByDensity(0, 24), 24);
  SetDeviceMetric(YDM_LOGPIXELSX, 240);
  EXPECT_EQ(ScaleByDensity(1, 3), 2);
  EXPECT_EQ(ScaleByDensity(1, -3), -2);  // toward zero
  EXPECT_EQ(ScaleByDensity(0, 24), 36);
  // The value parsers read the same table.
  SetDeviceMetric(YDM_LOGPIXELSX, 160);
  EXPECT_EQ(ParseXmlLength("24LD"), 24.0f);
  EXPECT_EQ(ParseXmlLength("24HD"), 12.0f);
  EXPECT_FLOAT_EQ(ParseFontSizeA("small"), 10.0f);
  SetDeviceMetric(YDM_LOGPIXELSX, 320);
  EXPECT_EQ(ParseXmlLength("24LD"), 48.0f);
}

TEST_F(DeviceMetrics, DeriveDensityFromScreen) {
  struct Case {
    int width, height, oldDpi, title;
    int dpi, density, newTitle;
  };
  const Case cases[] = {
      {480, 320, 160, 44, 160, 2, 44},
      {320, 480, 160, 44, 160, 2, 44},
      {960, 640, 160, 44, 320, 4, 88},
      {1440, 960, 160, 44, 480, 6, 132},
      {1200, 800, 160, 44, 320, 4, 88},
      {800, 480, 160, 44, 240, 3, 66},
      {480, 320, 320, 88, 160, 2, 44},
      {480, 320, 20, 44, 160, 2, 44},
      // Under 240 pixels the density stays 1 (80 dpi) instead of 0.
      {200, 100, 160, 44, 80, 1, 22},
      {0, 0, 160, 44, 80, 1, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetDefaultDeviceMetrics();
    SetDeviceMetric(YDM_CXSCREEN, c.width);
    SetDeviceMetric(YDM_CYSCREEN, c.height);
    SetDeviceMetric(YDM_LOGPIXELSY, c.oldDpi);
    SetDeviceMetric(YDM_TITLEBAR_HEIGHT, c.title);
    DeriveDensityFromScreen();
    EXPECT_EQ(GetDeviceMetric(YDM_LOGPIXELSX), c.dpi);
    EXPECT_EQ(GetDeviceMetric(YDM_LOGPIXELSY), c.dpi);
    EXPECT_EQ(GetDeviceMetric(YDM_DENSITY), c.density);
    EXPECT_EQ(GetDeviceMetric(YDM_TITLEBAR_HEIGHT), c.newTitle);
    EXPECT_EQ(GetDeviceMetric(YDM_STATUSBAR_HEIGHT), 24);
  }
}

TEST_F(DeviceMetrics, ShippedFile) {
  EXPECT_EQ(ParseDevMetricsFile(Wide(SourcePath("res/DevMetrics.xml")).c_str()), 1);
  const std::vector<int> expected = {0, 480, 320, 160, 160, 2, 24, 44, 2, 0, 150000, 100000, 200000, 0, 0, 0};
  EXPECT_EQ(Table(), expected);
  DeriveDensityFromScreen();
  EXPECT_EQ(Table(), expected);
}

TEST_F(DeviceMetrics, FileIsReadInDocumentOrder) {
  std::string path = SourcePath("tests/ui/fixtures/DevMetricsOrder.xml");
  EXPECT_EQ(ParseDevMetricsFile(Wide(path).c_str()), 1);
  EXPECT_EQ(GetDeviceMetric(YDM_CXSCREEN), 640);
  EXPECT_EQ(GetDeviceMetric(YDM_CYSCREEN), 960);
  EXPECT_EQ(GetDeviceMetric(YDM_ORIENTATION), 2);
  EXPECT_EQ(GetDeviceMetric(YDM_STATUSBAR_HEIGHT), 24);  // read at density 2
  EXPECT_EQ(GetDeviceMetric(YDM_DENSITY), 4);
  EXPECT_EQ(GetDeviceMetric(YDM_TITLEBAR_HEIGHT), 88);  // read at density 4
  EXPECT_EQ(GetDeviceMetric(YDM_FONT_SIZE), 125000);
  EXPECT_EQ(GetDeviceMetric(9), 0);
}

// Values that would size the back buffer or the fonts absurdly are ignored.
TEST_F(DeviceMetrics, DamagedFileKeepsSaneValues) {
  std::string path = SourcePath("tests/ui/fixtures/DevMetricsDamaged.xml");
  EXPECT_EQ(ParseDevMetricsFile(Wide(path).c_str()), 1);
  std::vector<int> expected = kDefaults;
  expected[12] = 0;  // "abc" is a number 0, within range
  EXPECT_EQ(Table(), expected);
}

TEST_F(DeviceMetrics, StartUpReadsTheDataFile) {
  TempDir dir;
  ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
  RegisterBuiltInResources();
  // The built-in copy when the AppRes folder has none.
  InitDeviceMetrics();
  EXPECT_EQ(GetDeviceMetric(YDM_CXSCREEN), 480);
  EXPECT_EQ(GetDeviceMetric(YDM_TITLEBAR_HEIGHT), 44);
  // The AppRes folder's copy wins.
  dir.Write("AppRes/DevMetrics.xml", "<m><CxScreen>600</CxScreen></m>");
  InitDeviceMetrics();
  EXPECT_EQ(GetDeviceMetric(YDM_CXSCREEN), 600);
  EXPECT_EQ(GetDeviceMetric(YDM_TITLEBAR_HEIGHT), 0);
  // Without any copy the defaults stay.
  AppResRegisterTable(nullptr, 0);
  std::remove(dir.File("AppRes/DevMetrics.xml").c_str());
  InitDeviceMetrics();
  EXPECT_EQ(Table(), kDefaults);
  EXPECT_EQ(ParseDevMetricsFile(u"DevMetrics.xml"), 0);
}

}  // namespace
