// Prints the best score that a stored score text stands for, one text per argument, through the
// program's own score codec, so that the end-to-end run can read the user data it left behind.
#include <cstdio>

#include "songs/ScoreText.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_score_decode TEXT...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) std::printf("%g\n", static_cast<double>(DecodeScore(argv[i])));
  return 0;
}
