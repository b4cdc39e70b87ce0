// The program's entry point.
#include "base/files/AppResource.h"
#include "base/core/Library.h"

int main() {
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  LibraryInit(nullptr);
  LibraryShutdown();
  return 0;
}
