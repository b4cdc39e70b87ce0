#include "base/net/CYSocket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/net/CYSocketThread.h"
#include "base/core/Memory.h"
#include "base/threads/PostedCallback.h"
#include "base/net/ProxySettings.h"
#include "base/text/StrFunctionsA.h"
#include "base/threads/TimeFunctions.h"

YIMPLEMENT_CLASS(CYSocket, CYObject)

namespace {

// Error codes of a poll, as OnClose reports them.
constexpr int kErrorFailed = -1;
constexpr int kErrorPeerClosed = 7;

}  // namespace

CYSocket* CYSocket::Create(intptr_t userValue) {
  auto* socket = new CYSocket(userValue);
  if (socket) socket->EnableRefCount();
  return socket;
}

CYSocket::~CYSocket() {
  // The last holder let go: nobody is listening any more.
  m_notify = nullptr;
  Close();
  FreeTexts();
}

void CYSocket::FreeTexts() {
  MemFree(m_host);
  MemFree(m_proxyHost);
  m_host = nullptr;
  m_proxyHost = nullptr;
  m_port = 0;
  m_proxyPort = 0;
}

int CYSocket::Connect(const char* host, int port) {
  if (m_fd >= 0) return 0;
  if (!host || !*host || port < 1 || port > 65535) return 0;
  // Copied before the older copies go: the caller may reconnect with GetHost() itself.
  char* copy = StrDupA(host);
  if (!copy) return 0;
  FreeTexts();
  m_host = copy;
  m_port = port;

  char proxyHost[YPROXY_HOST_MAX + 1];
  int proxyPort = 0;
  if (GetProxyFromRegistry(proxyHost, static_cast<int>(sizeof(proxyHost)), &proxyPort)) {
    m_proxyHost = StrDupA(proxyHost);
    if (!m_proxyHost) return 0;
    m_proxyPort = proxyPort;
  }
  const char* target = m_proxyHost ? m_proxyHost : m_host;
  const int targetPort = m_proxyHost ? m_proxyPort : m_port;

  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (m_fd < 0) return 0;
  ++m_connection;

  in_addr address{};
  if (inet_pton(AF_INET, target, &address) != 1) return StartResolver(target, targetPort);
  if (!StartConnect(address.s_addr, targetPort, true)) {
    Close();
    return 0;
  }
  return 1;
}

int CYSocket::StartResolver(const char* target, int port) {
  CYSocketThread* resolver = CYSocketThread::Create(this, m_connection, target, port);
  m_flags |= kResolving;
  m_idleDue = true;
  // The resolver's reference, handed back when its result has been handled.
  AddRef();
  if (!resolver || !resolver->Start(0, 0)) {
    delete resolver;
    Close();
    Release();  // may destroy this socket: nothing of it is touched afterwards
    return 0;
  }
  return 1;
}

int CYSocket::StartConnect(uint32_t address, int port, bool takeRef) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<uint16_t>(port));
  peer.sin_addr.s_addr = address;
  if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0 &&
      errno != EINPROGRESS) {
    return 0;
  }
  if (!m_receiveBuffer) m_receiveBuffer = static_cast<char*>(MemAlloc(kReceiveSize));
  if (!m_receiveBuffer) return 0;
  if (!PostUiCallback(this, m_connection, 0, Poll, kPollIntervalMs)) return 0;
  m_flags |= kConnecting;
  m_idleDue = true;
  if (takeRef) AddRef();
  return 1;
}

int CYSocket::Send(const void* data, int length) {
  if (m_fd < 0 || !(m_flags & kConnected) || !data || length < 0) return -1;
  if (length == 0) return 0;
  const ssize_t sent = ::send(m_fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
  m_flags |= kWaitingToSend;
  if (sent < 0) {
    // A full send buffer is no failure: OnSend(0) follows once it has room again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    return -1;
  }
  return static_cast<int>(sent);
}

void CYSocket::Close() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
  MemFree(m_receiveBuffer);
  m_receiveBuffer = nullptr;
  // Cleared before the owner hears of it, so that it may connect again from inside OnClose.
  m_flags = 0;
  m_idleDue = false;
  ++m_connection;
  if (m_notify) m_notify->OnClose(0);
}

void CYSocket::OnResolved(void* resolver, uintptr_t address, uintptr_t) {
  auto* thread = static_cast<CYSocketThread*>(resolver);
  if (!thread || !thread->GetSocket()) return;
  thread->GetSocket()->Resolved(thread->GetConnection(), static_cast<uint32_t>(address),
                                thread->GetPort());
}

void CYSocket::Resolved(unsigned connection, uint32_t address, int port) {
  // Closed, or closed and connected anew, in the meantime: the result is stale.
  if (!IsCurrent(connection) || !(m_flags & kResolving)) {
    Release();
    return;
  }
  m_flags &= ~kResolving;
  if (address && StartConnect(address, port, false)) return;  // the reference now polls
  if (m_notify) {
    m_notify->OnConnect(1);
  } else {
    Close();
  }
  Release();  // may destroy this socket
}

void CYSocket::Poll(void* socket, uintptr_t connection, uintptr_t) {
  auto* self = static_cast<CYSocket*>(socket);
  if (!self) return;
  const auto current = static_cast<unsigned>(connection);
  if (!self->IsCurrent(current)) {
    self->Release();  // the chain ends with its reference
    return;
  }
  if (!PostUiCallback(self, current, 0, Poll, kPollIntervalMs)) {
    // Without a next poll the connection would hang unseen: end it, and the chain.
    self->ReportError(kErrorFailed, current);
    if (self->IsCurrent(current)) self->Close();
    self->Release();
    return;
  }
  // The reference now belongs to the next poll, which cannot run before this one returns.
  self->PollOnce(current);
}

void CYSocket::PollOnce(unsigned connection) {
  // After a failed connect the socket waits for its owner to close it; only time passes.
  const bool watched = (m_flags & (kConnecting | kConnected)) != 0;
  pollfd entry{};
  entry.fd = m_fd;
  entry.events = POLLIN;
  if (m_flags & (kConnecting | kWaitingToSend)) entry.events |= POLLOUT;
  int ready = 0;
  int error = 0;
  if (watched) {
    ready = ::poll(&entry, 1, 0);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        ready = 0;
      } else {
        error = kErrorFailed;
      }
    }
  }
  const uint64_t now = TimeGetTickCount();

  if (ready > 0) {
    m_lastActivity = now;
    m_idleDue = false;
    const short events = entry.revents;
    if (events & POLLNVAL) {
      error = kErrorFailed;
    } else if (m_flags & kConnecting) {
      // Linux reports a finished connect as writable whether it worked or not; the socket's
      // pending error tells which.
      if (events & (POLLOUT | POLLERR | POLLHUP)) {
        int soError = 0;
        socklen_t size = sizeof(soError);
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0 || soError != 0) {
          error = kErrorFailed;
        } else {
          m_flags = (m_flags & ~kConnecting) | kConnected;
          if (m_notify) m_notify->OnConnect(0);
          if (!IsCurrent(connection)) return;
          if (m_notify) m_notify->OnSend(0);
          if (!IsCurrent(connection)) return;
        }
      }
    } else if ((m_flags & kWaitingToSend) && (events & POLLOUT)) {
      m_flags &= ~kWaitingToSend;
      if (m_notify) m_notify->OnSend(0);
      if (!IsCurrent(connection)) return;
    }
    if (!error && (m_flags & kConnected) && (events & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t got = ::recv(m_fd, m_receiveBuffer, kReceiveSize, 0);
      if (got > 0) {
        if (m_notify) m_notify->OnReceive(0, m_receiveBuffer, static_cast<int>(got));
        if (!IsCurrent(connection)) return;
      } else if (got == 0) {
        error = kErrorPeerClosed;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        error = kErrorFailed;
      }
    }
  } else if (!error && (m_idleDue || now - m_lastActivity > kIdleAfterMs)) {
    m_lastActivity = now;
    m_idleDue = false;
    if (m_notify) m_notify->OnIdle();
    if (!IsCurrent(connection)) return;
  }
  if (error) ReportError(error, connection);
}

void CYSocket::ReportError(int error, unsigned connection) {
  if (!m_notify) {
    Close();
    return;
  }
  if (m_flags & kConnecting) {
    // The connection is dead; the owner decides when to close it, and hears of it once.
    m_flags &= ~kConnecting;
    m_notify->OnConnect(1);
  } else if (m_flags & kWaitingToSend) {
    m_flags &= ~kWaitingToSend;
    m_notify->OnSend(3);
  } else {
    m_notify->OnClose(error);
    if (IsCurrent(connection)) Close();
  }
}
