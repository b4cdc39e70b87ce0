/*
 * Runs one media file through a platform graph and turns the graph's events into notices for the
 * owner. Create makes the state block, Open adds the graph and its notify window, and Play, Pause
 * and Stop move the state and the progress timer together. Graph events are posted to the window,
 * so OnComplete runs on the UI thread, where it either loops or posts a delayed end notice. That
 * notice carries the player's serial instead of its pointer and is dropped when no live player has
 * it.
 */
#include "sound/players/CYMediaPlayer.h"

#include <climits>

#include "base/core/Memory.h"
#include "base/files/AppPaths.h"
#include "base/files/FilePath.h"
#include "base/threads/PostedCallback.h"
#include "base/threads/ThreadTimer.h"
#include "platform/media/MediaGraph.h"
#include "platform/window/Window.h"
#include "sound/players/CYMediaListener.h"

YIMPLEMENT_CLASS(CYMediaPlayer, CYObject)

namespace {

constexpr const char* kNotifyWindowClass = "YMediaWndClass";
constexpr uint32_t kProgressIntervalMs = 600;
constexpr uint32_t kEndNoticeDelayMs = 50;
constexpr uint32_t kEndReported = 0x1;

// UI thread only, like the players themselves.
CYMediaPlayer* g_livePlayers = nullptr;
uint64_t g_nextSerial = 1;

// The graph's path: UTF-8, absolute (a relative path lies under the program folder). Relative
// paths may not climb out of it, as everywhere in the file layer.
bool ResolveMediaPath(const YWCHAR* path, char* out, int outSize) {
  if (!path || !*path) return false;
  if (PathIsAbsolute(path)) return PathToSystem(path, out, outSize) > 0;
  if (PathHasParentSegment(path)) return false;
  YWCHAR full[YMAX_PATH];
  if (!MakeAppPath(full, path, YMAX_PATH)) return false;
  return PathToSystem(full, out, outSize) > 0;
}

// A negative time becomes -1, the getters' answer for an unknown time. Times above INT_MAX, about
// 24.8 days, stay at INT_MAX instead of wrapping in the cast.
int ClampMs(int64_t ms) {
  if (ms < 0) return -1;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

// Lives from Create to Destroy, while the graph and the window in it live only from Open to Close.
// A non-null m_graph therefore does not mean that a file is open; m_state tells that.
struct CYMediaPlayer::GraphState {
  plat::MediaGraph* graph;
  plat::WindowHandle notifyWindow;
  uint32_t endFlags;
  _YTimerItem* progressTimer;
};

// A new player becomes the head of the list, so the head is the one player whose m_prevLive is
// null. The destructor relies on this to know when to move g_livePlayers.
CYMediaPlayer::CYMediaPlayer() : m_serial(g_nextSerial++) {
  m_nextLive = g_livePlayers;
  if (g_livePlayers) g_livePlayers->m_prevLive = this;
  g_livePlayers = this;
}

CYMediaPlayer::~CYMediaPlayer() {
  m_listener = nullptr;
  m_targetWindow = nullptr;
  // Virtual calls made from a destructor stop at this class, so a derived player's own Destroy,
  // Close or Stop is not reached from here.
  Destroy();
  if (m_prevLive) {
    m_prevLive->m_nextLive = m_nextLive;
  } else {
    g_livePlayers = m_nextLive;
  }
  if (m_nextLive) m_nextLive->m_prevLive = m_prevLive;
}

CYMediaPlayer* CYMediaPlayer::FindLive(uint64_t serial) {
  for (CYMediaPlayer* p = g_livePlayers; p; p = p->m_nextLive) {
    if (p->m_serial == serial) return p;
  }
  return nullptr;
}

// A second call while the state exists keeps the first call's value and flags and ignores the new
// ones.
int CYMediaPlayer::Create(uintptr_t value, uint32_t flags) {
  if (m_graph) return 1;
  m_graph = static_cast<GraphState*>(MemAlloc(sizeof(GraphState)));
  if (!m_graph) return 0;
  // The zeroes matter: Close and StopProgressTimer tell by null pointers what was never made, so
  // both work on a state that was never opened or only half opened.
  MemZero(m_graph, sizeof(GraphState));
  m_createValue = value;
  m_flags = flags;
  return 1;
}

void CYMediaPlayer::Destroy() {
  if (!m_graph) return;
  Close();
  StopProgressTimer();
  MemFree(m_graph);
  m_graph = nullptr;
}

int CYMediaPlayer::Open(const YWCHAR* path) {
  if (!m_graph || m_state != YMEDIA_CLOSED) return 0;
  // Room for three UTF-8 bytes per unit of the path, plus the terminator.
  char systemPath[YMAX_PATH * 3 + 1];
  if (!ResolveMediaPath(path, systemPath, static_cast<int>(sizeof(systemPath)))) return 0;
  m_graph->graph = plat::CreateMediaGraph(plat::MediaBackend());
  if (!m_graph->graph) return 0;
  // Registered on every open: the first one stays, later attempts fail harmlessly.
  plat::RegisterWindowClass(kNotifyWindowClass, NotifyWindowProc, 0);
  plat::WindowHandle window =
      plat::CreateChildWindow(kNotifyWindowClass, plat::MainWindow(), 0, 0, nullptr);
  if (!window) {
    // Without the window the end of the file could never be reported.
    Close();
    return 0;
  }
  // Set before the graph can notify, so that the window procedure finds its player from the first
  // event on.
  plat::SetUserWord(window, reinterpret_cast<uintptr_t>(this));
  m_graph->notifyWindow = window;
  m_graph->graph->SetNotify(OnGraphNotify, window);
  if (!m_graph->graph->Render(systemPath)) {
    Close();
    return 0;
  }
  m_state = YMEDIA_OPENED;
  m_graph->endFlags &= ~kEndReported;
  return 1;
}

// Ends in YMEDIA_CLOSED from every state. It is also the cleanup of a half-done Open, where the
// state is still closed and Stop is skipped.
void CYMediaPlayer::Close() {
  if (m_state == YMEDIA_PLAYING || m_state == YMEDIA_PAUSED) Stop();
  if (m_graph) {
    // The graph goes first: it may tell the window about events until it is gone.
    delete m_graph->graph;
    m_graph->graph = nullptr;
    if (m_graph->notifyWindow) {
      // Cleared before the window goes, so a message handled during its destruction finds no
      // player.
      plat::SetUserWord(m_graph->notifyWindow, 0);
      plat::DestroyWindow(m_graph->notifyWindow);
      m_graph->notifyWindow = nullptr;
    }
  }
  m_state = YMEDIA_CLOSED;
}

int CYMediaPlayer::Play() {
  if (!m_graph || m_state == YMEDIA_CLOSED) return 0;
  if (m_state != YMEDIA_PLAYING) {
    if (!m_graph->graph->Run()) return 0;
    m_state = YMEDIA_PLAYING;
  }
  // Arms the end notice again, also when the player was already playing.
  m_graph->endFlags &= ~kEndReported;
  if (!m_graph->progressTimer) {
    m_graph->progressTimer = StartTimer(kProgressIntervalMs, OnProgressTimer, this);
  }
  return 1;
}

int CYMediaPlayer::Pause() {
  if (!m_graph || m_state == YMEDIA_CLOSED) return 0;
  // Pausing an opened, paused or stopped player succeeds and leaves its state as it is.
  if (m_state != YMEDIA_PLAYING) return 1;
  StopProgressTimer();
  m_graph->graph->Pause();
  m_state = YMEDIA_PAUSED;
  return 1;
}

int CYMediaPlayer::Stop() {
  if (!m_graph || m_state == YMEDIA_CLOSED) return 0;
  if (m_state == YMEDIA_OPENED || m_state == YMEDIA_STOPPED) return 1;
  StopProgressTimer();
  m_graph->graph->Stop();
  m_state = YMEDIA_STOPPED;
  return 1;
}

int CYMediaPlayer::SeekMs(int ms) {
  if (!m_graph || m_state == YMEDIA_CLOSED) return 0;
  return m_graph->graph->SeekMs(ms) ? 1 : 0;
}

void CYMediaPlayer::OnComplete() {
  // Drops a completion that was still queued when the player was paused or stopped.
  if (!m_graph || m_state != YMEDIA_PLAYING) return;
  if (m_flags & YMEDIA_LOOP) {
    SeekMs(0);
    // The state is still playing, so this call skips Run; it clears the end flag and makes sure
    // the progress timer exists.
    Play();
    return;
  }
  if (m_graph->endFlags & kEndReported) return;
  // Set even when nobody is there to be told: a receiver added later hears nothing of this end,
  // only of one after the next Play.
  m_graph->endFlags |= kEndReported;
  if (HasReceiver()) {
    // Posted instead of reported here, because TakeGraphEvents is still looping on this player and
    // a listener may delete it.
    PostUiCallback(nullptr, YMEDIA_NOTICE_END, static_cast<uintptr_t>(m_serial), OnNoticeDue,
                   kEndNoticeDelayMs);
  }
}

void CYMediaPlayer::UnusedHook() {}

int CYMediaPlayer::GetDurationMs() {
  if (!m_graph || m_state == YMEDIA_CLOSED) return -1;
  return ClampMs(m_graph->graph->DurationMs());
}

int CYMediaPlayer::GetPositionMs() {
  if (!m_graph || m_state == YMEDIA_CLOSED) return -1;
  return ClampMs(m_graph->graph->PositionMs());
}

void CYMediaPlayer::SetListener(CYMediaListener* listener) { m_listener = listener; }

void CYMediaPlayer::SetNotifyTarget(plat::WindowHandle window, uint32_t commandId) {
  m_targetWindow = window;
  m_targetCommand = commandId;
}

void CYMediaPlayer::StopProgressTimer() {
  if (!m_graph || !m_graph->progressTimer) return;
  StopTimer(m_graph->progressTimer);
  m_graph->progressTimer = nullptr;
}

void CYMediaPlayer::OnProgressTimer(void* user) {
  static_cast<CYMediaPlayer*>(user)->Report(YMEDIA_NOTICE_PROGRESS);
}

void CYMediaPlayer::OnNoticeDue(void*, uintptr_t notice, uintptr_t serial) {
  // The player may have gone, or lost its graph state, while the notice waited.
  CYMediaPlayer* player = FindLive(serial);
  if (!player || !player->m_graph) return;
  if (notice == YMEDIA_NOTICE_OTHER || notice == YMEDIA_NOTICE_END) {
    player->Report(static_cast<uint32_t>(notice));
  }
}

// The listener may delete the player: nothing is touched after it is called.
void CYMediaPlayer::Report(uint32_t notice) {
  // A listener takes precedence: while one is set, the target window gets nothing.
  if (m_listener) {
    if (notice == YMEDIA_NOTICE_PROGRESS) {
      m_listener->OnMediaProgress(this);
    } else if (notice == YMEDIA_NOTICE_OTHER) {
      m_listener->OnMediaNotice(this);
    } else {
      m_listener->OnMediaFinished(this);
    }
    return;
  }
  if (m_targetWindow) {
    // The code goes in the high half and the low 16 bits of the command id in the low half: notice
    // 259 (0x103) with command 5 gives 0x01030005.
    uintptr_t wparam = (static_cast<uintptr_t>(notice) << 16) | (m_targetCommand & 0xFFFF);
    plat::PostToWindow(m_targetWindow, plat::kMsgCommand, wparam, reinterpret_cast<intptr_t>(this));
  }
}

void CYMediaPlayer::OnGraphNotify(void* window) {
  // Any thread: only the post; the UI thread takes the events.
  plat::PostToWindow(window, YWM_MEDIA_GRAPH_EVENT, 0, 0);
}

intptr_t CYMediaPlayer::NotifyWindowProc(plat::WindowHandle window, uint32_t msg, uintptr_t wparam,
                                         intptr_t lparam) {
  if (msg != YWM_MEDIA_GRAPH_EVENT) return plat::DefaultWindowProc(window, msg, wparam, lparam);
  // Null once Close has cleared the word, so an event message handled after that is ignored.
  if (auto* player = reinterpret_cast<CYMediaPlayer*>(plat::GetUserWord(window))) {
    player->TakeGraphEvents();
  }
  return 0;
}

void CYMediaPlayer::TakeGraphEvents() {
  // OnComplete may close the player (a derived one); the graph is looked up afresh each time.
  plat::MediaEventKind kind;
  // Takes everything waiting, since one message may stand for several events. A later message that
  // finds the queue empty does nothing.
  while (m_graph && m_graph->graph && m_graph->graph->NextEvent(&kind)) {
    if (kind == plat::kMediaEventComplete) OnComplete();
  }
}
