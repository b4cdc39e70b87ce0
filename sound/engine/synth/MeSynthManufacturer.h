// The engine's own system-exclusive manufacturer id: the number the bank's conditions answer for
// the manufacturer query, in the three-byte form (00, then the number in two bytes).
#pragma once

#include <cstdint>

#include "sound/engine/bank/MeConditions.h"

inline constexpr uint8_t kMeManufacturerId[3] = {0x00, static_cast<uint8_t>((ME_DLS_MANUFACTURER_ID >> 7) & 0x7F),
                                                 static_cast<uint8_t>(ME_DLS_MANUFACTURER_ID & 0x7F)};
