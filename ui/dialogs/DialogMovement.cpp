// The dialog's show and hide movements: the frame slides in from (or out to) an edge of the client
// area, or grows from (or shrinks to) one of its own edges, through the frame animation.
#include "ui/dialogs/CYDialog.h"
#include "ui/popups/CYAniDialog.h"

namespace {

constexpr int kMoveMask = 0xFF;
constexpr int kEasingMask = 0xFF00;

// The frame at the far end of a movement kind (the start of a show): 1 beyond the left edge, 2
// beyond the right, 3 above the top, 4 below the bottom; 17 to 20 collapsed onto the frame's own
// left, right, top or bottom edge. 0 for a kind without movement.
int MovedFrame(int kind, const YRect& f, const YRect& client, YRect* out) {
  const int w = f.right - f.left, h = f.bottom - f.top;
  switch (kind) {
    case 1: *out = YRect{client.left - w, f.top, client.left, f.bottom}; return 1;
    case 2: *out = YRect{client.right, f.top, client.right + w, f.bottom}; return 1;
    case 3: *out = YRect{f.left, client.top - h, f.right, client.top}; return 1;
    case 4: *out = YRect{f.left, client.bottom, f.right, client.bottom + h}; return 1;
    case 17: *out = YRect{f.left, f.top, f.left, f.bottom}; return 1;
    case 18: *out = YRect{f.right, f.top, f.right, f.bottom}; return 1;
    case 19: *out = YRect{f.left, f.top, f.right, f.top}; return 1;
    case 20: *out = YRect{f.left, f.bottom, f.right, f.bottom}; return 1;
    default: return 0;
  }
}

// A hide leaves the way the same kind of show would have come from the opposite side.
int OppositeKind(int kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 17: return 18;
    case 18: return 17;
    case 19: return 20;
    case 20: return 19;
    default: return 0;
  }
}

}  // namespace

void CYDialog::SetMovements(int showKind, int hideKind) {
  m_showKind = showKind;
  m_hideKind = hideKind;
}

void CYDialog::RunShowStep() {
  const int kind = m_showKind;
  // Only the first layout moves; later ones place the frame at once.
  m_showKind = 0;
  YRect client, start;
  if (!GetClientRect(&client) || !MovedFrame(kind & kMoveMask, m_record->frame, client, &start)) {
    LayoutFrame();
    return;
  }
  auto* movement = new CYAniDialog(this);
  movement->SetRects(start, m_record->frame);
  movement->SetEasing(kind & kEasingMask);
  movement->SetCloseAtEnd(0);
  const YRect end = m_record->frame;
  m_record->frame = start;
  LayoutFrame();
  if (!StartAnimation(movement)) {
    // Without its movement the dialog still shows, in its place.
    m_record->frame = end;
    LayoutFrame();
  }
}

int CYDialog::StartHide() {
  const int kind = m_hideKind;
  m_hideKind = 0;
  YRect client, end;
  if (!GetClientRect(&client) ||
      !MovedFrame(OppositeKind(kind & kMoveMask), m_record->frame, client, &end))
    return 0;
  auto* movement = new CYAniDialog(this);
  movement->SetRects(m_record->frame, end);
  movement->SetEasing(kind & kEasingMask);
  movement->SetCloseAtEnd(1);
  m_hiding = true;
  if (!StartAnimation(movement)) {
    m_hiding = false;
    return 0;
  }
  return 1;
}
