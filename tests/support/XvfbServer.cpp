/*
 * Runs a private X server and talks to it as a separate client to watch or close windows. Start
 * hands the write end of a pipe to the child and reads the display number from the other end, so a
 * number also means that the server is up. The process id stored there is what the destructor uses
 * to stop it. WaitViewable and SendDeleteWindow each open and close their own connection.
 */
#include "tests/support/XvfbServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

XvfbServer::~XvfbServer() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    // Reaps the child, which would otherwise stay a zombie.
    waitpid(m_pid, &status, 0);
  }
}

bool XvfbServer::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that dies ends the read at once instead of
  // running out the 20 seconds.
  close(fds[1]);
  if (rc != 0) {
    // The destructor signals a positive id, and a failed spawn may leave this one unspecified.
    m_pid = -1;
    close(fds[0]);
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // The process may still be running here; the destructor stops it.
  if (number.empty()) return false;
  m_name = ":" + number;
  return true;
}

bool WaitViewable(const std::string& display, uint64_t window) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  bool viewable = false;
  for (int i = 0; i < 500 && !viewable; ++i) {
    XWindowAttributes attrs;
    viewable = XGetWindowAttributes(d, static_cast<::Window>(window), &attrs) && attrs.map_state == IsViewable;
    if (!viewable) usleep(10000);
  }
  XCloseDisplay(d);
  return viewable;
}

bool SendDeleteWindow(const std::string& display, uint64_t window) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = static_cast<::Window>(window);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, static_cast<::Window>(window), False, NoEventMask, &ev);
  // Sends the event out and waits for the server to process it before the connection closes.
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

std::vector<uint8_t> FrameAsRgb(const plat::Frame& f) {
  std::vector<uint8_t> rgb;
  for (int32_t y = 0; y < f.height; ++y) {
    for (int32_t x = 0; x < f.width; ++x) {
      const uint8_t* p = f.pixels + y * f.stride + x * 4;
      // A 0xAARRGGBB word lies in memory as B, G, R, A on a little-endian machine: bytes 30 20 10
      // FF come out as 10 20 30.
      rgb.insert(rgb.end(), {p[2], p[1], p[0]});
    }
  }
  return rgb;
}

}  // namespace testing_support
