// What the buttons, labels and bars share about their drawables: slots that hold one reference
// and take only the right class, the defaults looked up by name, and measuring and drawing an
// icon with a text as one block.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "ui/graphics/YGeometry.h"

class CYCanvas;
class CYDrawable;
class CYIconDrawable;
class CYImage;
class CYImgList;

// Releases the slot's drawable, then takes the new one when it is of the class (null clears).
// 0 when a drawable of another class was refused: the slot is then empty.
int SetDrawableSlot(CYDrawable** slot, CYDrawable* drawable, const YRuntimeClass* cls);
// Fills an empty slot from the drawable file by name (only one of the class is taken).
void LoadDrawableSlot(CYDrawable** slot, const YWCHAR* file, const char* name,
                      const YRuntimeClass* cls);
// Releases the slot's drawable.
void ReleaseDrawableSlot(CYDrawable** slot);

// An icon (an image list's cells through the icon drawable) and a text, the way a button or a
// group item shows them. `flags` bits 0x20 or 0x30 put the icon above the text, else beside it;
// the low bits align the block.
struct YIconText {
  CYDrawable* text;     // text drawable, or null
  const YWCHAR* chars;  // the text, or null
  int length;
  CYIconDrawable* icon;  // icon drawable, or null
  CYImgList* list;       // icon's image list, or null (no icon)
  const int* cells;      // four cells
};

// The block's size, then grown by the face's margins and paddings (face may be null). In:
// size->cx is the width the text may take (wrapping texts).
void MeasureIconText(const YIconText& content, uint32_t flags, CYDrawable* face, YSize* size);
// Icon and text together, the text alone or the icon alone, in rect with the state word.
void DrawIconText(CYCanvas* canvas, const YIconText& content, uint32_t state, const YRect& rect);

// Gives the icon drawable a row's picture: an image list shows the one cell in every state, any
// other image shows whole.
void SetIconPicture(CYIconDrawable* icon, CYImage* image, int cell);

// A heap copy of length characters (length < 0: up to the terminator) with a terminator; null
// for null text. *outLength gets the length. *ok is false when memory ran out.
YWCHAR* CopyControlText(const YWCHAR* text, int length, int* outLength, bool* ok);
