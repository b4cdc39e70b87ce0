// Runs an outside reference program from an argument vector (looked up on PATH, never through a
// shell) and captures what it writes.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program could not be started or did not exit normally
  std::string out;    // standard output (and standard error with mergeStderr), unless redirected
};

struct ProgramOptions {
  std::string stdinPath;   // empty: no input
  std::string stdoutPath;  // empty: captured into ProgramResult::out
  bool mergeStderr = false;
};

inline ProgramOptions InputFrom(const std::string& path) { return {path, "", false}; }
inline ProgramOptions OutputTo(const std::string& path) { return {"", path, false}; }
inline ProgramOptions WithStderr() { return {"", "", true}; }

ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options = {});

// True when the program ran and exited with 0.
inline bool RunOk(const std::vector<std::string>& argv, const ProgramOptions& options = {}) {
  return RunProgram(argv, options).exitCode == 0;
}

}  // namespace testing_support
