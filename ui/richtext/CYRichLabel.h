// A scrollable page of formatted text read from a small XML markup (see CYRichTextDelegator):
// runs of styled text, images, rules and tab stops, laid out in lines between side margins, and
// links that report a release on them to the parent (code 2049, param the link's item).
//
// Its user creates it with vertical scrolling (YWS_VSCROLL); the content height of each layout
// becomes the window's content height.
#pragma once

#include <cstdint>

#include "base/containers/CYList.h"
#include "base/core/YTypes.h"
#include "ui/richtext/YRichItem.h"
#include "ui/windows/CYWindow.h"

class CYFont;
class CYImage;

constexpr int YRN_LINK_CLICKED = 2049;

class CYRichLabel : public CYWindow {
  YDECLARE_CLASS(CYRichLabel)

 public:
  CYRichLabel();
  ~CYRichLabel() override;

  // Reads the whole file as UTF-16 markup (a relative path from AppRes or the built-in
  // resources) and shows it in place of the current items. 0 when the file cannot be read, and
  // the label is then left as it was; else 1.
  int LoadFile(const YWCHAR* path);
  // Frees every item and its pieces, resets the scroll position and the content size.
  void Clear();

  // Append items; the kind bits of `flags` are replaced by the item's kind. Null when no item
  // could be allocated (or, for AddText and AddImage, nothing to add).
  // length < 0: up to the terminator. The text is copied unless flags has YRICH_BORROWED.
  YRichItem_* AddText(uint32_t flags, const YWCHAR* text, int length, CYFont* font, uint32_t colour,
                      int linkId);
  // cell >= 0 needs an image list; the size is the cell's, else the whole image's.
  YRichItem_* AddImage(uint32_t flags, CYImage* image, int cell);
  YRichItem_* AddLine(uint32_t flags, float thickness, uint32_t colour);
  YRichItem_* AddTab(uint32_t flags, int stop);

  // On: sets the redraw state (when not set already), lays out and repaints. Off: clears it,
  // so that a series of additions is laid out once.
  void SetRedraw(int on);
  // Cuts the items into pieces for the current client width; see RichLayout.cpp.
  void Layout();
  // The link item (a text item with YRICH_LINK) one of whose pieces holds the client point, or
  // null.
  YRichItem_* HitTestLink(int x, int y) const;

  YRichItem_* GetFirstItem() const { return m_items.GetHead(); }
  YRichItem_* GetNextItem(YRichItem_* item) const { return m_items.GetNext(item); }
  YRichPiece_* GetFirstPiece() const { return m_firstPiece; }
  int GetItemCount() const { return m_items.GetCount(); }
  int GetContentHeight() const { return m_contentHeight; }
  YRichItem_* GetPressedLink() const { return m_pressed; }
  int GetMargin() const { return m_margin; }
  int GetLineGap() const { return m_gap; }

  void OnSize() override;
  void OnPaint(CYCanvas* canvas) override;
  void OnTouch(int code, int x, int y, int pointer) override;

 private:
  YRichItem_* NewItem(uint32_t flags, uint32_t kind);
  void FreePieces();
  void SetPressed(YRichItem_* link);

  CYListT<YRichItem_> m_items;
  CYListT<YRichPiece_> m_pieces;
  YRichPiece_* m_firstPiece = nullptr;
  YRichItem_* m_pressed = nullptr;
  int m_margin;
  int m_gap;
  int m_contentHeight = 0;
};
