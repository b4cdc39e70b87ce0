// The library's mutex primitives (the network mutex is the one user). The mutex is recursive:
// the thread that holds it may lock it again and must unlock it as often.
#pragma once

using YHANDLE = void*;

// A new unlocked mutex, or null.
YHANDLE MutexCreate();
// Waits without a time-out; 1 once held, 0 for a null handle or a failed wait.
int MutexLock(YHANDLE mutex);
// 1 on success; 0 when the calling thread does not hold the mutex.
int MutexUnlock(YHANDLE mutex);
// Frees the mutex; 0 for a null handle or one still held (it is then left alone, since another
// thread may be waiting on it).
int HandleClose(YHANDLE handle);
