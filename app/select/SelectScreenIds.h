// The numbers the selection screens share with the main screen: their view ids, the commands of
// their title-bar buttons (also what they report back with) and their list ids.
#pragma once

#include <cstdint>

// The main screen's view: its container hears the screens' results.
constexpr uint32_t kMainScreenViewId = 3000;

constexpr uint32_t kSelectSongViewId = 3002;
constexpr uint32_t kSelectSongBack = 3003;
constexpr uint32_t kSelectTrackViewId = 3004;
constexpr uint32_t kSelectTrackBack = 3005;
constexpr uint32_t kSelectProgramViewId = 3006;
constexpr uint32_t kSelectProgramBack = 3007;

constexpr uint32_t kSelectListId = 5000;
constexpr uint32_t kSelectSecondListId = 5001;
// Creation flags of the screens' lists.
constexpr uint32_t kSelectListFlags = 0x62900000;
