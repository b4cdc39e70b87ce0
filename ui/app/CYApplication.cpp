/*
 * Runs the UI thread's message loop and connects the one application object to posted messages,
 * the view stack and the main window. The constructor registers the object and two handlers that
 * forward to it; Run then makes the window, gives each message to the application, the top view or
 * the dispatcher, and cleans up after the quit message.
 */
#include "ui/app/CYApplication.h"

#include "base/threads/PostedCallback.h"
#include "platform/window/KeyMap.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "ui/app/AppModule.h"
#include "ui/graphics/Graphics.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

CYApplication* g_app = nullptr;

intptr_t UserMessage(uintptr_t message, uintptr_t wparam, intptr_t lparam) {
  return g_app ? g_app->OnUserMessage(message, wparam, lparam) : 0;
}

int QuitOnLastView() { return g_app ? g_app->QuitApp() : 1; }

}  // namespace

CYApplication* GetApp() { return g_app; }

CYApplication::CYApplication(YHINSTANCE instance, const YWCHAR* commandLine)
    : m_instance(instance), m_commandLine(commandLine) {
  g_app = this;
  SetUserMessageHandler(UserMessage);
  SetLastViewClosedHandler(QuitOnLastView);
}

CYApplication::~CYApplication() {
  // An object that is no longer the registered one must not remove the handlers of its successor.
  if (g_app == this) {
    g_app = nullptr;
    SetUserMessageHandler(nullptr);
    SetLastViewClosedHandler(nullptr);
  }
}

int CYApplication::InitInstance() { return CreateMainWindow(); }

intptr_t CYApplication::OnUserMessage(uintptr_t message, uintptr_t wparam, intptr_t lparam) {
  (void)message;
  (void)wparam;
  (void)lparam;
  return 0;
}

void CYApplication::OnScreenChange(int type) {
  // The back buffer is rebuilt before the views are told, so their handlers already find the new
  // one.
  if (type == 2 || type == 3) RebuildBackBuffer(type);
  for (int i = 0; i < GetViewCount(); ++i) {
    CYView* view = GetViewAt(i);
    if (view->GetHwnd()) view->OnScreenChange(type);
  }
}

int CYApplication::QuitApp() {
  DestroyMainWindow();
  plat::UiQueue().PostQuit(0);
  return 1;
}

int CYApplication::Run() {
  int code = 0;
  if (InitInstance()) {
    plat::MessageQueue& queue = plat::UiQueue();
    plat::Message msg{};
    while (queue.Get(&msg)) {
      if (plat::IsAppThreadMessage(msg)) {
        OnUserMessage(msg.id, msg.wparam, msg.lparam);
        continue;
      }
      // Looked up afresh for each message, because handling the previous one may have opened or
      // closed a view.
      CYView* top = GetTopView();
      // The back key.
      if (top && msg.id == plat::kMsgKeyDown && msg.wparam == plat::kVkEscape) {
        top->OnBack();
        continue;
      }
      if (top && msg.id == plat::kMsgChar && msg.wparam == plat::kVkEscape)
        continue;  // its character
      if (top && top->GetHwnd() && plat::RouteDialogMessage(top->GetHwnd(), msg)) continue;
      queue.Dispatch(msg);
    }
    // The message that ended the loop carries the quit code in wparam. After QuitApp the window is
    // already gone and the next call does nothing.
    code = static_cast<int>(msg.wparam);
    DestroyMainWindow();
  }
  ExitInstance();
  return code;
}
