// The program's entry point: the library's start-up, the application's run, the shutdown.
#include "app/CTinklaApp.h"
#include "app/SongServerSetting.h"
#include "app/WindowBackendSetting.h"
#include "base/core/Library.h"
#include "base/files/AppResource.h"
#include "scene/ScenePort.h"
#include "ui/app/AppModule.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"
#include "ui/windows/WndModule.h"

int main() {
  InstallWindowModule();
  SetAppWindowBackend(ReadWindowBackendSetting(), nullptr);
  InstallAppModule();
  InstallImageModule();
  InstallGraphicsModule();
  InstallDrawableModules();
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  // The scene engine's objects go through the library's allocator from the first one on.
  InstallScenePort();
  LibraryInit(nullptr);
  ApplySongServerSetting();
  auto* app = new CTinklaApp(nullptr, u"");
  const int code = app->Run();
  delete app;
  LibraryShutdown();
  RemoveScenePort();
  return code;
}
