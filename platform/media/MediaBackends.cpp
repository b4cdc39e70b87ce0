// The list of media-graph backends and the process's choice among them.
#include <atomic>
#include <cstring>

#include "platform/media/FakeMediaGraph.h"
#include "platform/media/MediaGraph.h"
#include "platform/media/MediaGraphGStreamer.h"

namespace plat {

namespace {

constexpr const char* kDefaultBackend = "gstreamer";

std::atomic<const char*> g_backend{nullptr};

bool Always() { return true; }
MediaGraph* CreateFake() { return FakeMediaGraph::Create(); }
MediaGraph* CreateGStreamerAuto() { return CreateGStreamerGraph(false); }
MediaGraph* CreateGStreamerNull() { return CreateGStreamerGraph(true); }

struct BackendEntry {
  const char* name;
  bool (*builtIn)();
  MediaGraph* (*create)();
};

const BackendEntry kBackends[] = {
    {"gstreamer", GStreamerBuiltIn, CreateGStreamerAuto},
    {"gstreamer:null", GStreamerBuiltIn, CreateGStreamerNull},
    {"fake", Always, CreateFake},
};

const BackendEntry* Find(const char* name) {
  if (!name) return nullptr;
  for (const BackendEntry& entry : kBackends) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

}  // namespace

MediaGraph* CreateMediaGraph(const char* backend) {
  const BackendEntry* entry = Find(backend);
  return entry && entry->builtIn() ? entry->create() : nullptr;
}

bool MediaBackendBuiltIn(const char* backend) {
  const BackendEntry* entry = Find(backend);
  return entry && entry->builtIn();
}

void SetMediaBackend(const char* backend) {
  // The table's own string is kept, so the caller's text need not outlive the call; an unknown
  // name goes back to the default.
  const BackendEntry* entry = Find(backend);
  g_backend.store(entry ? entry->name : nullptr, std::memory_order_release);
}

const char* MediaBackend() {
  const char* name = g_backend.load(std::memory_order_acquire);
  return name ? name : kDefaultBackend;
}

}  // namespace plat
