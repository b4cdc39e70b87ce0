// Peers for the network suites, all on 127.0.0.1 and all started and stopped by the test itself:
// long-running child processes (the scripted Python server, nginx, tinyproxy), free ports, and a
// recorder of what the HTTP client reports.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/net/CYHttpNotify.h"
#include "base/net/ProxySettings.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace net_test {

// A new TCP socket bound to a port of 127.0.0.1 that the kernel chose, listening with `backlog`
// unless it is negative; *port is the port and *address the whole address.
inline int BoundLoopbackSocket(int backlog, int* port, sockaddr_in* address = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  if (backlog >= 0) ::listen(fd, backlog);
  socklen_t len = sizeof(a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  if (address) *address = a;
  return fd;
}

// A port on 127.0.0.1 that nothing listens on right now.
inline int FreeLoopbackPort() {
  int port = 0;
  ::close(BoundLoopbackSocket(-1, &port));
  return port;
}

// A loopback port that refuses connections: bound by the test and never listened on, so no other
// program can take it while the test uses it.
class RefusingPort {
 public:
  RefusingPort() { m_fd = BoundLoopbackSocket(-1, &m_port); }
  ~RefusingPort() { ::close(m_fd); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// A listening socket of the test's own that never accepts: connections to it complete in the
// kernel and then hear nothing. With `fillBacklog` its one-place queue is filled first, so that
// later connects never complete.
class QuietListener {
 public:
  explicit QuietListener(bool fillBacklog = false) {
    sockaddr_in a{};
    m_fd = BoundLoopbackSocket(0, &m_port, &a);
    if (fillBacklog) {
      m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
      ::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
  }
  ~QuietListener() {
    if (m_filler >= 0) ::close(m_filler);
    ::close(m_fd);
  }
  int port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_filler = -1;
  int m_port = 0;
};

// Accepts one connection on the test's own listener (the kernel has completed it already).
class AcceptingListener {
 public:
  AcceptingListener() { m_fd = BoundLoopbackSocket(4, &m_port); }
  ~AcceptingListener() {
    if (m_peer >= 0) ::close(m_peer);
    ::close(m_fd);
  }
  int port() const { return m_port; }
  // The accepted peer, or -1 when nobody connected within a second. A peer accepted before
  // is closed first.
  int Accept() {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) != 1) return -1;
    ClosePeer();
    m_peer = ::accept(m_fd, nullptr, nullptr);
    return m_peer;
  }
  int peer() const { return m_peer; }
  // Writes all of `bytes` to the accepted peer.
  bool Write(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = ::send(m_peer, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  // What the peer has sent so far (waits up to `ms` for the first bytes).
  std::string Read(int ms = 1000) {
    std::string got;
    pollfd p{m_peer, POLLIN, 0};
    while (::poll(&p, 1, got.empty() ? ms : 0) == 1) {
      char buffer[4096];
      ssize_t n = ::recv(m_peer, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  void ClosePeer() {
    if (m_peer >= 0) ::close(m_peer);
    m_peer = -1;
  }

 private:
  int m_fd = -1;
  int m_peer = -1;
  int m_port = 0;
};

// True once something accepts connections on 127.0.0.1:port (waits up to `limit`).
inline bool WaitForPort(int port, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    ::close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A child process started with an argument vector (never a shell). Its standard output can be
// read through a pipe; it is stopped (SIGTERM, then SIGKILL) when the object goes.
class Child {
 public:
  Child() = default;
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Start(const std::vector<std::string>& args, bool pipeOutput) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    if (pipeOutput) {
      if (pipe2(out, O_CLOEXEC) != 0) return false;
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeOutput) {
      ::close(out[1]);
      m_out = out[0];
    }
    if (rc != 0) m_pid = -1;
    return rc == 0;
  }

  // One line of the child's output (without its newline), or "" after `limit`.
  std::string ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_out >= 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd p{m_out, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char c;
      if (::read(m_out, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return "";
  }

  // The child has not exited (yet).
  bool Running() {
    if (m_pid <= 0) return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    m_pid = -1;
    return false;
  }

  void Stop() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100; ++i) {
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
          m_pid = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
      }
    }
    if (m_out >= 0) ::close(m_out);
    m_out = -1;
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
};

// Starts a server of ours on a port chosen free. The port is free when it is chosen, but another
// program may take it before the server binds it: a server that has exited once the port
// answers lost that race (what answers is not ours), and is started again on another port.
// `launch(port)` starts the child; false when it cannot start at all.
template <class Launch>
bool StartOnFreePort(Child& child, int* port, Launch launch) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    *port = FreeLoopbackPort();
    if (!launch(*port)) return false;
    if (WaitForPort(*port)) {
      // A server that could not bind exits at once; give it a moment to show it.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (child.Running()) return true;
    }
    child.Stop();
  }
  return false;
}

// The scripted server of tests/base/fixtures/http_script_server.py under the build's Python.
class ScriptServer {
 public:
  bool Start() {
    if (!m_child.Start(
            {testing_support::kPython, testing_support::SourcePath("tests/base/fixtures/http_script_server.py")},
            true)) {
      return false;
    }
    const std::string line = m_child.ReadLine();
    if (line.rfind("PORT ", 0) != 0) return false;
    m_port = std::stoi(line.substr(5));
    return m_port > 0;
  }
  int port() const { return m_port; }

 private:
  Child m_child;
  int m_port = 0;
};

// The same bytes the scripted server sends for a body of n bytes.
inline std::string ScriptBody(int n) {
  std::string s(static_cast<size_t>(n), '\0');
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<char>((i * 7 + i / 251) % 256);
  return s;
}

// What the HTTP client reported, in order, with an optional hook run after each report.
class Recorder : public CYHttpNotify {
 public:
  void OnRequestSent() override {
    ++requestsSent;
    Hook("sent", 0);
  }
  void OnResponse(int s) override {
    status = s;
    ++responses;
    Hook("response", s);
  }
  void OnData(const char* data, int length) override {
    body.append(data, static_cast<size_t>(length));
    ++pieces;
    Hook("data", length);
  }
  void OnComplete(int code) override {
    completes.push_back(code);
    Hook("complete", code);
  }
  void OnError(int code) override {
    errors.push_back(code);
    Hook("error", code);
  }
  bool Ended() const { return !completes.empty() || !errors.empty(); }

  std::function<void(const char* what, int value)> hook;
  int requestsSent = 0;
  int responses = 0;
  int status = -1;
  int pieces = 0;
  std::string body;
  std::vector<int> completes;
  std::vector<int> errors;

 private:
  void Hook(const char* what, int value) {
    if (hook) hook(what, value);
  }
};

// Proxy settings for a test: none, or the given text.
inline const char* NoProxy(void*) { return nullptr; }
inline const char* ProxyText(void* text) { return static_cast<const char*>(text); }

}  // namespace net_test
