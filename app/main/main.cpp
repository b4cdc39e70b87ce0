// The program's entry point.
#include "base/AppResource.h"
#include "base/Library.h"

int main() {
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  LibraryInit(nullptr);
  LibraryShutdown();
  return 0;
}
