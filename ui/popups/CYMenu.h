// A menu: items with a command id, flags, a text and an optional sub-menu, in order.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"

class CYArray;

enum YMenuItemFlags {
  YMI_CHECK = 0x1,
  YMI_RADIO = 0x2,
  YMI_SUBMENU = 0x4,
  YMI_GROUP = 0x8,
  YMI_CHECKED = 0x10,
  YMI_DISABLED = 0x20,
};

class CYMenu;

struct YMenuItem {
  int commandId;
  int flags;
  CYMenu* subMenu;  // holds a reference; may be null
  YWCHAR* text;     // owned
};

class CYMenu : public CYObject {
  YDECLARE_CLASS(CYMenu)

 public:
  CYMenu();
  ~CYMenu() override;

  // Copies the text and takes a reference to the sub-menu. 0 when out of memory.
  int AppendItem(int commandId, int flags, const YWCHAR* text, CYMenu* subMenu);
  int GetItemCount() const;
  YMenuItem* GetItem(int index) const;

 private:
  CYArray* m_items;
};
