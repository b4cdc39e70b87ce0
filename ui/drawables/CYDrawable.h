// A named painting object that measures and draws itself in a rectangle for the state word its
// control sets: a text style, a coloured shape, an image, an icon, an empty face, a state box.
// Margins lie outside the painted face, paddings between the face and its content.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/core/YRect.h"
#include "ui/drawables/YDrawableState.h"
#include "ui/graphics/YGeometry.h"

class CYCanvas;

class CYDrawable : public CYObject {
  YDECLARE_CLASS(CYDrawable)

 public:
  CYDrawable() = default;
  ~CYDrawable() override;
  CYDrawable(const CYDrawable&) = delete;
  CYDrawable& operator=(const CYDrawable&) = delete;

  // In: the content size; out: the full size.
  virtual void GetSize(YSize* size);
  // restRect, when given, is reduced to the space the drawable leaves free.
  virtual void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect);
  // A new drawable of the same class made through CopyFrom; null when the class has none.
  virtual CYDrawable* Clone();
  // Name, state, flags, margin and padding (and in subclasses their own fields); 0 when other
  // is of another class.
  virtual int CopyFrom(const CYDrawable* other);

  void SetState(uint32_t state) { m_state = state; }
  uint32_t GetState() const { return m_state; }
  // A heap copy of the narrow name (null clears it). Returns 0 when out of memory.
  int SetName(const char* name);
  const char* GetName() const { return m_name; }
  void SetMargin(const YRect* rect);
  void SetPadding(const YRect* rect);
  const YRect& GetMargin() const { return m_margin; }
  const YRect& GetPadding() const { return m_padding; }
  // Corner and edge bits of the shape painter plus the automatic bits 0x400000 and 0x800000.
  void SetFlags(uint32_t flags) { m_flags = flags; }
  uint32_t GetFlags() const { return m_flags; }
  // Margins and paddings off a rectangle, and added to a size.
  void DeflateRect(YRect* rect) const;
  void InflateSize(YSize* size) const;

 protected:
  // Both exact classes equal; the check every CopyFrom starts with.
  bool SameClass(const CYDrawable* other) const;
  // The part of CopyFrom that every class shares.
  int CopyBase(const CYDrawable* other);
  void DeflateMargin(YRect* rect) const;
  // Content of w x h plus margins and paddings off the side of rest that the alignment bits
  // name (left or right first, then top or bottom); nothing when centred.
  void TakeFromRest(YRect* rest, int w, int h) const;
  int StateIndex() const { return DrawableStateIndex(m_state); }

  char* m_name = nullptr;
  uint32_t m_state = 0;
  uint32_t m_flags = 0;
  YRect m_margin{0, 0, 0, 0};
  YRect m_padding{0, 0, 0, 0};
};

// Clones that their owner deletes, or that are reference counted from 0, by class.
template <class T>
T* CloneDrawable(const T* source, bool counted) {
  T* copy = new T;
  if (!copy) return nullptr;
  if (!copy->CopyFrom(source)) {
    delete copy;
    return nullptr;
  }
  if (counted) copy->EnableRefCount();
  return copy;
}
