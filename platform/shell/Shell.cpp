/*
 * Checks a link's scheme and characters, then hands it to xdg-open as a single argument, and
 * builds percent-encoded mailto links. Each started child has to be waited for, either by the
 * caller or by a background thread.
 */
#include "platform/shell/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace plat {

namespace {

bool HasScheme(const char* link, const char* scheme) {
  const size_t n = std::strlen(scheme);
  return strncasecmp(link, scheme, n) == 0;
}

bool Unreserved(unsigned char c, const char* keep) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c == '-' || c == '.' || c == '_' || c == '~') return true;
  // strchr also matches the terminator, so a zero byte is ruled out first.
  return c != 0 && keep && std::strchr(keep, c) != nullptr;
}

void AppendEncoded(std::string& out, const char* text, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  // Bytes are read unsigned so that those above 0x7F index kHex correctly: a space becomes "%20"
  // and the UTF-8 pair C3 A9 becomes "%C3%A9".
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (Unreserved(*p, keep)) {
      out += static_cast<char>(*p);
    } else {
      out += '%';
      out += kHex[*p >> 4];
      out += kHex[*p & 15];
    }
  }
}

}  // namespace

bool IsOpenableLink(const char* link) {
  if (!link) return false;
  if (!HasScheme(link, "http:") && !HasScheme(link, "https:") && !HasScheme(link, "mailto:"))
    return false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(link); *p; ++p) {
    if (*p < 0x20 || *p == 0x7f) return false;
  }
  return true;
}

bool ShellOpen(const char* link, int* exitStatus) {
  if (!IsOpenableLink(link)) return false;
  char program[] = "xdg-open";
  std::string arg(link);
  // argv takes writable char pointers, hence the array and the string copy instead of literals.
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  if (exitStatus) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. A child that did not exit normally
    // is reported as -1.
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  // Without this wait the finished child would remain as a zombie while the process runs.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::string MakeMailLink(const char* address, const char* subject, const char* body) {
  std::string link = "mailto:";
  AppendEncoded(link, address ? address : "", "@");
  char sep = '?';
  if (subject && *subject) {
    link += "?subject=";
    AppendEncoded(link, subject, nullptr);
    sep = '&';
  }
  if (body && *body) {
    link += sep;
    link += "body=";
    AppendEncoded(link, body, nullptr);
  }
  return link;
}

}  // namespace plat
