// The fixed 20-byte key of kind-2 song files (19 ASCII characters and a zero byte), shared by the
// song reader and the song packer. It only keeps song files from reading as plain MIDI files; it
// protects nothing, and changing it makes every kind-2 song file already written unreadable.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kSongFileKeySize = 20;
inline constexpr uint8_t kSongFileKey[kSongFileKeySize] = {'T', 'i', 'n', 'k', 'l', 'a', ' ',
                                                           'f', 'a', 'l', 'l', 'i', 'n', 'g',
                                                           ' ', 'k', 'e', 'y', 's', 0};
