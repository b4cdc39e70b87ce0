/*
 * Spawns a program with its streams redirected by file actions, reads any captured output to the
 * end and then collects the exit status. The actions take effect in the child in the order they
 * are added. A program that does not start leaves the result's exit code at -1.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options) {
  ProgramResult result;
  if (argv.empty()) return result;
  bool capture = options.stdoutPath.empty();
  int pipeFds[2] = {-1, -1};
  if (capture && pipe(pipeFds) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, options.stdinPath.empty() ? "/dev/null" : options.stdinPath.c_str(),
                                   O_RDONLY, 0);
  if (capture) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // Added after stdout is set up, so stderr follows it to the pipe or the file.
  if (options.mergeStderr) posix_spawn_file_actions_adddup2(&actions, 1, 2);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (capture) {
    // While this copy of the write end stayed open, the read loop below would never see end of
    // file.
    close(pipeFds[1]);
    if (rc == 0) {
      char buffer[4096];
      ssize_t got;
      while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, size_t(got));
    }
    close(pipeFds[0]);
  }
  if (rc != 0) return result;
  int status = 0;
  // Waiting comes after reading, because a child blocked on a full pipe would not exit. One ended
  // by a signal keeps -1.
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace testing_support
