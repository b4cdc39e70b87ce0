#include "base/net/CYSocketThread.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "base/net/CYSocket.h"
#include "base/core/Memory.h"
#include "base/net/NetworkMutex.h"
#include "base/threads/PostedCallback.h"
#include "base/text/StrFunctionsA.h"

#include <atomic>

YIMPLEMENT_CLASS(CYSocketThread, CYThread)

namespace {

std::atomic<CYSocketThread::LookUpFn> g_lookUp{nullptr};
std::atomic<int> g_live{0};

uint32_t SystemLookUp(const char* host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* result = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &result) != 0) return 0;
  uint32_t address = 0;
  for (addrinfo* ai = result; ai; ai = ai->ai_next) {
    if (ai->ai_family == AF_INET && ai->ai_addr &&
        ai->ai_addrlen >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
      address = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
      if (address) break;
    }
  }
  freeaddrinfo(result);
  return address;
}

}  // namespace

void CYSocketThread::SetLookUpFunction(LookUpFn lookUp) {
  g_lookUp.store(lookUp, std::memory_order_release);
}

CYSocketThread* CYSocketThread::Create(CYSocket* socket, unsigned connection, const char* host,
                                       int port) {
  auto* thread = new CYSocketThread;
  if (!thread) return nullptr;
  thread->m_host = StrDupA(host ? host : "");
  if (!thread->m_host) {
    delete thread;
    return nullptr;
  }
  ++g_live;
  thread->m_socket = socket;
  thread->m_connection = connection;
  thread->m_port = port;
  thread->EnableRefCount();
  return thread;
}

CYSocketThread::~CYSocketThread() {
  // The thread must be finished with m_host before it goes.
  Kill();
  if (m_host) --g_live;
  MemFree(m_host);
}

int CYSocketThread::GetLiveCount() { return g_live.load(std::memory_order_acquire); }

uint32_t CYSocketThread::LookUp(const char* host) {
  if (!host || !*host) return 0;
  LookUpFn lookUp = g_lookUp.load(std::memory_order_acquire);
  const int locked = NetworkMutexLock();
  const uint32_t address = lookUp ? lookUp(host) : SystemLookUp(host);
  if (locked) NetworkMutexUnlock();
  return address;
}

int CYSocketThread::Run() {
  const uint32_t address = LookUp(m_host);
  // The resolver itself is the target: its own release is posted after this, so it is still
  // alive when the result runs.
  PostUiCallback(this, address, 0, CYSocket::OnResolved, 0);
  return 0;
}
