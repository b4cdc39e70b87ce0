// The scene container as a view's content on the application's view stack: shown, it animates;
// covered by a dialog view, the engine pauses and no frame paints over the dialog; uncovered, it
// animates and shows again.
#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/threads/ThreadTimer.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/CYCocosContainer.h"
#include "scene/ScenePort.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/scene/CocosTestScene.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"

namespace {

using namespace apptest;

// A counted full-screen view without a title bar whose content is a scene container.
class CSceneView : public CYView {
 public:
  CSceneView() {
    EnableRefCount();
    ++g_viewsAlive;
  }
  ~CSceneView() override { --g_viewsAlive; }
  CYContainer* GetContent() override { return &content; }
  CYCocosContainer content;
};

class CocosContainerView : public AppTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallScenePort()); }
  void TearDown() override {
    AppTest::TearDown();
    EXPECT_EQ(cocos2d::CCLiveObjectCount(), 0u);
  }
  testing_support::TempDir dir;
  CTestApp app;
};

TEST_F(CocosContainerView, CoveredByADialogTheScenePausesUnderIt) {
  ASSERT_EQ(SetAppFolder(testing_support::Wide(dir.path()).c_str()), 1);
  dir.Write("AppRes/keep", "");
  ASSERT_EQ(app.InitInstance(), 1);
  pump.RunUntilIdle();
  auto* view = new CSceneView;
  view->LoadDefaults(4);
  view->Setup(4 | 1, 3000);  // no title bar, full screen
  PushView(view);
  ASSERT_EQ(ShowView(view), 1);
  CYCocosContainer& c = view->content;
  ASSERT_TRUE(c.IsAnimating());
  cocos2d::CCScene* scene = scene_test::MakeContainerTestScene(dir.File("AppRes"));
  ASSERT_NE(scene, nullptr);
  c.GetDirector()->runWithScene(scene);
  pump.RunFor(60);
  cocos2d::CCDirector* d = c.GetDirector();
  YRect r{};
  c.GetWindowRectInParent(&r);
  YPoint probe{r.left + 20, r.top + 20};  // inside the teal layer
  c.ClientPointToRoot(&probe);
  EXPECT_EQ(Pixel(probe.x, probe.y), 0xFF008080u);
  EXPECT_FALSE(d->isPaused());

  auto* dialog = new CLogView("D");
  dialog->LoadDefaults(4);
  dialog->Setup(4, 7000);
  ASSERT_EQ(ShowDialogView(dialog), 1);
  pump.RunFor(60);
  EXPECT_FALSE(c.IsAnimating());
  EXPECT_TRUE(d->isPaused());
  const unsigned frames = d->getFrameCount();
  const uint32_t covered = Pixel(probe.x, probe.y);
  EXPECT_NE(covered, 0xFF008080u);  // the dialog's own background
  pump.RunFor(60);
  EXPECT_EQ(d->getFrameCount(), frames);  // no timer frames while covered
  EXPECT_EQ(Pixel(probe.x, probe.y), covered);

  ASSERT_EQ(CloseDialogView(dialog), 1);
  dialog->Destroy();
  pump.RunFor(60);
  EXPECT_TRUE(c.IsAnimating());
  EXPECT_FALSE(d->isPaused());
  EXPECT_GT(d->getFrameCount(), frames);
  EXPECT_EQ(Pixel(probe.x, probe.y), 0xFF008080u);
}

}  // namespace
