// The short-lived worker that looks up a socket's target name. It works on its own copy of the
// name, holds the network mutex around the look-up, and posts the result to the UI thread, where
// the socket checks that the result still belongs to its current connection.
#pragma once

#include <cstdint>

#include "base/threads/CYThread.h"

class CYSocket;

class CYSocketThread : public CYThread {
  YDECLARE_CLASS(CYSocketThread)

 public:
  // A new counted resolver for `socket`'s connection number `connection`, or null when memory
  // ran out. The socket reference the resolver stands for is the caller's to take.
  static CYSocketThread* Create(CYSocket* socket, unsigned connection, const char* host, int port);
  ~CYSocketThread() override;

  int Run() override;

  CYSocket* GetSocket() const { return m_socket; }
  unsigned GetConnection() const { return m_connection; }
  int GetPort() const { return m_port; }

  // The look-up itself: the first IPv4 address of `host` in network order, 0 when none. Holds
  // the network mutex around the system's resolver (or the one installed below).
  static uint32_t LookUp(const char* host);

  // Resolvers alive: started and not yet released on the UI thread after their look-up.
  static int GetLiveCount();

  // Replaces the system's resolver (for tests: names that must fail without asking a name
  // server, or a look-up held back on purpose); null goes back to the system's.
  using LookUpFn = uint32_t (*)(const char* host);
  static void SetLookUpFunction(LookUpFn lookUp);

 private:
  CYSocketThread() = default;

  CYSocket* m_socket = nullptr;  // touched only on the UI thread
  unsigned m_connection = 0;
  char* m_host = nullptr;  // the resolver's own copy
  int m_port = 0;
};
