#include "ui/drawables/CYDrawable.h"

#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"

YIMPLEMENT_CLASS(CYDrawable, CYObject)

CYDrawable::~CYDrawable() { MemFree(m_name); }

void CYDrawable::GetSize(YSize* size) {
  if (size) InflateSize(size);
}

void CYDrawable::Draw(CYCanvas*, const YRect*, YRect*) {}

CYDrawable* CYDrawable::Clone() { return nullptr; }

int CYDrawable::CopyFrom(const CYDrawable* other) {
  if (!SameClass(other)) return 0;
  return CopyBase(other);
}

bool CYDrawable::SameClass(const CYDrawable* other) const {
  return other && other->GetRuntimeClass() == GetRuntimeClass();
}

int CYDrawable::CopyBase(const CYDrawable* other) {
  if (other == this) return 1;
  if (!SetName(other->m_name)) return 0;
  m_state = other->m_state;
  m_flags = other->m_flags;
  m_margin = other->m_margin;
  m_padding = other->m_padding;
  return 1;
}

int CYDrawable::SetName(const char* name) {
  char* copy = nullptr;
  if (name) {
    copy = StrDupA(name);
    if (!copy) return 0;
  }
  MemFree(m_name);
  m_name = copy;
  return 1;
}

void CYDrawable::SetMargin(const YRect* rect) { m_margin = rect ? *rect : YRect{0, 0, 0, 0}; }

void CYDrawable::SetPadding(const YRect* rect) { m_padding = rect ? *rect : YRect{0, 0, 0, 0}; }

void CYDrawable::DeflateMargin(YRect* rect) const {
  rect->left += m_margin.left;
  rect->top += m_margin.top;
  rect->right -= m_margin.right;
  rect->bottom -= m_margin.bottom;
}

void CYDrawable::DeflateRect(YRect* rect) const {
  if (!rect) return;
  DeflateMargin(rect);
  rect->left += m_padding.left;
  rect->top += m_padding.top;
  rect->right -= m_padding.right;
  rect->bottom -= m_padding.bottom;
}

void CYDrawable::InflateSize(YSize* size) const {
  if (!size) return;
  size->cx += m_margin.left + m_margin.right + m_padding.left + m_padding.right;
  size->cy += m_margin.top + m_margin.bottom + m_padding.top + m_padding.bottom;
}

void CYDrawable::TakeFromRest(YRect* rest, int w, int h) const {
  if (!rest) return;
  const int across = w + m_margin.left + m_margin.right + m_padding.left + m_padding.right;
  const int down = h + m_margin.top + m_margin.bottom + m_padding.top + m_padding.bottom;
  if (m_state & YDS_ALIGN_LEFT) {
    rest->left += across;
  } else if (m_state & YDS_ALIGN_RIGHT) {
    rest->right -= across;
  } else if (m_state & YDS_ALIGN_TOP) {
    rest->top += down;
  } else if (m_state & YDS_ALIGN_BOTTOM) {
    rest->bottom -= down;
  }
}
