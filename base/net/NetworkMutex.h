// Socket start-up and shutdown, and the library's network mutex: one mutex held around every
// host-name look-up, so that two look-ups never run at once.
#pragma once

// Creates the network mutex (once; a second call keeps the first). Called by the application's
// initialisation before any socket connects. POSIX sockets need no other start-up.
void SocketStartup();
// Closes the network mutex. A look-up still running is waited for first, so the mutex never goes
// away under the thread that holds it.
void SocketCleanup();

// Resolver threads: take and give back the network mutex. Lock returns 1 when the mutex is held,
// 0 when sockets were never started (the look-up then runs without it). Unlock only after a Lock
// that returned 1.
int NetworkMutexLock();
void NetworkMutexUnlock();
