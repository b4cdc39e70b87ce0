// The program itself on the real X11 backend under an Xvfb of the test's own: its window, found
// by its title with xdotool, has a 480 x 320 client area, and WM_DELETE_WINDOW ends it with 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files/AppResource.h"
#include "base/text/StringResource.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbServer.h"

namespace {

std::string Title() {
  RegisterBuiltInStringTable();
  YWCHAR buffer[64] = {};
  std::string title;
  if (LoadStringResourceBuf(100, buffer, 64) > 0)
    for (const YWCHAR* p = buffer; *p; ++p) title += static_cast<char>(*p);
  return title;
}

// The program copied into a folder of its own, so that whatever it writes beside itself stays
// in the test's folder.
std::string CopyProgram(const testing_support::TempDir& dir) {
  const std::string target = dir.File("tinkla");
  std::filesystem::copy_file(TINKLA_BINARY_DIR "/tinkla", target);
  return target;
}

// fontconfig loses a few hundred bytes while it reads its configuration; a sanitizer build of
// the program is told so, so that its leak check names only our own leaks.
pid_t Start(const std::string& program, const std::string& display, const testing_support::TempDir& dir) {
  dir.Write("lsan.supp", "leak:libfontconfig.so\n");
  std::vector<std::string> env = {"DISPLAY=" + display, "TINKLA_AUDIO=null", "HOME=/tmp",
                                  "LSAN_OPTIONS=suppressions=" + dir.File("lsan.supp")};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

// The first window of that exact name, or "" after about 20 s.
std::string FindWindow(const std::string& title) {
  for (int i = 0; i < 200; ++i) {
    testing_support::ProgramResult r = testing_support::RunProgram({"xdotool", "search", "--name", "^" + title + "$"});
    if (r.exitCode == 0 && !r.out.empty()) return r.out.substr(0, r.out.find('\n'));
    usleep(100 * 1000);
  }
  return "";
}

// The exit status, or -1 when the program did not end normally within about 30 s (it is killed).
int WaitExit(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(100 * 1000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(ProgramWindow, OpensAtTheDeviceSizeAndClosesWithZero) {
  const std::string title = Title();
  ASSERT_FALSE(title.empty());
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Start());
  setenv("DISPLAY", server.Name().c_str(), 1);  // for xdotool
  testing_support::TempDir dir;
  const pid_t pid = Start(CopyProgram(dir), server.Name(), dir);
  ASSERT_GT(pid, 0);

  const std::string window = FindWindow(title);
  if (window.empty()) WaitExit(pid);
  ASSERT_FALSE(window.empty()) << "no window named " << title;
  testing_support::ProgramResult geometry = testing_support::RunProgram({"xdotool", "getwindowgeometry", window});
  EXPECT_NE(geometry.out.find("Geometry: 480x320"), std::string::npos) << geometry.out;

  EXPECT_TRUE(testing_support::SendDeleteWindow(server.Name(), std::stoul(window)));
  EXPECT_EQ(WaitExit(pid), 0);
}

}  // namespace
