// The scene container on the headless window backend with real Mesa: the engine attached to the
// container's surface, a test scene read back from the window's frame, the touch table, the Back
// key and the purge of the engine's scenes.
#include <GLES/gl.h>

#include <array>
#include <cstdlib>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/CYCocosContainer.h"
#include "scene/ScenePort.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/scene/CocosTestScene.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/ImageCache.h"

namespace {

using namespace cocos2d;
using testing_support::Wide;

// Filled by LogTouches::log in the order the phases arrive. SetUp empties it, and the touch table
// empties it again before sending a case's events, so a case is compared with its own lines alone.
std::vector<std::string> g_touches;

// Claims every touch and logs each phase with the point in engine coordinates.
struct LogTouches : CCTouchDelegate {
  // The view point has its origin at the top left and convertToGL turns it upside down: in a
  // container 320 points high, a touch at y 50 is logged as 270. The casts cut off fractions
  // instead of rounding them.
  void log(const char* phase, CCTouch* t) {
    CCPoint p = CCDirector::sharedDirector()->convertToGL(t->locationInView());
    g_touches.push_back(std::string(phase) + " " + std::to_string(t->id()) + " " +
                        std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  // A targeted delegate gets the later phases of a touch only if it claims the touch here. With
  // false, the log would stop at the "began" line.
  bool ccTouchBegan(CCTouch* t, CCEvent*) override {
    log("began", t);
    return true;
  }
  void ccTouchMoved(CCTouch* t, CCEvent*) override { log("moved", t); }
  void ccTouchEnded(CCTouch* t, CCEvent*) override { log("ended", t); }
  void ccTouchCancelled(CCTouch* t, CCEvent*) override { log("cancelled", t); }
};

struct BackTaker : CCKeypadDelegate {
  int backs = 0;
  void keyBackClicked() override { ++backs; }
};

// Activations of a menu item.
struct ItemTarget : CCObject {
  int hits = 0;
  void onItem(CCObject*) { ++hits; }
};

class CocosContainerTest : public wndtest::WndTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallScenePort()); }

  void SetUp() override {
    WndTest::SetUp();
    // Checked before anything is built, so that objects left by an earlier test are reported here
    // and not counted against this one.
    ASSERT_EQ(CCLiveObjectCount(), 0u);
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    RegisterBuiltInResources();
    InitImages(nullptr);
    // The empty file is there for the sake of its folder: RunTestScene hands the AppRes path to
    // the scene builder.
    dir.Write("AppRes/keep", "");
    g_touches.clear();
  }
  void TearDown() override {
    if (container) container->Destroy();
    // Counted after Destroy, so whatever the container and its director still hold at this point
    // shows up as a failure of the test that left it.
    EXPECT_EQ(CCLiveObjectCount(), 0u) << "engine objects left after the container went";
    ShutdownImages();
    WndTest::TearDown();
  }
  // A shown container at `r` in an active view, with its surface ready.
  CYCocosContainer* MakeContainer(YRect r) {
    container = CreateCocosContainer();
    // The ASSERT macros return without a value and so cannot stand in a function that returns a
    // pointer; that is why this helper uses EXPECT.
    EXPECT_NE(container, nullptr);
    // A container counted this way is ended with Destroy, as in TearDown. The bare one in the Back
    // test never gets this call and is ended with delete.
    container->EnableRefCount();
    EXPECT_EQ(container->Create(0, 1, nullptr, YWF_STATIC_CONTROL), 1);
    container->Show(1);
    container->Move(&r);
    pump.RunUntilIdle();
    return container;
  }
  // The container's part of the window's frame as top-down RGBA.
  std::vector<uint8_t> ContainerPixels(const YRect& r) {
    std::vector<uint8_t> out;
    // Right and bottom are exclusive, so {100, 60, 340, 220} gives 240 x 160 pixels, or 153600
    // bytes, the size the golden comparison is told.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = Pixel(x, y);
        // Pixel packs a colour as 0xAARRGGBB and the golden wants the bytes in the order R, G, B,
        // A: 0xFF008080 becomes 00, 80, 80, FF.
        out.insert(out.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                               static_cast<uint8_t>(p >> 24)});
      }
    }
    return out;
  }
  // Hands the scene to the director without entering it; a test that needs it running must let a
  // paint or a timer frame happen first. A failed ASSERT in here leaves this helper and not the
  // test that called it.
  void RunTestScene() {
    CCScene* scene = scene_test::MakeContainerTestScene(dir.File("AppRes"));
    ASSERT_NE(scene, nullptr);
    container->GetDirector()->runWithScene(scene);
  }

  testing_support::TempDir dir;
  // Non-null means that TearDown still has to destroy it. A test that destroys the container
  // itself must set this back to null, or it would be destroyed twice.
  CYCocosContainer* container = nullptr;
};

TEST_F(CocosContainerTest, SurfaceReadyAttachesTheEngine) {
  // The content scale is half this metric: 4 gives 2.0, so the 200 x 100 pixel surface measures
  // 100 x 50 points. Both metrics are set before the container is made because the director is
  // expected to carry them from the moment it is attached.
  SetDeviceMetric(8, 4);  // 320 dpi
  SetDeviceMetric(5, 1);
  MakeContainer({0, 0, 200, 100});
  CCDirector* d = container->GetDirector();
  ASSERT_EQ(d, CCDirector::sharedDirector());
  EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 2.0f);
  EXPECT_EQ(d->getDeviceOrientation(), 1);
  EXPECT_EQ(d->getWinSizeInPixels(), CCSize(200, 100));
  EXPECT_EQ(d->getWinSize(), CCSize(100, 50));
  EXPECT_TRUE(d->getIsViewReady());
  YRect r{0, 0, 300, 120};
  // The pump does not run between this call and the check, so the new size has to reach the
  // director within Move itself.
  container->Move(&r);
  EXPECT_EQ(d->getWinSizeInPixels(), CCSize(300, 120));
}

TEST_F(CocosContainerTest, StartAndStopResumeAndPauseTheDirector) {
  MakeContainer({0, 0, 100, 100});
  CCDirector* d = container->GetDirector();
  RunTestScene();
  container->OnActivate(0);
  EXPECT_FALSE(d->isPaused());
  // 60 ms holds four 15 ms frames. The check below is a lower bound because the counter may
  // already have moved before this point.
  pump.RunFor(60);
  const unsigned frames = d->getFrameCount();
  EXPECT_GE(frames, 4u);  // one engine step per 15 ms frame
  container->OnDeactivate(1);
  EXPECT_TRUE(d->isPaused());
  pump.RunFor(60);
  // Exact equality: a single step taken while paused would fail it.
  EXPECT_EQ(d->getFrameCount(), frames);
  container->OnActivate(1);
  EXPECT_FALSE(d->isPaused());
}

TEST_F(CocosContainerTest, TestSceneReadBackInsideTheContainerMatchesItsGolden) {
  const YRect r{100, 60, 340, 220};  // 240 x 160
  MakeContainer(r);
  RunTestScene();
  container->Invalidate(nullptr);
  pump.RunUntilIdle();  // the paint enters the scene
  container->Invalidate(nullptr);
  pump.RunUntilIdle();
  EXPECT_TRUE(scene_test::MatchesGolden("cocos_container_scene", ContainerPixels(r), 240, 160));
  // These probes sit just outside the rectangle. As right is exclusive, x = 340 is the first
  // column that no longer belongs to the container, and x = 99 is the last one before it.
  EXPECT_EQ(Pixel(99, 60), 0xFFFFFFFFu);  // the main window around it stays white
  EXPECT_EQ(Pixel(340, 219), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(100, 221), 0xFFFFFFFFu);
}

TEST_F(CocosContainerTest, TouchTable) {
  struct Case {
    const char* name;
    // Half of it is the scale: 2 means one pixel per point, 4 means two.
    int density;                             // metric 8
    std::vector<std::array<int, 4>> events;  // code, x, y, pointer
    std::vector<std::string> log;
  };
  // The rows fix what the codes do: 33 and 36 begin a touch, 34 moves it, 35 ends it and 37
  // cancels it. Logged points are scaled first and then flipped: at density 4, pixel (100, 50) is
  // point (50, 25) in a view 160 points high, hence 50,135. Pointer 7 is taken, while 8 and -1 are
  // dropped.
  const std::vector<Case> cases = {
      {"press, move, release at scale 1",
       2,
       {{33, 100, 50, 0}, {34, 110, 60, 0}, {35, 110, 60, 0}},
       {"began 0 100,270", "moved 0 110,260", "ended 0 110,260"}},
      {"press at scale 2 is halved", 4, {{33, 100, 50, 1}, {37, 100, 50, 1}}, {"began 1 50,135", "cancelled 1 50,135"}},
      {"double click begins", 2, {{36, 10, 20, 7}, {35, 10, 20, 7}}, {"began 7 10,300", "ended 7 10,300"}},
      {"index 8 and other codes ignored", 2, {{33, 10, 20, 8}, {40, 10, 20, 0}, {33, 1, 1, -1}}, {}},
      {"a move before any press reaches no receiver", 2, {{34, 30, 40, 2}}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetDeviceMetric(8, k.density);
    MakeContainer({0, 0, 480, 320});
    LogTouches receiver;
    CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(&receiver, 0, true);
    g_touches.clear();
    for (const auto& e : k.events) container->OnTouch(e[0], e[1], e[2], e[3]);
    EXPECT_EQ(g_touches, k.log);
    // The receiver is a local of this loop pass, so it must leave the dispatcher before the pass
    // ends; otherwise the dispatcher would keep a pointer to a dead object.
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(&receiver);
    container->Destroy();
    container = nullptr;
  }
}

TEST_F(CocosContainerTest, MoveBeforePressUpdatesItsTouch) {
  MakeContainer({0, 0, 480, 320});
  container->OnTouch(34, 30, 40, 2);
  container->OnTouch(34, 32, 44, 2);
  // The touch is tracked even though no press claimed it. The second move pushes the first point
  // into the previous location, and both stay in view coordinates, so y is not flipped here.
  EXPECT_EQ(container->GetTouch(2)->locationInView(), ccp(32, 44));
  EXPECT_EQ(container->GetTouch(2)->previousLocationInView(), ccp(30, 40));
  EXPECT_EQ(container->GetTouch(8), nullptr);
}

TEST_F(CocosContainerTest, PressThroughTheWindowActivatesTheMenuItemThere) {
  for (int density : {2, 4}) {
    SCOPED_TRACE(density);
    SetDeviceMetric(8, density);
    MakeContainer({0, 0, 480, 320});
    auto* target = new ItemTarget;
    CCScene* scene = CCScene::node();
    CCMenuItem* item = CCMenuItem::itemWithTarget(target, menu_selector(ItemTarget::onItem));
    item->setContentSize({20, 20});
    CCMenu* menu = CCMenu::menuWithItems(item, nullptr);
    // The item's centre at the press's engine point: (100, 50) window pixels.
    const float scale = density / 2.0f;
    const CCSize win = container->GetDirector()->getWinSize();
    // At density 2 the view is 480 x 320 points and the position is (100, 270). At density 4 it is
    // 240 x 160 points and the position is (50, 135). Both lie under window pixel (100, 50).
    menu->setPosition({100 / scale, win.height - 50 / scale});
    scene->addChild(menu);
    container->GetDirector()->runWithScene(scene);
    container->Invalidate(nullptr);
    pump.RunUntilIdle();  // enters the scene, which registers the menu
    system->InjectButton(100, 50, true);
    system->InjectButton(100, 50, false);
    pump.RunUntilIdle();
    EXPECT_EQ(target->hits, 1);
    container->Destroy();
    container = nullptr;
    // Gives up the reference that came from new. Without it the target would still be alive when
    // TearDown counts the engine objects.
    target->release();
  }
}

TEST_F(CocosContainerTest, BackGoesToTheKeypadReceivers) {
  auto* bare = CreateCocosContainer();
  EXPECT_EQ(bare->OnBack(), 0);  // no director yet
  delete bare;
  MakeContainer({0, 0, 100, 100});
  // A director is attached now, but nobody has registered for the key, so the result is still 0;
  // it turns to 1 once a receiver is there to take it.
  EXPECT_EQ(container->OnBack(), 0);
  BackTaker taker;
  CCKeypadDispatcher::sharedDispatcher()->addDelegate(&taker);
  EXPECT_EQ(container->OnBack(), 1);
  EXPECT_EQ(taker.backs, 1);
  CCKeypadDispatcher::sharedDispatcher()->removeDelegate(&taker);
}

TEST_F(CocosContainerTest, PurgeFreesTheRunningScene) {
  MakeContainer({0, 0, 100, 100});
  // Taken after the container is attached, so the engine's own objects are part of the base and
  // the growth below comes from the scene.
  const size_t base = CCLiveObjectCount();
  RunTestScene();
  container->Invalidate(nullptr);
  pump.RunUntilIdle();
  ASSERT_NE(container->GetDirector()->getRunningScene(), nullptr);
  EXPECT_GT(CCLiveObjectCount(), base);
  container->PurgeEngineScenes();
  EXPECT_EQ(container->GetDirector()->getRunningScene(), nullptr);
  // Not an equality, because the purge may also free objects that were already counted in the
  // base.
  EXPECT_LE(CCLiveObjectCount(), base);
  // The director stays attached; the container goes down cleanly afterwards.
  EXPECT_NE(container->GetDirector(), nullptr);
}

TEST_F(CocosContainerTest, SurfaceLossAndANewSurfaceBringTexturesBack) {
  MakeContainer({0, 0, 100, 100});
  RunTestScene();
  container->Invalidate(nullptr);
  pump.RunUntilIdle();
  const uint32_t before = Pixel(45, 75);
  container->OnSurfaceLost();
  EXPECT_FALSE(container->GetDirector()->getIsViewReady());
  container->OnSurfaceReady();
  container->Invalidate(nullptr);
  pump.RunUntilIdle();
  // Blue again; the reloaded texture filters linearly, as a new texture does.
  const uint32_t after = Pixel(45, 75);
  // Goes through the four 8-bit channels of the packed colour. The casts to int let the difference
  // go negative: 0xF0 after 0xFF is -15 and passes, while a gap of 17 in either direction fails.
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((after >> shift) & 0xFF) - static_cast<int>((before >> shift) & 0xFF);
    EXPECT_LE(std::abs(d), 16) << std::hex << after << " " << before;
  }
}

}  // namespace
