// A non-blocking TCP client socket driven from the UI thread: it connects (to the configured
// proxy in place of the target when one is set), polls itself every 10 ms by re-posting a
// callback, and reports to one CYSocketNotify owner. A target given by name is looked up on a
// CYSocketThread and the result posted back.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/net/CYSocketNotify.h"

class CYSocketThread;

class CYSocket : public CYObject {
  YDECLARE_CLASS(CYSocket)

 public:
  enum : unsigned {
    kResolving = 1,   // the target's name is being looked up
    kConnecting = 2,  // connect started, not yet complete
    kConnected = 4,
    kWaitingToSend = 0x100  // a Send went out; the owner hears OnSend(0) once it has left
  };
  static constexpr int kReceiveSize = 4096;
  static constexpr uint32_t kPollIntervalMs = 10;
  static constexpr uint64_t kIdleAfterMs = 1000;

  // A new socket, already counted with no holders: the owner takes its reference with AddRef.
  static CYSocket* Create(intptr_t userValue);
  ~CYSocket() override;

  void SetNotify(CYSocketNotify* notify) { m_notify = notify; }
  intptr_t GetUserValue() const { return m_userValue; }
  unsigned GetFlags() const { return m_flags; }
  bool IsOpen() const { return m_fd >= 0; }
  // The host and port given to Connect, and the proxy used for it (null when none).
  const char* GetHost() const { return m_host; }
  int GetPort() const { return m_port; }
  const char* GetProxyHost() const { return m_proxyHost; }
  int GetProxyPort() const { return m_proxyPort; }

  // Starts a connection. 1 when it started (the outcome comes as OnConnect); 0 when a socket is
  // already open, the host is empty, the port lies outside 1..65535, or the connection cannot be
  // started (the socket is then closed).
  int Connect(const char* host, int port);
  // -1 unless open and connected; otherwise the bytes the system took (0 when its buffer is full
  // for now), or -1 on failure. A Send is followed by OnSend(0) once the data has gone.
  int Send(const void* data, int length);
  // Closes an open socket and reports OnClose(0); does nothing when already closed.
  void Close();

  // The posted result of a look-up (UI thread): target is the resolver, arg1 the IPv4 address
  // in network order (0 when the look-up failed).
  static void OnResolved(void* resolver, uintptr_t address, uintptr_t);

 private:
  explicit CYSocket(intptr_t userValue) : m_userValue(userValue) {}

  static void Poll(void* socket, uintptr_t connection, uintptr_t);
  void PollOnce(unsigned connection);
  void Resolved(unsigned connection, uint32_t address, int port);
  // Starts the TCP connect to an IPv4 address; with `takeRef` the polling chain gets a new
  // reference, else it inherits the caller's. 0 when it could not start.
  int StartConnect(uint32_t address, int port, bool takeRef);
  int StartResolver(const char* target, int port);
  void ReportError(int error, unsigned connection);
  // True while `connection` is still the socket's open connection: an owner may close or
  // reconnect from inside any notification.
  bool IsCurrent(unsigned connection) const { return m_fd >= 0 && m_connection == connection; }
  void FreeTexts();

  intptr_t m_userValue;
  int m_fd = -1;
  unsigned m_flags = 0;
  // Moves on at every Connect and Close, so polls and look-ups of an older connection know
  // they are stale.
  unsigned m_connection = 0;
  char* m_host = nullptr;
  int m_port = 0;
  char* m_proxyHost = nullptr;
  int m_proxyPort = 0;
  char* m_receiveBuffer = nullptr;
  uint64_t m_lastActivity = 0;
  // The first quiet poll after a connect starts reports OnIdle at once.
  bool m_idleDue = false;
  CYSocketNotify* m_notify = nullptr;
};
