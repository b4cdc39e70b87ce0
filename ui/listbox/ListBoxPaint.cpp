// Painting of the list: the items in the clip band, the background beside the content, and each
// item's face, delete strip, icon, box and texts.
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButtonGroup.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/listbox/CYListBox.h"

namespace {

constexpr uint32_t kDeleteStripColour = 0xff0000ff;
constexpr uint32_t kDeleteTextColour = 0xffffffff;
constexpr int kTextRightVCentre = 2;
constexpr int kDeleteMarginUnits = 4;  // 1 mm
constexpr uint32_t kAutoCorners = 0x400000;
constexpr uint32_t kAutoEdges = 0x800000;
constexpr uint32_t kTopCorners = 0x3000;
constexpr uint32_t kBottomCorners = 0xC000;
constexpr uint32_t kStateBits = 0xF0000000;

void SetIcon(CYDrawable* icon, const YListItem* item) {
  SetIconPicture(static_cast<CYIconDrawable*>(icon), item->image, static_cast<int>(item->cell));
}

void DrawText(CYDrawable* drawable, const YWCHAR* text, int length, uint32_t state,
              CYCanvas* canvas, const YRect* rect) {
  if (!drawable) return;
  auto* t = static_cast<CYTextDrawable*>(drawable);
  t->SetText(text, length);
  t->SetState(state);
  YRect r = *rect;
  t->Draw(canvas, &r, nullptr);
  t->SetText(nullptr, 0);
}

int EmptyTextHeight(CYDrawable* drawable) {
  if (!drawable) return 0;
  static_cast<CYTextDrawable*>(drawable)->SetText(nullptr, 0);
  YSize s{0, 0};
  drawable->GetSize(&s);
  return s.cy;
}

}  // namespace

void CYListBox::OnPaint(CYCanvas* canvas) {
  YRect client, clip;
  if (!canvas || !GetClientRect(&client)) return;
  if (!canvas->GetClipBox(&clip)) clip = client;
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  for (int i = 0; i < GetItemCount(); ++i) {
    YListItem* item = GetItem(i);
    YRect r{client.left + static_cast<int>(item->x), client.top + static_cast<int>(item->y) - sy, 0,
            0};
    r.right = r.left + static_cast<int>(item->width);
    r.bottom = r.top + static_cast<int>(item->height);
    if (r.bottom <= clip.top) continue;
    if (r.top >= clip.bottom) break;
    DrawItem(canvas, item, &r);
  }
}

void CYListBox::DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t extra) {
  CYDrawable* bkgnd = GetBkgndDrawable();
  if (extra || !bkgnd || !canvas) return;
  if (rect) {
    YRect r = *rect;
    bkgnd->SetState(0);
    bkgnd->Draw(canvas, &r, nullptr);
    return;
  }
  YRect client, clip;
  if (!GetClientRect(&client)) return;
  if (!canvas->GetClipBox(&clip)) clip = client;
  bkgnd->SetState(0);
  if (GetContentHeightOfItems() <= 0) {
    YRect r = clip;
    bkgnd->Draw(canvas, &r, nullptr);
    return;
  }
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  const int top = client.top - sy;
  const int bottom = top + GetContentHeightOfItems();
  if (clip.top < top) {
    YRect r{clip.left, clip.top, clip.right, top < clip.bottom ? top : clip.bottom};
    bkgnd->Draw(canvas, &r, nullptr);
  }
  if (clip.bottom > bottom) {
    YRect r{clip.left, bottom > clip.top ? bottom : clip.top, clip.right, clip.bottom};
    bkgnd->Draw(canvas, &r, nullptr);
  }
}

void CYListBox::DrawFace(CYCanvas* canvas, int index, YListItem* item, const YRect* rect) {
  YRect client;
  if ((item->flags & YLI_DELETE_SHOWING) && GetClientRect(&client) && rect->right < client.right) {
    YRect strip{rect->right, rect->top, client.right, rect->bottom};
    canvas->SetBrushColor(kDeleteStripColour);
    canvas->FillRect(&strip);
    if (m_deleteText) {
      YRect text = strip;
      text.right -= UnitsToPixels(kDeleteMarginUnits, 1);
      canvas->SetTextColor(kDeleteTextColour);
      canvas->SelectDefaultFont();
      canvas->DrawText(m_deleteText, m_deleteTextLength, &text, kTextRightVCentre);
    }
  }
  const uint32_t state = static_cast<uint32_t>(item->flags) & kStateBits;
  CYDrawable* face = m_face;
  uint32_t faceState = state;
  if (Mode() == YLBS_GROUPS) {
    if (item->flags & YLI_GROUP_HEADER) {
      face = m_groupItemFace;
    } else if (face) {
      const YListItem* prev = GetItem(index - 1);
      const YListItem* next = GetItem(index + 1);
      const bool first = !prev || (prev->flags & YLI_GROUP_HEADER);
      const bool last = !next;
      const bool beforeHeader = next && (next->flags & YLI_GROUP_HEADER);
      const uint32_t bits = face->GetFlags();
      if (bits & kAutoCorners) {
        if (first) faceState |= kTopCorners;
        if (last || beforeHeader) faceState |= kBottomCorners;
      }
      if (bits & kAutoEdges) faceState |= last ? 0xF0000 : (0x70000 | (beforeHeader ? 0x80000 : 0));
    }
  }
  if (!face) return;
  YRect r = *rect;
  face->SetState(faceState);
  face->Draw(canvas, &r, nullptr);
}

void CYListBox::DrawTexts(CYCanvas* canvas, YListItem* item, const YRect* rect, uint32_t state) {
  const int n1 = static_cast<int>(item->text1Length), n2 = static_cast<int>(item->text2Length);
  if (!item->text2 || n2 <= 0 || !m_text2) {
    DrawText(m_text1, item->text1, n1, state, canvas, rect);
    return;
  }
  const int h1 = EmptyTextHeight(m_text1), h2 = EmptyTextHeight(m_text2);
  const int top = rect->top + (rect->bottom - rect->top - h1 - h2) / 2;
  const YRect r1{rect->left, top, rect->right, top + h1};
  const YRect r2{rect->left, top + h1, rect->right, top + h1 + h2};
  DrawText(m_text1, item->text1, n1, state, canvas, &r1);
  DrawText(m_text2, item->text2, n2, state, canvas, &r2);
}

void CYListBox::DrawContent(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  const uint32_t state = flags & kStateBits;
  YRect rest = *rect;
  if (m_face) m_face->DeflateRect(&rest);
  if (Mode() == YLBS_GRID) {
    if (m_icon && item->image) {
      SetIcon(m_icon, item);
      m_icon->SetState(state | 4);
      m_icon->Draw(canvas, &rest, &rest);
    }
    DrawText(m_text1, item->text1, static_cast<int>(item->text1Length), state | 0x204, canvas,
             &rest);
    return;
  }
  if (Mode() == YLBS_GROUPS && (flags & YLI_GROUP_HEADER)) {
    rest = *rect;
    if (m_groupItemFace) m_groupItemFace->DeflateRect(&rest);
    if (m_icon && item->image) {
      SetIcon(m_icon, item);
      m_icon->SetState(state | ((flags & YLI_ICON_STATE2) ? 2 : 1));
      m_icon->Draw(canvas, &rest, &rest);
    }
    DrawText(m_groupItemText, item->text1, static_cast<int>(item->text1Length),
             state | ((flags & YLI_TEXT_STYLE2) ? 2 : 1), canvas, &rest);
    return;
  }
  if (m_icon && item->image) {
    SetIcon(m_icon, item);
    m_icon->SetState(((flags & YLI_ICON_STATE2) ? 2 : 1) | state);
    m_icon->Draw(canvas, &rest, &rest);
  }
  if ((flags & YLI_BOX_MASK) && m_stateBox) {
    uint32_t box = ((flags & YLI_BOX_RIGHT) ? 2 : 1) | (flags & 0xF000F000);
    if (flags & YLI_BOX_PRESSED) {
      box |= YLI_PRESSED;
    } else {
      box &= 0xB000F003;
    }
    m_stateBox->SetState(box);
    m_stateBox->Draw(canvas, &rest, &rest);
  }
  DrawTexts(canvas, item, &rest, state | ((flags & YLI_TEXT_STYLE2) ? 2 : 1) | 0x200);
}

void CYListBox::DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  if (!canvas || !item || rect->bottom <= rect->top) return;
  const int index = static_cast<int>(item - GetItem(0));
  YRect r = *rect;
  if (Mode() == YLBS_GROUPS || Mode() == YLBS_GRID) DrawBackground(canvas, rect, 0);
  if (Mode() == YLBS_EXPANDABLE && (item->flags & YLI_EXPANDED) && item->attachment) {
    DrawBackground(canvas, rect, 0);
    YRect below{rect->left, rect->top + GetRowHeight(), rect->right, rect->bottom};
    if (below.bottom > below.top) {
      YRect clip;
      if (!canvas->GetClipBox(&clip)) clip = below;
      item->attachment->Paint(canvas, &below, &clip);
    }
    r.bottom = rect->top + GetRowHeight();
  }
  DrawFace(canvas, index, item, &r);
  DrawContent(canvas, item, &r);
}
