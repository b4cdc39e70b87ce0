// One entry of the UI thread's queue: a window (null for a thread message), a message id and two
// arguments. Windows, painting and input share this record with posted work and timers.
#pragma once

#include <cstdint>

namespace plat {

// Opaque window handle; null addresses the thread itself.
using WindowHandle = void*;

struct Message {
  WindowHandle window;
  uint32_t id;
  uintptr_t wparam;
  intptr_t lparam;
  uint64_t time;  // clock time at which the message was posted or the timer fired
};

// Message ids the queue itself produces or that the loop treats specially.
constexpr uint32_t kMsgQuit = 0x0012;   // wparam: exit code; ends the loop
constexpr uint32_t kMsgTimer = 0x0113;  // thread timer: wparam is the timer id
constexpr uint32_t kMsgUser = 0x0400;   // first id free for the program's own window messages
// Thread messages from here upwards belong to the application's own hook, not to dispatch.
constexpr uint32_t kMsgFirstAppThread = 0x1000;

inline bool IsAppThreadMessage(const Message& msg) {
  return msg.window == nullptr && msg.id >= kMsgFirstAppThread;
}

}  // namespace plat
