/*
 * Answers the media graph calls from a script and counts them. Create puts a new graph at the head
 * of a chain, where Latest finds it, and the destructor takes it out. QueueEvent fills a ring that
 * NextEvent empties; Complete goes through it as well. The chain and the next script are plain
 * globals without a lock.
 */
#include "platform/media/FakeMediaGraph.h"

#include <cstring>
#include <new>

namespace plat {

namespace {

FakeMediaGraph::Script g_nextScript;
FakeMediaGraph* g_newest = nullptr;

}  // namespace

FakeMediaGraph::Script& FakeMediaGraph::NextScript() { return g_nextScript; }

FakeMediaGraph* FakeMediaGraph::Latest() { return g_newest; }

FakeMediaGraph* FakeMediaGraph::Create() {
  auto* graph = new (std::nothrow) FakeMediaGraph();
  if (!graph) return nullptr;
  graph->script = g_nextScript;
  graph->m_older = g_newest;
  g_newest = graph;
  return graph;
}

FakeMediaGraph::~FakeMediaGraph() {
  // Walks the links rather than the graphs, so the head needs no special case: deleting the middle
  // of three points the newest one's link at the oldest.
  for (FakeMediaGraph** link = &g_newest; *link; link = &(*link)->m_older) {
    if (*link == this) {
      *link = m_older;
      break;
    }
  }
}

void FakeMediaGraph::SetNotify(MediaNotifyFn fn, void* user) {
  m_notify = fn;
  m_notifyUser = user;
}

bool FakeMediaGraph::Render(const char* pathUtf8) {
  if (!pathUtf8 || !*pathUtf8 || std::strlen(pathUtf8) >= kMaxPath) return false;
  std::strcpy(m_path, pathUtf8);
  m_positionMs = 0;
  return script.renderOk;
}

bool FakeMediaGraph::Run() {
  ++m_runs;
  if (!script.runOk) return false;
  m_running = true;
  return true;
}

bool FakeMediaGraph::Pause() {
  ++m_pauses;
  m_running = false;
  return true;
}

bool FakeMediaGraph::Stop() {
  ++m_stops;
  m_running = false;
  return true;
}

bool FakeMediaGraph::SeekMs(int64_t ms) {
  ++m_seeks;
  // Noted before the checks, so refused seeks show too.
  m_lastSeekMs = ms;
  if (!script.seekOk || ms < 0) return false;
  m_positionMs = ms < script.durationMs ? ms : script.durationMs;
  return true;
}

bool FakeMediaGraph::NextEvent(MediaEventKind* kind) {
  if (m_eventCount == 0) return false;
  if (kind) *kind = m_events[m_eventHead];
  m_eventHead = (m_eventHead + 1) % kMaxEvents;
  --m_eventCount;
  return true;
}

void FakeMediaGraph::Complete() {
  m_positionMs = script.durationMs;
  QueueEvent(kMediaEventComplete);
}

bool FakeMediaGraph::QueueEvent(MediaEventKind kind) {
  if (m_eventCount == kMaxEvents) return false;
  m_events[(m_eventHead + m_eventCount) % kMaxEvents] = kind;
  ++m_eventCount;
  // Comes after the event is stored, since the owner may call NextEvent from inside the
  // notification.
  if (m_notify) m_notify(m_notifyUser);
  return true;
}

}  // namespace plat
