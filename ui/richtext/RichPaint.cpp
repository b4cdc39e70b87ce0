// Painting the laid-out pieces and the presses on links.
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/CYImgList.h"
#include "ui/richtext/CYRichLabel.h"

namespace {

// Paints one run of characters. A pressed link gets its rectangle filled with the text colour and
// its glyphs drawn in the complement: text 0x000000 becomes 0xffffff on black. The XOR leaves the
// top byte as it was.
void DrawTextPiece(CYCanvas* canvas, const YRichPiece_* p, int left, int top) {
  const YRichItem_* item = p->item;
  // Leaves before the pressed fill too, so an item without a font shows nothing at all.
  if (!item->text.font) return;
  uint32_t colour = item->text.colour;
  if (item->flags & YRICH_PRESSED) {
    canvas->SetBrushColor(colour);
    canvas->FillRect(left, top, p->width, p->height);
    colour ^= 0xffffff;
  }
  canvas->SelectFont(item->text.font);
  canvas->SetTextColor(colour);
  canvas->TextOut(left, top, item->text.chars + p->first, p->count);
}

void DrawImagePiece(CYCanvas* canvas, const YRichPiece_* p, int left, int top) {
  const YRichItem_* item = p->item;
  // A cell of 0 or more means the image pointer really is an image list, which is what makes the
  // cast valid.
  if (item->image.cell >= 0) {
    canvas->DrawCell(left, top, static_cast<const CYImgList*>(item->image.image), item->image.cell);
  } else {
    canvas->DrawImage(left, top, p->width, p->height, item->image.image, 0, 0);
  }
}

}  // namespace

void CYRichLabel::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  YRect clip = client;
  if (!canvas->GetClipBox(&clip)) clip = client;
  if (GetBkgndDrawable()) DrawBackground(canvas, &clip, 0);
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  // The brush is shared by every canvas: give it back as it was.
  const uint32_t brushBefore = canvas->GetBrush() ? canvas->GetBrush()->GetColour() : 0;
  for (const YRichPiece_* p = m_firstPiece; p; p = p->next) {
    const int top = client.top + p->y - sy;
    // Skips pieces outside the clip. Edges are half-open: with clip.top 100, a piece at 80 of
    // height 20 ends at 100 and is skipped.
    if (top >= clip.bottom || top + p->height <= clip.top) continue;
    const int left = client.left + p->x;
    switch (RichKind(p->item)) {
      case YRICH_TEXT: DrawTextPiece(canvas, p, left, top); break;
      case YRICH_IMAGE: DrawImagePiece(canvas, p, left, top); break;
      case YRICH_LINE:
        canvas->SetBrushColor(p->item->line.colour);
        canvas->FillRect(left, top, p->width, p->height);
        break;
      default: break;
    }
  }
  canvas->SetBrushColor(brushBefore);
  canvas->SelectDefaultFont();
}

void CYRichLabel::SetPressed(YRichItem_* link) {
  if (link == m_pressed) return;
  if (m_pressed) m_pressed->flags &= ~static_cast<uint32_t>(YRICH_PRESSED);
  m_pressed = link;
  if (link) link->flags |= YRICH_PRESSED;
  // Redraws the whole label, since a link's text may have been cut into several pieces.
  Invalidate(nullptr);
}

void CYRichLabel::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!IsEnabled() || pointer != 0) return;
  if (code == YTOUCH_PRESS) {
    SetPressed(HitTestLink(x, y));
  } else if (code == YTOUCH_RELEASE) {
    YRichItem_* link = m_pressed;
    if (!link) return;
    // Tested before the press is cleared, because the click counts only if the release lands on
    // the link that was pressed.
    const bool on = HitTestLink(x, y) == link;
    SetPressed(nullptr);
    // The parent reads the link id and the text from the item.
    if (on) NotifyParent(YRN_LINK_CLICKED, reinterpret_cast<intptr_t>(link), 0);
  } else if (code == YTOUCH_CANCEL) {
    SetPressed(nullptr);
  }
}
