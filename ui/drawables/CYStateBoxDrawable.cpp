/*
 * Forwards measuring and drawing to one of its held sub-drawables, chosen by the kind bits of the
 * state word. The box's state is written into that part just before each call, so a part shared
 * with other users is left with the state last set on it. A kind without a part measures 0 x 0 and
 * draws nothing.
 */
#include "ui/drawables/CYStateBoxDrawable.h"

YIMPLEMENT_CREATABLE(CYStateBoxDrawable, CYDrawable)

CYStateBoxDrawable::CYStateBoxDrawable() : m_parts{} {}

CYStateBoxDrawable::~CYStateBoxDrawable() {
  // Passing null for each slot releases the reference that SetPart took.
  for (int i = 0; i < YSB_COUNT; ++i) SetPart(i, nullptr);
}

CYDrawable* CYStateBoxDrawable::Clone() { return nullptr; }

int CYStateBoxDrawable::CopyFrom(const CYDrawable*) { return 0; }

void CYStateBoxDrawable::SetPart(int part, CYDrawable* drawable) {
  if (part < 0 || part >= YSB_COUNT) return;
  // AddRef comes before Release: setting the part already held could otherwise drop its last
  // reference and leave a dead pointer in the slot.
  if (drawable) drawable->AddRef();
  if (m_parts[part]) m_parts[part]->Release();
  m_parts[part] = drawable;
}

CYDrawable* CYStateBoxDrawable::GetPart(int part) const {
  return part >= 0 && part < YSB_COUNT ? m_parts[part] : nullptr;
}

// Dropdown and subview have one part each, so the checked bit does not matter for them. A result
// may be null when the slot has not been filled.
CYDrawable* CYStateBoxDrawable::PartForState() const {
  const bool checked = (m_state & YDS_CHECKED) != 0;
  switch (m_state & YDS_BOX_MASK) {
    case YDS_BOX_CHECK: return m_parts[checked ? YSB_CHECK_MARK : YSB_CHECK_ICON];
    case YDS_BOX_DELETE: return m_parts[checked ? YSB_DELETE_MARK : YSB_DELETE_ICON];
    case YDS_BOX_RADIO: return m_parts[checked ? YSB_RADIO_MARK : YSB_RADIO_ICON];
    case YDS_BOX_DROPDOWN: return m_parts[YSB_DROPDOWN_ICON];
    case YDS_BOX_SUBVIEW: return m_parts[YSB_SUBVIEW_ICON];
    default: return nullptr;
  }
}

void CYStateBoxDrawable::GetSize(YSize* size) {
  if (!size) return;
  // Measured by the unchecked icon, so that checking never changes the box's size.
  CYDrawable* part = nullptr;
  switch (m_state & YDS_BOX_MASK) {
    case YDS_BOX_CHECK: part = m_parts[YSB_CHECK_ICON]; break;
    case YDS_BOX_DELETE: part = m_parts[YSB_DELETE_ICON]; break;
    case YDS_BOX_RADIO: part = m_parts[YSB_RADIO_ICON]; break;
    case YDS_BOX_DROPDOWN: part = m_parts[YSB_DROPDOWN_ICON]; break;
    case YDS_BOX_SUBVIEW: part = m_parts[YSB_SUBVIEW_ICON]; break;
    default: break;
  }
  if (!part) {
    *size = YSize{0, 0};
    return;
  }
  part->SetState(m_state);
  part->GetSize(size);
}

void CYStateBoxDrawable::Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) {
  CYDrawable* part = PartForState();
  if (!part) return;
  part->SetState(m_state);
  part->Draw(canvas, rect, restRect);
}
