/*
 * Copies a name byte by byte, cut to 127 characters; null empties the field.
 */
#include "scene/game/NoteSkin.h"

int SetSkinFileName(char* field, const char* name) {
  int i = 0;
  for (; name != nullptr && name[i] != 0 && i < kSkinFileNameSize - 1; ++i) field[i] = name[i];
  field[i] = 0;
  return name == nullptr || name[i] == 0 ? 1 : 0;
}
