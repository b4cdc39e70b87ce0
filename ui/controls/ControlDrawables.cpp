/*
 * Keeps the reference counting of drawable slots in one place and treats an icon with a text as
 * one block. Measuring and drawing both go through PrepareText and PrepareIcon, which load content
 * and state into the drawables just before use, because one drawable may serve several controls.
 */
#include "ui/controls/ControlDrawables.h"

#include "base/core/Memory.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawDrawablePair.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYFont.h"
#include "ui/images/CYImgList.h"

int SetDrawableSlot(CYDrawable** slot, CYDrawable* drawable, const YRuntimeClass* cls) {
  ReleaseDrawableSlot(slot);
  if (!drawable) return 1;
  if (!drawable->IsKindOf(cls)) return 0;
  drawable->AddRef();
  *slot = drawable;
  return 1;
}

void LoadDrawableSlot(CYDrawable** slot, const YWCHAR* file, const char* name,
                      const YRuntimeClass* cls) {
  // A drawable set earlier wins over the default. When the lookup finds nothing the slot stays
  // empty, so users of a slot must test it for null.
  if (*slot) return;
  SetDrawableSlot(slot, GetDrawable(file, name), cls);
}

void ReleaseDrawableSlot(CYDrawable** slot) {
  // The slot is emptied before Release, so code that runs during the release does not find the old
  // pointer.
  if (CYDrawable* old = *slot) {
    *slot = nullptr;
    old->Release();
  }
}

namespace {

// The length must be resolved already: -1 counts as no text here.
bool HasText(const YIconText& c) { return c.text && c.chars && c.length > 0; }
bool HasIcon(const YIconText& c) { return c.icon && c.list; }

void PrepareText(const YIconText& c, uint32_t state) {
  auto* text = static_cast<CYTextDrawable*>(c.text);
  if (text->IsKindOf(YRUNTIME_CLASS(CYTextDrawable))) text->SetText(c.chars, c.length);
  text->SetState(state);
}

void PrepareIcon(const YIconText& c, uint32_t state) {
  c.icon->SetImgList(c.list, c.cells);
  c.icon->SetState(state);
}

}  // namespace

void MeasureIconText(const YIconText& content, uint32_t flags, CYDrawable* face, YSize* size) {
  YSize icon{0, 0}, text{size->cx, 0};
  if (HasIcon(content)) {
    PrepareIcon(content, flags);
    content.icon->GetSize(&icon);
  }
  if (HasText(content)) {
    PrepareText(content, flags);
    content.text->GetSize(&text);
  } else {
    // text.cx started as the offered width, which must not count when there is no text.
    text = YSize{0, 0};
  }
  // This bit is set in both 0x20 and 0x30. An icon of 24 x 24 and a text of 60 x 16 give 60 x 40
  // stacked, or 84 x 24 side by side.
  if (flags & 0x20) {
    size->cx = icon.cx > text.cx ? icon.cx : text.cx;
    size->cy = icon.cy + text.cy;
  } else {
    size->cx = icon.cx + text.cx;
    size->cy = icon.cy > text.cy ? icon.cy : text.cy;
  }
  if (face) face->InflateSize(size);
}

void DrawIconText(CYCanvas* canvas, const YIconText& content, uint32_t state, const YRect& rect) {
  const bool text = HasText(content), icon = HasIcon(content);
  YRect r = rect;
  if (text) PrepareText(content, state);
  if (icon) PrepareIcon(content, state);
  if (text && icon) {
    // Icon first: left of the text, or above it for 0x20 and 0x30.
    DrawDrawablePair(canvas, &r, state & 0x2F, content.icon, content.text);
  } else if (text) {
    content.text->Draw(canvas, &r, nullptr);
  } else if (icon) {
    content.icon->Draw(canvas, &r, nullptr);
  }
}

void SetIconPicture(CYIconDrawable* icon, CYImage* image, int cell) {
  if (image && image->IsKindOf(YRUNTIME_CLASS(CYImgList))) {
    const int cells[4] = {cell, cell, cell, cell};
    icon->SetImgList(static_cast<CYImgList*>(image), cells);
  } else {
    icon->SetImage(image);
  }
}

YWCHAR* CopyControlText(const YWCHAR* text, int length, int* outLength, bool* ok) {
  *ok = true;
  *outLength = 0;
  if (!text) return nullptr;
  // Null text returns null with *ok still true, so callers must test *ok to detect a failure.
  // Empty text gives a copy holding just the terminator. The caller owns the copy.
  const int n = TextLength(text, length);
  auto* copy = static_cast<YWCHAR*>(MemAlloc((static_cast<size_t>(n) + 1) * sizeof(YWCHAR)));
  if (!copy) {
    *ok = false;
    return nullptr;
  }
  for (int i = 0; i < n; ++i) copy[i] = text[i];
  copy[n] = 0;
  *outLength = n;
  return copy;
}
