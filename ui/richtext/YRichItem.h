// The rich-text label's item list: runs of text, images, rules and tab stops, each with the
// layout pieces that the last layout cut it into.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"

class CYFont;
class CYImage;

// Item flags: the kind, the style and the link state.
enum YRichFlags : uint32_t {
  YRICH_BORROWED = 0x1,  // a text item points at the caller's characters instead of a copy
  YRICH_LINK = 0x2,
  YRICH_PRESSED = 0x80,
  YRICH_KIND_MASK = 0xf00,
  YRICH_TEXT = 0x100,
  YRICH_IMAGE = 0x200,
  YRICH_LINE = 0x300,
  YRICH_TAB = 0x400,
  YRICH_CENTER = 0x1000,
  YRICH_RIGHT = 0x2000,
  YRICH_ALIGN_MASK = 0x3000,
  YRICH_BOLD = 0x10000,
  YRICH_UNDERLINE = 0x20000,
  YRICH_ITALIC = 0x40000,
};

struct YRichItem_;

// One laid-out rectangle of an item; for text also the characters it shows. The pieces of one
// layout form one chain in layout order, so an item's pieces follow each other.
struct YRichPiece_ {
  YRichPiece_* next;
  YRichItem_* item;
  int x;
  int y;
  int width;
  int height;
  int first;  // text: first character and character count
  int count;
};

struct YRichItem_ {
  uint32_t flags;
  int linkId;
  YRichPiece_* piece;  // first piece of the last layout, or null
  union {
    struct {
      YWCHAR* chars;  // owned (MemAlloc) unless the item borrows it
      int length;
      CYFont* font;  // one reference
      uint32_t colour;
    } text;
    struct {
      CYImage* image;  // an image or an image list, one reference
      int cell;        // -1: the whole image
      int width;
      int height;
    } image;
    struct {
      float thickness;  // quarter-millimetres
      uint32_t colour;
    } line;
    struct {
      int stop;
    } tab;
  };
};

inline uint32_t RichKind(const YRichItem_* item) { return item->flags & YRICH_KIND_MASK; }
