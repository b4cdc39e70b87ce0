// Statuses of the sample decoders (the engine's codes).
#pragma once

constexpr int ME_DEC_BAD_PARAM = 4;
constexpr int ME_DEC_NOT_READY = 6;
constexpr int ME_DEC_UNKNOWN_COMPRESSION = 17;
constexpr int ME_DEC_NOT_SUPPORTED = 3;
