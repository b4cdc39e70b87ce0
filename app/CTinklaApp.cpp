#include "app/CTinklaApp.h"

#include "app/AppAlert.h"
#include "app/AppData.h"
#include "app/CMusicGameView.h"
#include "app/CPlayGameView.h"
#include "app/SkinList.h"
#include "base/net/NetworkMutex.h"
#include "scene/ScenePort.h"
#include "songs/InstrumentList.h"
#include "songs/UserData.h"
#include "ui/DeviceMetrics.h"
#include "ui/popups/CYStartupView.h"
#include "ui/popups/LibraryInfo.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

// Counted before it is handed to the view stack, which then holds the one reference.
void AddView(CYView* view, uint32_t flags, uint32_t id) {
  view->EnableRefCount();
  view->LoadDefaults(flags);
  view->Setup(flags, id);
  PushView(view);
}

}  // namespace

CTinklaApp::CTinklaApp(YHINSTANCE instance, const YWCHAR* commandLine)
    : CYApplication(instance, commandLine) {
  DeriveDensityFromScreen();
  LoadUserData();
  LoadInstrumentList();
  EnumerateSkins();
}

CTinklaApp::~CTinklaApp() { FreeAppData(); }

int CTinklaApp::InitInstance() {
  if (!CYApplication::InitInstance()) return 0;
  SocketStartup();
  // The screens' alerts, the scene engine's message boxes and the edge gesture's library notice.
  SetAppAlertHook(ShowOkAlert);
  SetSceneAlertHook(ShowOkAlert);
  SetEdgeGestureHandler(ShowLibraryInfo);
  // The start-up view makes the real views 500 ms after its first paint; without its picture they
  // are made at once.
  if (!CreateStartupView(kMainViewId)) CreateViews();
  ShowViewById(kMainViewId);
  return 1;
}

void CTinklaApp::CreateViews() {
  AddView(new CMusicGameView(), 5, kMainViewId);
  AddView(new CPlayGameView(), 7, kPlayViewId);
}

void CTinklaApp::ExitInstance() {
  CloseAllViews();
  SocketCleanup();
  CYApplication::ExitInstance();
}

void CTinklaApp::OnScreenChange(int type) { CYApplication::OnScreenChange(type); }
