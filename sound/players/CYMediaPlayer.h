// Plays one media file through a media graph (platform/media) and reports progress every 600 ms
// and the end of playback, to a listener or, without one, to a window as command messages. Used
// on the UI thread only; the graph's events arrive through a hidden notify window.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"
#include "platform/window/Message.h"

class CYMediaListener;
struct _YTimerItem;

namespace plat {
class MediaGraph;
}

// Option flag of Create: play again from the start at the end, without a notice.
constexpr uint32_t YMEDIA_LOOP = 0x2;

// Player states.
constexpr int YMEDIA_CLOSED = 0;
constexpr int YMEDIA_OPENED = 1;
constexpr int YMEDIA_PLAYING = 2;
constexpr int YMEDIA_PAUSED = 3;
constexpr int YMEDIA_STOPPED = 4;

// Notice codes, as a target window's commands carry them.
constexpr uint32_t YMEDIA_NOTICE_PROGRESS = 257;
constexpr uint32_t YMEDIA_NOTICE_OTHER = 258;
constexpr uint32_t YMEDIA_NOTICE_END = 259;

// The notify window's message: the graph has events waiting.
constexpr uint32_t YWM_MEDIA_GRAPH_EVENT = plat::kMsgUser + 20;

class CYMediaPlayer : public CYObject {
  YDECLARE_CLASS(CYMediaPlayer)

 public:
  CYMediaPlayer();
  // Forgets the listener and the target, then Destroy.
  ~CYMediaPlayer() override;
  CYMediaPlayer(const CYMediaPlayer&) = delete;
  CYMediaPlayer& operator=(const CYMediaPlayer&) = delete;

  // Makes the graph state and keeps `value` and the option flags; 1 at once when it exists.
  // 0 only when out of memory.
  virtual int Create(uintptr_t value, uint32_t flags);
  // Close, then free the graph state.
  virtual void Destroy();
  // Builds the graph for a file. A relative path is taken under the program folder. 0 unless
  // created and closed, or when the file cannot be played.
  virtual int Open(const YWCHAR* path);
  virtual void Close();
  virtual int Play();
  virtual int Pause();
  virtual int Stop();
  // 1 when the graph moved to `ms`, 0 when it did not or nothing is open.
  virtual int SeekMs(int ms);
  // The graph reached the end of the file.
  virtual void OnComplete();
  // Does nothing; kept for derived players.
  virtual void UnusedHook();
  // -1 unless a file is open (or the graph cannot tell).
  virtual int GetDurationMs();
  virtual int GetPositionMs();

  // Null goes back to the target window.
  void SetListener(CYMediaListener* listener);
  // The window gets kMsgCommand (code << 16 | commandId, this player), posted.
  void SetNotifyTarget(plat::WindowHandle window, uint32_t commandId);

  int GetState() const { return m_state; }
  uintptr_t GetCreateValue() const { return m_createValue; }

 private:
  struct GraphState;

  static void OnProgressTimer(void* user);
  static void OnNoticeDue(void* target, uintptr_t notice, uintptr_t serial);
  static intptr_t NotifyWindowProc(plat::WindowHandle window, uint32_t msg, uintptr_t wparam,
                                   intptr_t lparam);
  static void OnGraphNotify(void* window);
  static CYMediaPlayer* FindLive(uint64_t serial);

  void StopProgressTimer();
  void TakeGraphEvents();
  void Report(uint32_t notice);
  bool HasReceiver() const { return m_listener || m_targetWindow; }

  GraphState* m_graph = nullptr;
  uint32_t m_flags = 0;
  int m_state = YMEDIA_CLOSED;
  uintptr_t m_createValue = 0;
  CYMediaListener* m_listener = nullptr;
  plat::WindowHandle m_targetWindow = nullptr;
  uint32_t m_targetCommand = 0;

  // The chain of live players, which a posted notice must find its player in. Serials are
  // never reused, so a notice cannot reach a newer player at a freed one's address.
  uint64_t m_serial;
  CYMediaPlayer* m_nextLive = nullptr;
  CYMediaPlayer* m_prevLive = nullptr;
};
