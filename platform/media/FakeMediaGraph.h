// A media graph for tests: nothing is decoded or played. Calls are counted, the position and the
// results are what the test sets, and the test says when the stream ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/media/MediaGraph.h"

namespace plat {

class FakeMediaGraph final : public MediaGraph {
 public:
  // What a graph does; new graphs copy NextScript(), a graph's own copy can change afterwards.
  struct Script {
    bool renderOk = true;
    bool runOk = true;
    bool seekOk = true;
    int64_t durationMs = 1000;
  };
  static Script& NextScript();
  // The newest fake graph still alive, or null.
  static FakeMediaGraph* Latest();
  // Null when out of memory.
  static FakeMediaGraph* Create();

  ~FakeMediaGraph() override;
  FakeMediaGraph(const FakeMediaGraph&) = delete;
  FakeMediaGraph& operator=(const FakeMediaGraph&) = delete;

  void SetNotify(MediaNotifyFn fn, void* user) override;
  bool Render(const char* pathUtf8) override;
  bool Run() override;
  bool Pause() override;
  bool Stop() override;
  bool SeekMs(int64_t ms) override;
  int64_t PositionMs() override { return m_positionMs; }
  int64_t DurationMs() override { return script.durationMs; }
  bool NextEvent(MediaEventKind* kind) override;

  // --- the test's side ---
  // The stream reached its end: the position moves to the duration, a complete event waits
  // and the owner is notified.
  void Complete();
  // Queues any event and notifies; false when the small event queue is full.
  bool QueueEvent(MediaEventKind kind);
  void SetPositionMs(int64_t ms) { m_positionMs = ms; }

  bool Running() const { return m_running; }
  const char* RenderedPath() const { return m_path; }
  int RunCalls() const { return m_runs; }
  int PauseCalls() const { return m_pauses; }
  int StopCalls() const { return m_stops; }
  int SeekCalls() const { return m_seeks; }
  int64_t LastSeekMs() const { return m_lastSeekMs; }
  size_t EventsWaiting() const { return m_eventCount; }

  Script script;

 private:
  FakeMediaGraph() = default;

  static constexpr size_t kMaxEvents = 16;
  static constexpr size_t kMaxPath = 1024;

  MediaNotifyFn m_notify = nullptr;
  void* m_notifyUser = nullptr;
  char m_path[kMaxPath] = {};
  bool m_running = false;
  int64_t m_positionMs = 0;
  int m_runs = 0;
  int m_pauses = 0;
  int m_stops = 0;
  int m_seeks = 0;
  int64_t m_lastSeekMs = -1;
  MediaEventKind m_events[kMaxEvents] = {};
  size_t m_eventHead = 0;
  size_t m_eventCount = 0;
  FakeMediaGraph* m_older = nullptr;  // the chain of live fakes, newest first
};

}  // namespace plat
