/*
 * Keeps the items of a rich-text page and the pieces that Layout cuts from them. LoadFile switches
 * redraw off, clears the label, lets the delegate append items through the Add methods, and
 * switches redraw on again, which lays out and repaints once. Items own their text copies and hold
 * references on fonts and images, which FreeItem gives back. Pieces point to items and items to
 * their first piece, so the pieces are freed before the items.
 */
#include "ui/richtext/CYRichLabel.h"

#include "base/core/Memory.h"
#include "base/files/FileFunctions.h"
#include "base/text/StrFunctionsW.h"
#include "base/xml/CYXmlParserW.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYFont.h"
#include "ui/images/CYImgList.h"
#include "ui/richtext/CYRichTextDelegator.h"

YIMPLEMENT_CLASS(CYRichLabel, CYWindow)

namespace {

constexpr int kPoolBlock = 32;

// Must mirror what the Add methods acquire: a new resource in an item needs its release here.
int FreeItem(YRichItem_* item, void*) {
  switch (RichKind(item)) {
    case YRICH_TEXT:
      if (!(item->flags & YRICH_BORROWED)) MemFree(item->text.chars);
      if (item->text.font) item->text.font->Release();
      break;
    case YRICH_IMAGE:
      if (item->image.image) item->image.image->Release();
      break;
    default: break;
  }
  return 1;
}

}  // namespace

CYRichLabel::CYRichLabel()
    : m_items(kPoolBlock),
      m_pieces(kPoolBlock),
      m_margin(UnitsToPixels(4, 0)),
      m_gap(UnitsToPixels(2, 0)) {}

CYRichLabel::~CYRichLabel() {
  FreePieces();
  m_items.RemoveAll(FreeItem, nullptr);
}

int CYRichLabel::LoadFile(const YWCHAR* path) {
  void* buffer = nullptr;
  size_t size = 0;
  if (!path || !ReadWholeFile(path, &buffer, &size) || !buffer) return 0;
  // The block ends in two zero bytes beyond `size`; an odd last byte is dropped.
  const size_t units = size / 2;
  SetRedraw(0);
  Clear();
  CYRichTextDelegator delegate(this);
  CYXmlParserW parser(&delegate);
  // The parser takes its length as an int, hence the upper bound; an empty file just leaves the
  // label empty.
  if (units > 0 && units <= 0x7fffffff)
    parser.Parse(static_cast<YWCHAR*>(buffer), static_cast<int>(units));
  // The buffer can go now because the delegate's text runs are not flagged YRICH_BORROWED, so
  // AddText has copied them.
  MemFree(buffer);
  SetRedraw(1);
  return 1;
}

void CYRichLabel::FreePieces() {
  m_pieces.RemoveAll(nullptr, nullptr);
  m_firstPiece = nullptr;
  // Layout sets an item's piece only while it is null, so a pointer left here would outlive its
  // piece.
  for (YRichItem_* it = m_items.GetHead(); it; it = m_items.GetNext(it)) it->piece = nullptr;
}

void CYRichLabel::Clear() {
  // The pressed link lives in the items about to be freed.
  m_pressed = nullptr;
  FreePieces();
  m_items.RemoveAll(FreeItem, nullptr);
  m_contentHeight = 0;
  if (GetItem()) {
    SetContentSize(-1, -1);
    if (IsRedraw()) Invalidate(nullptr);
  }
}

YRichItem_* CYRichLabel::NewItem(uint32_t flags, uint32_t kind) {
  YRichItem_* item = m_items.AddTail();
  if (!item) return nullptr;
  // Kind bits in the caller's flags are dropped first, as FreeItem picks the union member to
  // release by kind.
  item->flags = (flags & ~static_cast<uint32_t>(YRICH_KIND_MASK)) | kind;
  return item;
}

YRichItem_* CYRichLabel::AddText(uint32_t flags, const YWCHAR* text, int length, CYFont* font,
                                 uint32_t colour, int linkId) {
  if (!text) return nullptr;
  if (length < 0) length = StrLenW(text);
  YWCHAR* chars = const_cast<YWCHAR*>(text);
  if (!(flags & YRICH_BORROWED)) {
    // Copied before the item is added, so a failed copy leaves no half-filled item in the list.
    chars = StrDupNW(text, length);
    if (!chars) return nullptr;
  }
  YRichItem_* item = NewItem(flags, YRICH_TEXT);
  if (!item) {
    if (!(flags & YRICH_BORROWED)) MemFree(chars);
    return nullptr;
  }
  item->linkId = linkId;
  item->text.chars = chars;
  item->text.length = length;
  item->text.font = font;
  item->text.colour = colour;
  if (font) font->AddRef();
  return item;
}

YRichItem_* CYRichLabel::AddImage(uint32_t flags, CYImage* image, int cell) {
  if (!image) return nullptr;
  int width = image->GetWidth(), height = image->GetHeight();
  if (cell >= 0) {
    YRect r;
    // The kind check comes first because the cast below is valid only for an image list.
    if (!image->IsKindOf(YRUNTIME_CLASS(CYImgList)) ||
        !static_cast<CYImgList*>(image)->GetCellRect(cell, &r)) {
      return nullptr;
    }
    width = r.right - r.left;
    height = r.bottom - r.top;
  } else {
    cell = -1;
  }
  // Only text can borrow its characters or act as a link, so both flags, which may come from the
  // surrounding style, are removed.
  YRichItem_* item =
      NewItem(flags & ~static_cast<uint32_t>(YRICH_BORROWED | YRICH_LINK), YRICH_IMAGE);
  if (!item) return nullptr;
  item->image.image = image;
  item->image.cell = cell;
  item->image.width = width;
  item->image.height = height;
  image->AddRef();
  return item;
}

YRichItem_* CYRichLabel::AddLine(uint32_t flags, float thickness, uint32_t colour) {
  YRichItem_* item =
      NewItem(flags & ~static_cast<uint32_t>(YRICH_BORROWED | YRICH_LINK), YRICH_LINE);
  if (!item) return nullptr;
  item->line.thickness = thickness;
  item->line.colour = colour;
  return item;
}

YRichItem_* CYRichLabel::AddTab(uint32_t flags, int stop) {
  YRichItem_* item =
      NewItem(flags & ~static_cast<uint32_t>(YRICH_BORROWED | YRICH_LINK), YRICH_TAB);
  if (!item) return nullptr;
  item->tab.stop = stop;
  return item;
}

void CYRichLabel::SetRedraw(int on) {
  if (!on) {
    SetStateBits(YWS_REDRAW, false);
    return;
  }
  // Layout and repaint follow even when redraw was on already, so this call also refreshes the
  // label after single additions.
  if (!IsRedraw()) SetStateBits(YWS_REDRAW, true);
  Layout();
  Invalidate(nullptr);
}

void CYRichLabel::OnSize() {
  Layout();
  Invalidate(nullptr);
}

YRichItem_* CYRichLabel::HitTestLink(int x, int y) const {
  // Pieces are placed in content coordinates; the point is in client coordinates.
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  YRect client{0, 0, 0, 0};
  GetClientRect(&client);
  // With the client top at 0, a touch at y = 30 on a page scrolled by 200 tests content row 230.
  const int cx = x - client.left, cy = y - client.top + sy;
  for (const YRichPiece_* p = m_firstPiece; p; p = p->next) {
    const YRichItem_* item = p->item;
    if (RichKind(item) != YRICH_TEXT || !(item->flags & YRICH_LINK)) continue;
    // Right and bottom edges are exclusive, so a point on the border of two adjoining pieces
    // matches just one.
    if (cx >= p->x && cx < p->x + p->width && cy >= p->y && cy < p->y + p->height) {
      return const_cast<YRichItem_*>(item);
    }
  }
  return nullptr;
}
