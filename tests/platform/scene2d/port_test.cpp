/*
 * Runs the scene library against a test backend and a GL context, and judges it by the pixels it
 * draws and the messages it raises. The fixture serves files from the resource folders, starts a
 * scene and gives the tests a frame to read back. Sprite tests compare that frame with a sheet
 * decoded separately, and the label test compares it with a stored image. The remaining tests
 * cover unusable frame lists, missing files and the XML parser's callbacks. The frame cache and
 * the popup setting are shared by the whole process, so tests that change them have to put them
 * back or rely on TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/scene2d/cocos2d.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/platform/scene2d/GlContext.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/platform/scene2d/SceneTestSupport.h"
#include "tests/platform/scene2d/TestPortBackend.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::PixelAt;
using scene_test::Rgba;

class PortTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test draws without a
    // context.
    ASSERT_TRUE(gl.ok()) << gl.error();
    SceneTest::SetUp();
    port.roots = {testing_support::SourcePath("res/skins/Tiles"), testing_support::SourcePath("res/skins/SheetStyle"),
                  testing_support::SourcePath("tests/platform/scene2d/port")};
    scene_test::InstallTestPort(&port);
    director()->setIsViewReady(true);
    scene = runScene();
  }
  void TearDown() override {
    // The scene goes first, while the backend is still installed, so that its pictures are
    // released before they are counted. The backend pointer is cleared last because port is a
    // member and dies with the fixture.
    SceneTest::TearDown();
    EXPECT_EQ(port.livePictures, 0);
    CCSetPortBackend(nullptr);
    CCFileUtils::setIsPopupNotify(true);
  }

  scene_test::GlContext gl;
  scene_test::TestPort port;
  CCScene* scene = nullptr;
};

TEST_F(PortTest, FrameCacheReadsTheSkinsListByNameAndPurges) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile("tiles.plist");
  CCSpriteFrame* great = cache->spriteFrameByName("great.png");
  ASSERT_NE(great, nullptr);
  EXPECT_EQ(great->getRect(), CCRect(2, 2, 121, 28));
  EXPECT_EQ(cache->spriteFrameByName("marker.png")->getRect(), CCRect(354, 2, 12, 12));
  // The list's texture is shared through the texture cache under the image's name, not the list's.
  EXPECT_EQ(great->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("tiles.png"));
  EXPECT_EQ(great->getTexture()->getContentSize(), CCSize(512, 32));
  EXPECT_EQ(cache->spriteFrameByName("nothing.png"), nullptr);

  // A frame drawn 1:1 shows the sheet's texels of its rectangle (the sheet decoded on its own).
  CCSprite* sprite = CCSprite::spriteWithSpriteFrame(cache->spriteFrameByName("marker.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), CCSize(12, 12));
  // With the anchor at the bottom-left corner and a whole-number position, sprite pixels fall
  // exactly on frame pixels.
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition({100, 100});
  scene->addChild(sprite);
  // A zero tick draws the scene without advancing time.
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  std::vector<uint8_t> sheet;
  ASSERT_TRUE(scene_test::PortReadFile("tiles.png", &sheet));
  plat::Surface s;
  ASSERT_TRUE(plat::DecodeImage(sheet.data(), sheet.size(), &s));
  for (int y : {3, 6, 9})
    for (int x : {2, 6, 10}) {
      // The sheet counts rows from the top and the frame from the bottom, hence 11 - y for a
      // sprite 12 high. For x = 2, y = 3 the texel is column 356, row 5 of the sheet, and the
      // pixel is (102, 108).
      const uint8_t* texel = s.Row(2 + y) + (354 + x) * 4;  // premultiplied BGRA, top row 0
      Rgba got = PixelAt(f, gl.width(), gl.height(), 100 + x, 100 + 11 - y);
      EXPECT_NEAR(got.r, texel[2], 2) << x << "," << y;
      EXPECT_NEAR(got.g, texel[1], 2) << x << "," << y;
      EXPECT_NEAR(got.b, texel[0], 2) << x << "," << y;
    }

  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("great.png"), nullptr);
}

TEST_F(PortTest, AnimationOfListFramesShowsItsThirdFrame) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile("tiles.plist");
  CCAnimation* animation = CCAnimation::animation();
  for (const char* name : {"great.png", "good.png", "bad.png", "miss.png"})
    animation->addFrame(cache->spriteFrameByName(name));
  ASSERT_EQ(animation->getFrames()->count(), 4u);
  animation->setDelay(0.25f);
  CCSprite* sprite = CCSprite::spriteWithSpriteFrame(cache->spriteFrameByName("great.png"));
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition({20, 20});
  scene->addChild(sprite);
  sprite->runAction(CCAnimate::actionWithAnimation(animation, false));
  // The first step just starts the action and the next two advance it: 2 x 0.25 = 0.5 s. At 0.25 s
  // a frame that is index 2, "bad.png".
  step(3, 0.25f);  // 0.5 s in: the third frame
  EXPECT_EQ(sprite->getTextureRect(), CCRect(213, 2, 64, 28));
  EXPECT_EQ(sprite->getContentSize(), CCSize(64, 28));
  std::vector<uint8_t> f = gl.readFrame();
  std::vector<uint8_t> sheet;
  ASSERT_TRUE(scene_test::PortReadFile("tiles.png", &sheet));
  plat::Surface s;
  ASSERT_TRUE(plat::DecodeImage(sheet.data(), sheet.size(), &s));
  // Transparent texels could match an empty background, so the probes that land on visible ones
  // are counted. The grid has 10 rows of 13 probes.
  int checked = 0;
  for (int y = 0; y < 28; y += 3)
    for (int x = 0; x < 64; x += 5) {
      const uint8_t* texel = s.Row(2 + y) + (213 + x) * 4;
      Rgba got = PixelAt(f, gl.width(), gl.height(), 20 + x, 20 + 27 - y);
      EXPECT_NEAR(got.r, texel[2], 2) << x << "," << y;
      EXPECT_NEAR(got.g, texel[1], 2) << x << "," << y;
      checked += texel[3] > 0;
    }
  EXPECT_GT(checked, 10);  // the frame is not empty where it was probed
}

TEST_F(PortTest, FrameListsThatCannotBeUsedAddNothing) {
  const struct {
    const char* file;
    int frames;  // frames "a" and "b" found
  } cases[] = {
      {"missing.plist", 0},   {"notxml.plist", 0},
      {"arrayroot.plist", 0}, {"mixed.plist", 1},  // "b" is rotated and "c" has a broken rectangle: only "a"
      {"format0.plist", 2},
  };
  // With notices off, a list that fails to load must add no message, which the check after the
  // loop confirms.
  CCFileUtils::setIsPopupNotify(false);
  for (const auto& c : cases) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(c.file, "tiles.png");
    // Each comparison adds 0 or 1, so found runs from 0 to 2.
    int found = (cache->spriteFrameByName("a") != nullptr) + (cache->spriteFrameByName("b") != nullptr);
    EXPECT_EQ(found, c.frames) << c.file;
    EXPECT_EQ(cache->spriteFrameByName("c"), nullptr) << c.file;
    if (std::strcmp(c.file, "format0.plist") == 0) {
      EXPECT_EQ(cache->spriteFrameByName("b")->getRect(), CCRect(4, 5, 6, 7));
    }
    // The cache is shared, so without this the frames of one case would be found again in the
    // next.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  }
  EXPECT_TRUE(port.messages.empty());
  CCFileUtils::setIsPopupNotify(true);
  // Starts at a nonzero value so that the check proves the failed read wrote 0.
  unsigned long size = 1;
  EXPECT_EQ(CCFileUtils::getFileData("missing.plist", "rb", &size), nullptr);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0], "Notification: Get data from file(missing.plist) failed!");
}

TEST_F(PortTest, TextAndBitmapFontLabelsMatchTheGolden) {
  plat::FontSpec spec;
  spec.family = port.fontFamily;
  std::unique_ptr<plat::Font> font = plat::Font::Create(spec);
  ASSERT_NE(font, nullptr);
  // The golden image depends on the exact glyph shapes, so the test stops if the family resolves
  // to another font file.
  ASSERT_EQ(font->FilePath(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

  CCLabelTTF* text = CCLabelTTF::labelWithString("Tinkla plays 123", "Arial", 24);
  ASSERT_NE(text, nullptr);
  text->setPosition({240, 240});
  text->setColor(ccc3(255, 220, 120));
  scene->addChild(text);
  CCLabelTTF* boxed = CCLabelTTF::labelWithString("left", CCSize(200, 40), CCImage::kAlignLeft, "Arial", 18);
  ASSERT_NE(boxed, nullptr);
  // The box keeps its requested size however short the text is. Centred on (240, 180), it covers x
  // 140..340 and y 160..200, the ranges probed below.
  EXPECT_EQ(boxed->getContentSize(), CCSize(200, 40));
  boxed->setPosition({240, 180});
  scene->addChild(boxed);
  CCLabelBMFont* score = CCLabelBMFont::labelWithString("9876543210", "score.fnt");
  ASSERT_NE(score, nullptr);
  score->setPosition({240, 100});
  scene->addChild(score);
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  // The boxed text starts at the box's left edge (x 140) and nothing lies left of it; the tinted
  // text's brightest pixel is the tint.
  auto inked = [&](int x0, int x1, int y0, int y1) {
    // Returns the highest green value in a rectangle whose upper bounds are excluded; 0 means
    // nothing was drawn there.
    int best = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) best = std::max(best, int(PixelAt(f, gl.width(), gl.height(), x, y).g));
    return best;
  };
  EXPECT_EQ(inked(100, 140, 160, 200), 0);
  EXPECT_GT(inked(140, 146, 160, 200), 200);
  // A pixel fully covered by a glyph shows the tint unmixed, while edge pixels are darker. Taking
  // the greenest pixel therefore finds the tint without knowing where a stroke lies.
  Rgba brightest{};
  for (int y = 228; y < 252; ++y)
    for (int x = 140; x < 340; ++x) {
      Rgba p = PixelAt(f, gl.width(), gl.height(), x, y);
      if (p.g > brightest.g) brightest = p;
    }
  EXPECT_EQ(brightest, (Rgba{255, 220, 120, 255}));
  // This is also the check on how the score label looks; above, it was tested just for having been
  // created.
  EXPECT_TRUE(scene_test::MatchesGolden("labels", f, gl.width(), gl.height()));
}

TEST_F(PortTest, SaxParserHandsEveryElementToItsDelegate) {
  struct Recorder : CCSAXDelegator {
    std::string log;
    void* context = nullptr;
    void startElement(void* ctx, const char* name, const char** atts) override {
      context = ctx;
      log += std::string("<") + name;
      // Attributes come as alternating names and values ended by a null pointer, so the loop moves
      // by two. A null array is accepted as well.
      for (const char** a = atts; a != nullptr && *a != nullptr; a += 2) log += std::string(" ") + a[0] + "=" + a[1];
      log += ">";
    }
    void endElement(void*, const char* name) override { log += std::string("</") + name + ">"; }
    // The text is taken by its length, with no reliance on a terminator. Appending also gives the
    // same log if the text arrives in several pieces.
    void textHandler(void*, const char* s, int len) override { log += std::string(s, len); }
  } recorder;
  CCSAXParser parser;
  ASSERT_TRUE(parser.init("UTF-8"));
  parser.setDelegator(&recorder);
  ASSERT_TRUE(parser.parse("attrs.xml"));
  EXPECT_EQ(recorder.log, "<a x=1 y=two><b>text</b></a>");
  EXPECT_EQ(recorder.context, &parser);
  CCFileUtils::setIsPopupNotify(false);
  EXPECT_FALSE(parser.parse("missing.xml"));
}

}  // namespace
