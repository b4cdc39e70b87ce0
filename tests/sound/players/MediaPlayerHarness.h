// The UI thread's surroundings for the media-file player: a queue installed as the UI queue, the
// library started, a headless window system with a main window that runs posted callbacks and
// logs the commands it is posted, and a listener that logs what it is told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/core/Library.h"
#include "base/threads/PostedCallback.h"
#include "platform/media/MediaGraph.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "sound/players/CYMediaListener.h"
#include "sound/players/CYMediaPlayer.h"

namespace media_test {

struct Heard {
  uint32_t notice;  // YMEDIA_NOTICE_PROGRESS, _OTHER or _END
  uint32_t commandId;
  const void* player;
  uint64_t at;
};

// One log serves the whole process and outlives a Harness, so the constructor empties it;
// otherwise a test would see the commands of an earlier one.
inline std::vector<Heard>& CommandLog() {
  static std::vector<Heard> log;
  return log;
}

// Posted callbacks run here, which is why Harness makes this window the UI callback window. A
// command carries the notice in the high word of wparam, the command id in the low word and the
// player's address in lparam.
inline intptr_t MainWindowProc(plat::WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  if (msg == plat::kMsgCommand) {
    CommandLog().push_back({plat::HighWord(wparam), plat::LowWord(wparam), reinterpret_cast<const void*>(lparam),
                            plat::UiQueue().GetClock().NowMs()});
    return 0;
  }
  return plat::DefaultWindowProc(window, msg, wparam, lparam);
}

class RecordingListener final : public CYMediaListener {
 public:
  void OnMediaProgress(CYMediaPlayer* p) override { Note(YMEDIA_NOTICE_PROGRESS, p); }
  void OnMediaNotice(CYMediaPlayer* p) override { Note(YMEDIA_NOTICE_OTHER, p); }
  void OnMediaFinished(CYMediaPlayer* p) override { Note(YMEDIA_NOTICE_END, p); }

  size_t Count(uint32_t notice) const {
    size_t n = 0;
    for (const Heard& h : heard) n += h.notice == notice;
    return n;
  }
  std::vector<uint64_t> Times(uint32_t notice) const {
    std::vector<uint64_t> at;
    for (const Heard& h : heard) {
      if (h.notice == notice) at.push_back(h.at);
    }
    return at;
  }

  std::vector<Heard> heard;

 private:
  // The command id is 0 because a listener is told none. The time is read from the installed
  // queue's clock, so under a virtual clock the logged milliseconds are exact.
  void Note(uint32_t notice, CYMediaPlayer* p) { heard.push_back({notice, 0, p, plat::UiQueue().GetClock().NowMs()}); }
};

template <class ClockT>
class Harness {
 public:
  // The order matters: the queue is installed before the library starts and before the window
  // system opens on it, and the window must exist before it can be named as the callback window.
  explicit Harness(const char* backend) : queue(&clock) {
    plat::SetUiQueue(&queue);
    LibraryInit(nullptr);
    system = plat::WindowSystem::Open(plat::WindowSystemOptions{}, queue);
    plat::RegisterWindowClass("MediaTestMain", MainWindowProc, 0);
    mainWindow = plat::CreateMainWindow("MediaTestMain", "media", 64, 48);
    SetUiCallbackWindow(mainWindow);
    plat::SetMediaBackend(backend);
    CommandLog().clear();
  }
  ~Harness() {
    // The library shuts down first, while its callback window, the window system and the UI queue
    // are still in place.
    LibraryShutdown();
    SetUiCallbackWindow(nullptr);
    delete system;
    plat::SetMediaBackend(nullptr);
    plat::SetUiQueue(nullptr);
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Declared before the queue, which is given its address: members are built in this order and
  // destroyed in reverse.
  ClockT clock;
  plat::MessageQueue queue;
  plat::WindowSystem* system = nullptr;
  plat::WindowHandle mainWindow = nullptr;
};

}  // namespace media_test
