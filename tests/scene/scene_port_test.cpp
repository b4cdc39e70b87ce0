// The scene engine on the library's port: pictures, texts, files, XML, the key-value store and
// the engine's adaptations (sizes, density, pause, scenes, context loss, shutdown) on real Mesa.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/ScenePort.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/platform/scene2d/GlContext.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"

namespace {

using namespace cocos2d;
using scene_test::PixelAt;
using scene_test::Rgba;
using testing_support::Wide;

// The hook is a plain function with no context argument, so the alerts go to a global list, which
// SetUp empties before each test.
std::vector<std::u16string> g_alerts;
void RecordAlert(const YWCHAR* message, const YWCHAR* title) {
  g_alerts.push_back(std::u16string(title) + u": " + message);
}

// A 5 x 3 PNG made by ImageMagick: red, lime, blue and yellow corners (top-left, top-right,
// bottom-left, bottom-right) on grey, with an alpha channel.
const Rgba kTopLeft{255, 0, 0, 255}, kTopRight{0, 255, 0, 255}, kBottomLeft{0, 0, 255, 255},
    kBottomRight{255, 255, 0, 255};

// Gives each test its own GL context, program folder and running scene, and checks that the count
// of live engine objects is zero before and after it.
class ScenePortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallScenePort()); }

  void SetUp() override {
    ASSERT_TRUE(gl->ok()) << gl->error();
    // Checked before anything is built, so an object left by an earlier test is not blamed on this
    // one.
    ASSERT_EQ(CCLiveObjectCount(), 0u);
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    plat::SetCaptionFamily("DejaVu Sans");
    SetDefaultDeviceMetrics();
    RegisterBuiltInResources();
    InitImages(nullptr);
    SetSceneAlertHook(&RecordAlert);
    g_alerts.clear();
    // Writing this empty file makes the AppRes folder, which must exist before convert puts its
    // picture there.
    dir.Write("AppRes/keep", "");
    ASSERT_TRUE(testing_support::RunOk({"convert",
                                        "-size",
                                        "5x3",
                                        "xc:rgb(128,128,128)",
                                        "-fill",
                                        "red",
                                        "-draw",
                                        "point 0,0",
                                        "-fill",
                                        "lime",
                                        "-draw",
                                        "point 4,0",
                                        "-fill",
                                        "blue",
                                        "-draw",
                                        "point 0,2",
                                        "-fill",
                                        "yellow",
                                        "-draw",
                                        "point 4,2",
                                        "PNG32:" + dir.File("AppRes/corners.png")}));
    // The view size and the ready flag come before the scene starts. The tick with no elapsed time
    // then makes the scene the running one, without moving any action forward.
    director()->initViewSize(480, 320);
    director()->setIsViewReady(true);
    scene = CCScene::node();
    director()->runWithScene(scene);
    director()->tick(0);
  }
  // The director goes first, while gl still holds a live context, and only then are the objects
  // counted. The settings put back afterwards are process-wide and would otherwise carry over into
  // the next test. A test may already have shut the director down, so this must also work a second
  // time.
  void TearDown() override {
    CCDirector::shutdown();
    EXPECT_EQ(CCLiveObjectCount(), 0u) << "engine objects left after shutdown";
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    CCFileUtils::setIsPopupNotify(true);
    SetSceneAlertHook(nullptr);
    ShutdownImages();
    ShutdownGraphics();
    FreeCanvasStatePool();
    plat::SetCaptionFamily(nullptr);
  }
  // Asks for the director each time instead of keeping a pointer, because shutdown destroys it.
  static CCDirector* director() { return CCDirector::sharedDirector(); }
  // Draws the scene once with no time passing, then reads the pixels back from the current
  // context.
  std::vector<uint8_t> frame() {
    director()->tick(0);
    return gl->readFrame();
  }
  Rgba at(const std::vector<uint8_t>& f, int x, int y) { return PixelAt(f, gl->width(), gl->height(), x, y); }
  // Puts the sprite's lower left corner on the given point. With the usual centre anchor, a 5 x 3
  // picture at 10,10 would start at 7.5,8.5 and its pixels would not fall on whole screen pixels.
  CCSprite* place(CCSprite* sprite, float x, float y) {
    EXPECT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({x, y});
    scene->addChild(sprite);
    return sprite;
  }

  testing_support::TempDir dir;
  // Made with the fixture object, so the context exists before SetUp runs. Members are destroyed
  // in reverse order, so it also outlives TearDown.
  std::unique_ptr<scene_test::GlContext> gl = std::make_unique<scene_test::GlContext>();
  CCScene* scene = nullptr;
};

TEST_F(ScenePortTest, CornersDrawnOneToOneReadBackUnflippedIn8888And4444) {
  for (CCTexture2DPixelFormat format : {kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_RGBA4444}) {
    CCTexture2D::setDefaultAlphaPixelFormat(format);
    // Without this the second pass would get the texture cached by the first, still in the old
    // pixel format.
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    scene->removeAllChildrenWithCleanup(true);
    CCSprite* s = place(CCSprite::spriteWithFile("corners.png"), 10, 10);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture()->getPixelFormat(), format);
    EXPECT_EQ(s->getContentSize(), CCSize(5, 3));
    std::vector<uint8_t> f = frame();
    // The picture covers x 10 to 14 and y 10 to 12 with y upward, so its top row is read at y 12.
    // The corner colours use only 0 and 255, which four bits a channel hold exactly.
    EXPECT_EQ(at(f, 10, 12), kTopLeft) << format;
    EXPECT_EQ(at(f, 14, 12), kTopRight) << format;
    EXPECT_EQ(at(f, 10, 10), kBottomLeft) << format;
    EXPECT_EQ(at(f, 14, 10), kBottomRight) << format;
    // Grey 128 keeps only its upper four bits in 4444: 128 / 16 = 8, which widens back to 8 * 17 =
    // 136.
    EXPECT_EQ(at(f, 12, 11).r, format == kCCTexture2DPixelFormat_RGBA8888 ? 128 : 136) << format;
  }
}

TEST_F(ScenePortTest, TheAdaptationsTable) {
  // Density and sizes of a 100 x 60 texture; a rectangle in points to pixels.
  std::vector<uint8_t> px(128 * 64 * 4, 255);
  CCTexture2D* t = new CCTexture2D();
  // The picture fills 100 x 60 of a 128 x 64 texture. Sizes in points come from the picture, so
  // density 2 gives 50 x 30.
  ASSERT_TRUE(t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 128, 64, {100, 60}));
  t->setDensityScale(2);
  EXPECT_EQ(t->getContentSize(), CCSize(50, 30));
  t->setDensityScale(1.5f);
  EXPECT_EQ(t->rectPointsToPixels({10, 20, 30, 40}), CCRect(15, 30, 45, 60));
  // At 320 dpi (factor 2.0) an HD picture's whole size in points still addresses all its pixels.
  director()->setContentScaleFactor(2);
  t->setDensityScale(2);
  // The density alone does the conversion, 50 * 2 = 100. Applying the director's factor as well
  // would give 200 x 120, past the picture's edge.
  EXPECT_EQ(t->rectPointsToPixels({0, 0, 50, 30}), CCRect(0, 0, 100, 60));
  director()->setContentScaleFactor(1);
  t->release();

  // The density of each kind of picture.
  const struct {
    int kind;
    float density;
  } kinds[] = {{0, 1}, {1, 1}, {2, 1.5f}, {3, 2}, {9, 1.25f}};
  // A factor found in no other row shows that kind 9 takes its density from the director, while
  // kinds 0 to 3 have fixed ones.
  director()->setContentScaleFactor(1.25f);
  // The stub is a lambda without captures, as a plain function pointer needs, so what it hands out
  // must have static storage.
  static int s_kind;
  static std::vector<uint8_t> s_pixels(4 * 4 * 4, 200);
  // port keeps the real backend for putting back later; stub differs from it only in how it loads
  // an image file.
  CCPortBackend port = CCGetPortBackend(), stub = port;
  stub.loadImageFile = [](const char*, CCPortImage* out) {
    *out = CCPortImage{4, 4, 32, s_pixels.data(), s_kind, false, nullptr};
    return true;
  };
  CCSetPortBackend(&stub);
  for (const auto& k : kinds) {
    s_kind = k.kind;
    CCImage* image = new CCImage();
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(image->initWithImageFile("any.png"));
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_FLOAT_EQ(texture->getDensityScale(), k.density) << k.kind;
    image->release();
    texture->release();
  }
  // The backend is installed once for the whole suite, so the tests that follow need the real one
  // back.
  CCSetPortBackend(&port);
  director()->setContentScaleFactor(1);

  // runWithScene with the running scene pushes nothing; pausing twice keeps the first interval.
  director()->runWithScene(scene);
  director()->tick(0);
  EXPECT_EQ(director()->getRunningScene(), scene);
  // Pushing the scene again would have added a third reference.
  EXPECT_EQ(scene->retainCount(), 2u);  // the stack's and the running reference
  director()->setAnimationInterval(1.0 / 60);
  director()->pause();
  // While paused the interval is 0.25. If the second call saved that as the interval to return to,
  // resume would leave the director at four ticks a second instead of 60.
  director()->pause();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
  director()->resume();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  // Resuming starts from a zero step, so the time spent paused does not reach the actions as one
  // big jump.
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
}

TEST_F(ScenePortTest, TexturesFromAFileDataAndATextComeBackInANewContext) {
  place(CCSprite::spriteWithFile("corners.png"), 10, 10);
  const uint8_t data[2 * 2 * 4] = {255, 0, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 40, 80, 120, 255};
  CCTexture2D* fromData = new CCTexture2D();
  ASSERT_TRUE(fromData->initWithData(data, kCCTexture2DPixelFormat_RGBA8888, 2, 2, {2, 2}));
  place(CCSprite::spriteWithTexture(fromData), 30, 10)->setScale(8);
  // The sprite holds its own reference, so fromData stays valid for the checks further down.
  fromData->release();
  CCLabelTTF* label = CCLabelTTF::labelWithString("Again", "Arial", 24);
  ASSERT_NE(label, nullptr);
  place(label, 60, 60);
  CCSize labelSize = label->getContentSize();
  std::vector<uint8_t> before = frame();

  // The context goes: the host clears the flag, detaches and invalidates; then a new context.
  director()->setIsViewReady(false);
  director()->detachView();
  CCTextureCache::sharedTextureCache()->invalidateAllTextures();
  // The old names mean nothing in the next context, where the same number could belong to another
  // texture, so they must be zero before it is made.
  EXPECT_EQ(fromData->getName(), 0u);
  EXPECT_EQ(label->getTexture()->getName(), 0u);
  // Assigning the new context directly would build it before destroying the old one; the reset
  // makes sure the old one is gone first.
  gl.reset();
  gl = std::make_unique<scene_test::GlContext>();
  ASSERT_TRUE(gl->ok()) << gl->error();
  director()->initViewSize(480, 320);
  director()->setIsViewReady(true);
  // Needs the new context to be current. Each texture is made again from its own source: the file,
  // the pixel data given earlier, or the text.
  CCTextureCache::sharedTextureCache()->reloadAllTextures();
  EXPECT_NE(fromData->getName(), 0u);
  EXPECT_EQ(label->getContentSize(), labelSize);
  EXPECT_EQ(fromData->getContentSize(), CCSize(2, 2));
  std::vector<uint8_t> after = frame();
  size_t off = 0;
  // Counts the bytes that differ by more than 4, which leaves room for small rounding differences
  // between the two drawings.
  for (size_t i = 0; i < before.size(); ++i) off += std::abs(int(before[i]) - int(after[i])) > 4;
  EXPECT_EQ(off, 0u);
  EXPECT_EQ(at(after, 10, 12), kTopLeft);
  // Scaled by 8, the 2 x 2 picture covers x 30 to 45 and y 10 to 25, so this point lies in its top
  // left texel, the first one in data.
  EXPECT_EQ(at(after, 31, 25), (Rgba{255, 0, 255, 255}));
}

TEST_F(ScenePortTest, SavingWritesPngAndJpegByTheExtensionUnderTheProgramFolder) {
  CCImage* image = new CCImage();
  ASSERT_TRUE(image->initWithImageFile("corners.png"));
  EXPECT_EQ(image->getDensityKind(), 1);
  EXPECT_TRUE(image->saveToFile("shot.PNG"));
  testing_support::ProgramResult id =
      testing_support::RunProgram({"identify", "-format", "%m %w %h", dir.File("shot.PNG")});
  EXPECT_EQ(id.out, "PNG 5 3");
  EXPECT_TRUE(image->saveToFile("shot.jpg"));
  id = testing_support::RunProgram({"identify", "-format", "%m %w %h", dir.File("shot.jpg")});
  EXPECT_EQ(id.out, "JPEG 5 3");
  // In turn: an unsupported extension, none at all, a last extension that is not a picture's, an
  // absolute path, and two paths that climb out of the program folder, the second by way of a
  // subfolder.
  for (const char* refused : {"shot.bmp", "shot", "shot.png.txt", "/tmp/shot.png", "../shot.png", "a/../../shot.png"})
    EXPECT_FALSE(image->saveToFile(refused)) << refused;

  // The data forms: PNG bytes decoded, raw RGBA refused when short or overflowing.
  std::string png = testing_support::ReadFileBytes(dir.File("shot.PNG"));
  EXPECT_TRUE(image->initWithImageData(png.data(), static_cast<int>(png.size()), CCImage::kFmtPng, 0, 0));
  EXPECT_EQ(image->getWidth(), 5u);
  // Ten bytes hold the 8-byte PNG signature and little more, so decoding must fail.
  EXPECT_FALSE(image->initWithImageData(png.data(), 10, CCImage::kFmtPng, 0, 0));
  const uint8_t raw[8] = {};
  // 1 x 3 pixels of four bytes need 12 bytes and only 8 are given.
  EXPECT_FALSE(image->initWithImageData(raw, 8, CCImage::kFmtRawData, 1, 3));
  // Each side is 2^30, so the size in bytes is 2^62. In 32 bits that wraps to 0, and a length
  // check done there would let it through.
  EXPECT_FALSE(image->initWithImageData(raw, 8, CCImage::kFmtRawData, 0x40000000, 0x40000000));
  image->release();
}

TEST_F(ScenePortTest, TextsFitTheirMeasuredSizeAndASpaceIsClear) {
  // 24 * 101.6 / 160 is 15.24, the GetFont size whose measurements match the engine's size 24
  // under the default metrics.
  CYFont* font = GetFont(24 * 101.6f / 160, 0, 0, 0);
  ASSERT_NE(font, nullptr);
  YSize measured{};
  font->MeasureText(&measured, u"Tinkla", 6);
  CCImage* image = new CCImage();
  ASSERT_TRUE(image->initWithString("Tinkla", 0, 0, CCImage::kAlignCenter, "Arial", 24));
  EXPECT_EQ(image->getWidth(), static_cast<unsigned>(measured.cx));
  EXPECT_EQ(image->getHeight(), static_cast<unsigned>(measured.cy));
  EXPECT_EQ(image->getDensityKind(), 9);
  font->MeasureText(&measured, u" ", 1);
  ASSERT_TRUE(image->initWithString(" ", 0, 0, CCImage::kAlignCenter, "Arial", 24));
  EXPECT_EQ(image->getWidth(), static_cast<unsigned>(measured.cx));
  size_t bytes = image->getRowBytes() * image->getHeight();
  // Every byte must be zero, alpha included, so a space draws nothing but still takes up its
  // measured width.
  EXPECT_EQ(std::count(image->getData(), image->getData() + bytes, 0), static_cast<ptrdiff_t>(bytes));
  image->release();
}

TEST_F(ScenePortTest, FilesPathsAlertsAndTheKeyValueStore) {
  // The name replaces everything after the last slash of either kind, and the folder before it is
  // kept as written.
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "fonts/a.fnt"), "fonts/b.png");
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "a.fnt"), "b.png");
  EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "skin\\a.fnt"), "skin\\b.png");
  // A path this long must come back whole, not cut to the length of a fixed buffer.
  std::string longPath(600, 'x');
  EXPECT_EQ(CCFileUtils::fullPathFromRelativePath(longPath.c_str()), longPath);

  // Starts at a value other than 0, so the check shows that a failed read sets the size itself.
  unsigned long size = 7;
  EXPECT_EQ(CCFileUtils::getFileData("nowhere.plist", "rb", &size), nullptr);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(g_alerts.size(), 1u);
  EXPECT_EQ(g_alerts[0], u"Notification: Get data from file(nowhere.plist) failed!");
  // A missing picture gives null without an alert, which is why the count below is 2 and not 3.
  EXPECT_EQ(CCSprite::spriteWithFile("nowhere.png"), nullptr);
  EXPECT_EQ(CCLabelBMFont::labelWithString("1", "nowhere.fnt"), nullptr);
  ASSERT_EQ(g_alerts.size(), 2u);
  EXPECT_EQ(g_alerts[1], u"Notification: Get data from file(nowhere.fnt) failed!");
  // The bytes are a valid PNG, so the refusal comes from the ".PVR" in the name, in capitals here,
  // and not from the content.
  dir.Write("AppRes/corners.PVR.png", testing_support::ReadFileBytes(dir.File("AppRes/corners.png")));
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("corners.PVR.png"), nullptr);

  dir.Write("UserDefault.ini", "[UserDefault]\nlevel=7\nsound=true\n");
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  EXPECT_EQ(store->getIntegerForKey("level", 3), 7);
  EXPECT_EQ(store->getIntegerForKey("never", 42), 42);
  EXPECT_TRUE(store->getBoolForKey("sound", false));
  store->setDoubleForKey("speed", 1.5);
  // Numbers are kept as text, a double with six decimals, and the float getter reads that text
  // back.
  EXPECT_EQ(store->getStringForKey("speed"), "1.500000");
  EXPECT_FLOAT_EQ(store->getFloatForKey("speed"), 1.5f);
}

TEST_F(ScenePortTest, PlistAndBitmapFontFromAppResAndFromTheResources) {
  // From the built-in resources: the skin's own files.
  CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
  frames->addSpriteFramesWithFile("skins/Tiles/tiles.plist");
  ASSERT_NE(frames->spriteFrameByName("good.png"), nullptr);
  EXPECT_EQ(frames->spriteFrameByName("good.png")->getRect(), CCRect(125, 2, 86, 28));
  CCLabelBMFont* score = CCLabelBMFont::labelWithString("120", "skins/SheetStyle/score.fnt");
  ASSERT_NE(score, nullptr);
  EXPECT_GT(score->getContentSize().width, 0);

  // From the AppRes folder: copies under names of their own.
  dir.Write("AppRes/mine/list.plist",
            testing_support::ReadFileBytes(testing_support::SourcePath("res/skins/Tiles/tiles.plist")));
  dir.Write("AppRes/mine/tiles.png",
            testing_support::ReadFileBytes(testing_support::SourcePath("res/skins/Tiles/tiles.png")));
  dir.Write("AppRes/mine/score.fnt",
            testing_support::ReadFileBytes(testing_support::SourcePath("res/skins/SheetStyle/score.fnt")));
  dir.Write("AppRes/mine/score.png",
            testing_support::ReadFileBytes(testing_support::SourcePath("res/skins/SheetStyle/score.png")));
  // Both lists hold the same frame names. Without this the lookup below could find a frame of the
  // built-in list and pass even if the copy had not loaded.
  frames->removeSpriteFrames();
  frames->addSpriteFramesWithFile("mine/list.plist");
  ASSERT_NE(frames->spriteFrameByName("miss.png"), nullptr);
  // The texture's key shows that the picture was looked for in the list's own folder, mine/.
  EXPECT_EQ(frames->spriteFrameByName("miss.png")->getTexture(),
            CCTextureCache::sharedTextureCache()->textureForKey("mine/tiles.png"));
  EXPECT_NE(CCLabelBMFont::labelWithString("120", "mine/score.fnt"), nullptr);
  EXPECT_TRUE(g_alerts.empty());
}

TEST_F(ScenePortTest, PurgeAndShutdownFreeEveryEngineObject) {
  place(CCSprite::spriteWithFile("corners.png"), 0, 0)
      ->runAction(CCRepeatForever::actionWithAction(CCScaleTo::actionWithDuration(1, 2)));
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("skins/Tiles/tiles.plist");
  scene->addChild(CCLabelBMFont::labelWithString("77", "skins/SheetStyle/score.fnt"));
  scene->addChild(CCLabelTTF::labelWithString("purge", "Arial", 12));
  CCUserDefault::sharedUserDefault()->setIntegerForKey("a", 1);
  director()->tick(0.1f);
  EXPECT_GT(CCLiveObjectCount(), 5u);
  director()->purge();
  EXPECT_EQ(CCLiveObjectCount(), 1u);  // the director itself
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  CCDirector::shutdown();
  EXPECT_EQ(CCLiveObjectCount(), 0u);
  // The 1 set above is gone with the old store, so the new one answers with the default 5.
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("a", 5), 5);  // the store ended
}

}  // namespace
