// The installed skins: every folder under "skins" (in the AppRes folder or among the built-in
// data files) whose main.xml can be read, with the description from its info element.
#pragma once

#include "base/core/YTypes.h"

// One entry; the texts live in the same allocation.
struct SkinInfo {
  SkinInfo* next;
  const YWCHAR* folder;
  const YWCHAR* name;
  const YWCHAR* author;
  const YWCHAR* description;
};

// Once (while the list is empty): the skins of the AppRes folder in name order, then the built-in
// ones not found there. Returns the number of entries.
int EnumerateSkins();
SkinInfo* GetSkinList();
void FreeSkinList();
