// The scene container on the real X11 backend under an Xvfb of the test's own: xwd's screenshot
// of the window, cut to the container's rectangle, matches the same golden as the headless frame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/Library.h"
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/threads/PostedCallback.h"
#include "platform/scene2d/cocos2d.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "scene/CYCocosContainer.h"
#include "scene/ScenePort.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/scene/CocosTestScene.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WndTestWindows.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/XvfbServer.h"
#include "ui/images/ImageCache.h"
#include "ui/windows/WndModule.h"

namespace {

// The test names this window with SetUiCallbackWindow, so callbacks posted to the UI thread arrive
// here as messages, with the callback object's pointer in lparam. Without this branch they would
// not be run. A message with a null lparam goes on to the default procedure.
intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

TEST(CocosContainerX11, ScreenshotShowsTheTestScene) {
  ASSERT_TRUE(InstallScenePort());
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  testing_support::TempDir dir;
  dir.Write("AppRes/keep", "");

  // The window system is opened on this queue and the UI queue setting points at it, so it is
  // declared before the system and both are detached from it before the test ends.
  plat::MessageQueue queue;
  plat::SetUiQueue(&queue);
  plat::WindowSystemOptions options;
  options.backend = "x11";
  options.display = server.Name().c_str();
  std::unique_ptr<plat::WindowSystem> system(plat::WindowSystem::Open(options, queue));
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(plat::RegisterWindowClass("TestMain", MainProc, 0));
  InstallWindowModule();
  LibraryInit(nullptr);
  ASSERT_EQ(SetAppFolder(testing_support::Wide(dir.path()).c_str()), 1);
  RegisterBuiltInResources();
  InitImages(nullptr);
  plat::WindowHandle main = plat::CreateMainWindow("TestMain", "Tinkla", 480, 320);
  ASSERT_NE(main, nullptr);
  SetUiCallbackWindow(main);
  StartTestGraphics();

  CYCocosContainer* container = CreateCocosContainer();
  container->EnableRefCount();
  ASSERT_EQ(container->Create(0, 1, nullptr, YWF_STATIC_CONTROL), 1);
  container->Show(1);
  // The same rectangle as in the headless golden test, since both compare with one picture of 240
  // x 160.
  const YRect r{100, 60, 340, 220};
  container->Move(&r);
  cocos2d::CCScene* scene = scene_test::MakeContainerTestScene(dir.File("AppRes"));
  ASSERT_NE(scene, nullptr);
  container->GetDirector()->runWithScene(scene);
  container->OnActivate(0);  // frames from the 15 ms timer
  // Frames may already have been counted, so the wait below is for three more from here and not
  // for a total of three.
  const unsigned startFrame = container->GetDirector()->getFrameCount();
  ASSERT_TRUE(
      testing_support::PumpUntil(queue, [&] { return container->GetDirector()->getFrameCount() >= startFrame + 3; }));
  plat::Message pending;
  while (queue.Peek(&pending)) queue.Dispatch(pending);  // the last presentation goes out
  // Stops the animation before the screenshot, so that no new frame is drawn while another process
  // reads the window.
  container->OnDeactivate(1);

  const std::string wid = std::to_string(system->NativeWindowId());
  const std::string xwd = dir.File("shot.xwd"), raw = dir.File("shot.rgba");
  ASSERT_TRUE(testing_support::RunOk({"xwd", "-silent", "-display", server.Name(), "-id", wid, "-out", xwd}));
  // The crop is width x height + left + top and repeats the container's rectangle in window
  // pixels; a change to r has to be made here as well. At depth 8 the rgba output is four bytes a
  // pixel without a header.
  ASSERT_TRUE(testing_support::RunOk({"convert", "xwd:" + xwd, "-crop", "240x160+100+60", "+repage", "-alpha", "off",
                                      "-alpha", "on", "-depth", "8", "rgba:" + raw}));
  const std::string bytes = testing_support::ReadFileBytes(raw);
  const std::vector<uint8_t> shot(bytes.begin(), bytes.end());
  // 153600 bytes. A capture cut short at the window's edge stops here, before the picture is
  // compared.
  ASSERT_EQ(shot.size(), 240u * 160u * 4u);
  EXPECT_TRUE(scene_test::MatchesGolden("cocos_container_scene", shot, 240, 160));

  // The container goes while the window system is still open, and the object count follows at
  // once, so anything left over belongs to the scene or the engine.
  container->Destroy();
  EXPECT_EQ(cocos2d::CCLiveObjectCount(), 0u);
  ShutdownImages();
  // Closed by hand, ahead of its scope, because the shutdown calls that follow are meant to run
  // with no window left.
  system.reset();
  LibraryShutdown();
  SetUiCallbackWindow(nullptr);
  StopTestGraphics();
  LibraryResetModuleHooks();
  // The queue is a local of this test; the setting must not keep its address once the test
  // returns.
  plat::SetUiQueue(nullptr);
}

}  // namespace
