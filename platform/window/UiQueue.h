// The queue of the program's UI thread, reachable from every thread that needs to post to it.
#pragma once

#include "platform/window/MessageQueue.h"

namespace plat {

// The queue in use: the one installed with SetUiQueue, else a process-wide queue on the system
// clock. Callable from any thread.
MessageQueue& UiQueue();
// Installs a queue of the caller's (a test's, with its own clock); null goes back to the
// process-wide one. Change it only while no other thread posts.
void SetUiQueue(MessageQueue* queue);

}  // namespace plat
