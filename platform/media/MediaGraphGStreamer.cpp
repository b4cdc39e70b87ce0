// GStreamer behind the media graph: one playbin per graph, video into a fake sink (the graph
// has no window to show it in), audio to the system's output or to a fake sink that keeps real
// time. Bus messages that matter (end of stream, errors) are noted in a small queue of events,
// where they are posted, before the owner is told; the owner takes them on its own thread. The
// bus keeps nothing.
#include "platform/media/MediaGraphGStreamer.h"

#if defined(TINKLA_HAVE_GSTREAMER)

#include <gst/gst.h>

#include <cstddef>
#include <mutex>
#include <new>

namespace plat {

namespace {

// GStreamer starts once per process and is never shut down: it cannot start again afterwards.
bool StartGStreamer() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    GError* error = nullptr;
    started = gst_init_check(nullptr, nullptr, &error) != FALSE;
    if (error) g_error_free(error);
  });
  return started;
}

constexpr GstClockTime kPrerollTimeout = 10 * GST_SECOND;

class GStreamerGraph final : public MediaGraph {
 public:
  explicit GStreamerGraph(bool nullAudio) : m_nullAudio(nullAudio) {}

  ~GStreamerGraph() override {
    if (!m_pipeline) return;
    // NULL joins the streaming threads, so the sync handler cannot run after this.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    if (m_bus) {
      gst_bus_set_sync_handler(m_bus, nullptr, nullptr, nullptr);
      gst_object_unref(m_bus);
    }
    gst_object_unref(m_pipeline);
  }

  GStreamerGraph(const GStreamerGraph&) = delete;
  GStreamerGraph& operator=(const GStreamerGraph&) = delete;

  void SetNotify(MediaNotifyFn fn, void* user) override {
    m_notify = fn;
    m_notifyUser = user;
  }

  bool Render(const char* pathUtf8) override {
    if (m_pipeline || !pathUtf8 || !*pathUtf8) return false;
    m_pipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pipeline) return false;
    // A floating reference would be sunk by the first parent; this one is ours.
    gst_object_ref_sink(m_pipeline);
    if (!SetSink("video-sink") || (m_nullAudio && !SetSink("audio-sink"))) return false;
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(pathUtf8, &error);
    if (error) g_error_free(error);
    if (!uri) return false;
    g_object_set(m_pipeline, "uri", uri, nullptr);
    g_free(uri);
    m_bus = gst_element_get_bus(m_pipeline);
    if (!m_bus) return false;
    gst_bus_set_sync_handler(m_bus, &GStreamerGraph::OnBusMessage, this, nullptr);
    // Stopped at the start means prerolled in PAUSED: the file is opened, typed and decoded up
    // to its first buffer, so a file that cannot be played fails here.
    if (gst_element_set_state(m_pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
      return false;
    }
    GstStateChangeReturn done =
        gst_element_get_state(m_pipeline, nullptr, nullptr, kPrerollTimeout);
    return done == GST_STATE_CHANGE_SUCCESS || done == GST_STATE_CHANGE_NO_PREROLL;
  }

  bool Run() override { return ChangeState(GST_STATE_PLAYING); }
  bool Pause() override { return ChangeState(GST_STATE_PAUSED); }
  // PAUSED keeps the position, which READY would lose.
  bool Stop() override { return ChangeState(GST_STATE_PAUSED); }

  bool SeekMs(int64_t ms) override {
    if (!m_pipeline || ms < 0 || ms > INT64_MAX / GST_MSECOND) return false;
    auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT);
    return gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, flags,
                                   static_cast<gint64>(ms) * GST_MSECOND) != FALSE;
  }

  int64_t PositionMs() override {
    gint64 ns = 0;
    if (!m_pipeline || !gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &ns) || ns < 0) {
      return -1;
    }
    return ns / static_cast<gint64>(GST_MSECOND);
  }

  int64_t DurationMs() override {
    gint64 ns = 0;
    if (!m_pipeline || !gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &ns) || ns < 0) {
      return -1;
    }
    return ns / static_cast<gint64>(GST_MSECOND);
  }

  bool NextEvent(MediaEventKind* kind) override {
    std::lock_guard<std::mutex> hold(m_eventLock);
    if (m_eventCount == 0) return false;
    if (kind) *kind = m_events[m_eventHead];
    m_eventHead = (m_eventHead + 1) % kMaxEvents;
    --m_eventCount;
    return true;
  }

 private:
  bool SetSink(const char* property) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink) return false;
    // Synced: buffers are taken at their play time, so playback keeps real time.
    g_object_set(sink, "sync", TRUE, nullptr);
    g_object_set(m_pipeline, property, sink, nullptr);
    return true;
  }

  bool ChangeState(GstState state) {
    return m_pipeline && gst_element_set_state(m_pipeline, state) != GST_STATE_CHANGE_FAILURE;
  }

  // Runs on whatever thread posted the message. The event is queued before the owner is told,
  // so the owner always finds it.
  static GstBusSyncReply OnBusMessage(GstBus*, GstMessage* msg, gpointer user) {
    auto* self = static_cast<GStreamerGraph*>(user);
    GstMessageType type = GST_MESSAGE_TYPE(msg);
    if (type == GST_MESSAGE_EOS) {
      self->NoteEvent(kMediaEventComplete);
    } else if (type == GST_MESSAGE_ERROR) {
      self->NoteEvent(kMediaEventError);
    }
    return GST_BUS_DROP;
  }

  void NoteEvent(MediaEventKind kind) {
    {
      std::lock_guard<std::mutex> hold(m_eventLock);
      // A full queue drops the newest; the owner was told of those waiting already.
      if (m_eventCount == kMaxEvents) return;
      m_events[(m_eventHead + m_eventCount) % kMaxEvents] = kind;
      ++m_eventCount;
    }
    if (m_notify) m_notify(m_notifyUser);
  }

  static constexpr size_t kMaxEvents = 16;

  const bool m_nullAudio;
  GstElement* m_pipeline = nullptr;
  GstBus* m_bus = nullptr;
  MediaNotifyFn m_notify = nullptr;
  void* m_notifyUser = nullptr;
  std::mutex m_eventLock;
  MediaEventKind m_events[kMaxEvents] = {};
  size_t m_eventHead = 0;
  size_t m_eventCount = 0;
};

}  // namespace

bool GStreamerBuiltIn() { return true; }

MediaGraph* CreateGStreamerGraph(bool nullAudio) {
  if (!StartGStreamer()) return nullptr;
  return new (std::nothrow) GStreamerGraph(nullAudio);
}

}  // namespace plat

#else  // built without GStreamer

namespace plat {

bool GStreamerBuiltIn() { return false; }
MediaGraph* CreateGStreamerGraph(bool) { return nullptr; }

}  // namespace plat

#endif
