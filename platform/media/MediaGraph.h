// A media graph: everything needed to play one media file (decoding, output, position), behind
// one interface with a backend per framework. The owner drives it from one thread (the UI
// thread); the graph tells it through a notify function, from any thread, that events wait, and
// the owner then takes them on its own thread.
#pragma once

#include <cstdint>

namespace plat {

// What the owner takes out of a graph.
enum MediaEventKind : uint32_t {
  kMediaEventComplete = 1,  // the stream played to its end
  kMediaEventError = 2,     // playback failed; the graph stops on its own
};

// Called when at least one event waits. May run on a framework thread, or inside a graph call.
using MediaNotifyFn = void (*)(void* user);

class MediaGraph {
 public:
  virtual ~MediaGraph() = default;

  // Set before Render; stays for the graph's life.
  virtual void SetNotify(MediaNotifyFn fn, void* user) = 0;
  // Builds the graph for a file (absolute UTF-8 path) and leaves it stopped at its start. False
  // when the file cannot be played; the graph is then good for nothing but deleting.
  virtual bool Render(const char* pathUtf8) = 0;
  virtual bool Run() = 0;
  virtual bool Pause() = 0;
  // Halts playback where it is; Run goes on from there.
  virtual bool Stop() = 0;
  // Moves to an absolute position (to the nearest key frame). False when the seek failed.
  virtual bool SeekMs(int64_t ms) = 0;
  // Milliseconds, or -1 when the graph cannot tell.
  virtual int64_t PositionMs() = 0;
  virtual int64_t DurationMs() = 0;
  // Takes the next waiting event without waiting; false when none waits.
  virtual bool NextEvent(MediaEventKind* kind) = 0;
};

// A new graph of the named backend, or null when the name is unknown, the backend was not built
// in, or it cannot start. Backends:
//   "gstreamer"      the system's audio output (GStreamer's automatic choice)
//   "gstreamer:null" a fake audio sink that keeps real time and makes no sound
//   "fake"           FakeMediaGraph (FakeMediaGraph.h), driven by tests
MediaGraph* CreateMediaGraph(const char* backend);
// Whether the named backend is part of this build.
bool MediaBackendBuiltIn(const char* backend);

// The backend the program's players use: "gstreamer" unless set. Set it before players open
// (tests); null or an unknown name goes back to the default.
void SetMediaBackend(const char* backend);
const char* MediaBackend();

}  // namespace plat
