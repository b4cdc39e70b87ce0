// The main screen's timing: the daily version check scheduled on activation, and the single
// pending call (a toast, a version check or a list download) run from a timer on the UI thread.
#include "app/CMusicGameContainer.h"
#include "app/UtcClock.h"
#include "base/threads/ThreadTimer.h"
#include "songs/UserData.h"
#include "ui/popups/CYToastDialog.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

constexpr uint32_t kFirstCheckDelay = 3000;
constexpr uint32_t kNewDayCheckDelay = 1000;
constexpr uint32_t kToastDuration = 3000;
constexpr int kToastAtTop = 2;

}  // namespace

int CMusicGameContainer::OnActivate(int back) {
  if (!CYContainer::OnActivate(back)) return 0;
  // Back from a game: its stars and score may have changed.
  if (back == 1) m_songList.Invalidate(nullptr);
  YSystemTime now{};
  if (!GetUtcTime(&now)) return 1;
  if (m_lastCheck.year == 0) {
    m_lastCheck = now;
    PostCall(kCallVersionCheck, kFirstCheckDelay, u"");
  } else if (now.day != m_lastCheck.day) {
    PostCall(kCallVersionCheck, kNewDayCheckDelay, u"");
    m_lastCheck = now;
  }
  return 1;
}

void CMusicGameContainer::OnDestroy() {
  if (SongSettingsChanged) SaveUserData();
  if (m_pendingTimer) {
    StopTimer(m_pendingTimer);
    m_pendingTimer = nullptr;
  }
  m_preview.Stop();
  m_preview.Close();
  CYContainer::OnDestroy();
}

uint32_t CMusicGameContainer::GetPendingDelay() const {
  return m_pendingTimer ? m_pendingTimer->intervalMs : 0;
}

void CMusicGameContainer::PostCall(int code, uint32_t delayMs, const YWCHAR* text) {
  if (m_pendingTimer) {
    StopTimer(m_pendingTimer);
    m_pendingTimer = nullptr;
  }
  m_pendingCode = code;
  if (text && text[0]) m_pendingText = text;
  m_pendingTimer = StartTimer(delayMs, RunPendingCall, this);
}

void CMusicGameContainer::RunPendingCall(void* self) {
  auto* screen = static_cast<CMusicGameContainer*>(self);
  // Cleared first: the call may post another one, whose timer must survive.
  if (screen->m_pendingTimer) {
    StopTimer(screen->m_pendingTimer);
    screen->m_pendingTimer = nullptr;
  }
  switch (screen->m_pendingCode) {
    case kCallToast: {
      CYView* top = GetTopView();
      if (top && top->GetContent() == screen)
        ShowToast(screen->m_pendingText, kToastDuration, kToastAtTop);
      break;
    }
    case kCallVersionCheck: screen->m_server.StartVersionCheck(); break;
    case kCallListDownload: screen->m_server.StartListDownload(); break;
    default: break;
  }
}
