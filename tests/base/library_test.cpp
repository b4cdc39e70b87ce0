/*
 * Installs recording hooks in the library's module slots and checks the order in which start and
 * shutdown run them. The slot number is a template argument because the hooks are plain functions
 * without user data; each adds its name to g_calls. The slots outlive a test, so a test that
 * changes them also resets them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/core/Library.h"

namespace {

std::vector<std::string> g_calls;

template <int Slot>
void Init(YHINSTANCE) {
  g_calls.push_back("init" + std::to_string(Slot));
}
template <int Slot>
void Term() {
  g_calls.push_back("term" + std::to_string(Slot));
}

template <int... Slots>
void InstallAll(std::integer_sequence<int, Slots...>) {
  (LibrarySetModuleHooks(Slots + 1, &Init<Slots + 1>, &Term<Slots + 1>), ...);
}

TEST(LibraryTest, HooksRunInOrderAndShutDownInReverse) {
  // The sequence starts at 0 but slots start at 1, hence the + 1 in InstallAll.
  InstallAll(std::make_integer_sequence<int, YMOD_COUNT>{});
  g_calls.clear();
  LibraryInit(nullptr);
  LibraryShutdown();
  std::vector<std::string> expected;
  for (int i = 1; i <= 17; ++i) expected.push_back("init" + std::to_string(i));
  for (int i = 17; i >= 1; --i) expected.push_back("term" + std::to_string(i));
  EXPECT_EQ(g_calls, expected);
  LibraryResetModuleHooks();
}

TEST(LibraryTest, BadSlotsAreRefusedAndBaseHooksComeBack) {
  EXPECT_EQ(LibrarySetModuleHooks(0, nullptr, nullptr), 0);
  EXPECT_EQ(LibrarySetModuleHooks(18, nullptr, nullptr), 0);
  LibrarySetModuleHooks(YMOD_TIMER_LIST, nullptr, nullptr);
  LibraryResetModuleHooks();
  YModuleInitFn init = nullptr;
  YModuleTermFn term = nullptr;
  ASSERT_EQ(LibraryGetModuleHooks(YMOD_TIMER_LIST, &init, &term), 1);
  // Both were set to null above, so the reset has restored them.
  EXPECT_NE(init, nullptr);
  EXPECT_NE(term, nullptr);
  // The default frame runs cleanly.
  LibraryInit(nullptr);
  LibraryShutdown();
}

TEST(LibraryTest, Version) { EXPECT_EQ(std::u16string(GetLibraryVersion()), u"V1.0.0"); }

}  // namespace
