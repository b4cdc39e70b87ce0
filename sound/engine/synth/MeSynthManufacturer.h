// The engine's own system-exclusive manufacturer id (three bytes, the extended form 00 xx xx).
#pragma once

#include <cstdint>

inline constexpr uint8_t kMeManufacturerId[3] = {0x00, 0x20, 0x7A};
