// Text in a rectangle: alignment, wrapping into at most 24 lines, and an ellipsis at either end.
#include "ui/graphics/CYCanvas.h"

namespace {

int AlignX(const YRect* rect, int width, int flags) {
  if (flags & YTEXT_LEFT) return rect->left;
  if (flags & YTEXT_RIGHT) return rect->right - width;
  return rect->left + (rect->right - rect->left - width) / 2;
}

int AlignY(const YRect* rect, int height, int flags) {
  if (flags & YTEXT_TOP) return rect->top;
  if (flags & YTEXT_BOTTOM) return rect->bottom - height;
  return rect->top + (rect->bottom - rect->top - height) / 2;
}

}  // namespace

int CYCanvas::DrawText(const YWCHAR* text, int length, const YRect* rect, int flags) {
  if (!GetDC() || !m_font || !text || !rect) return 0;
  length = TextLength(text, length);
  plat::Dc* dc = GetDC();
  if (flags & YTEXT_WRAP) {
    YSize size{rect->right - rect->left, 0};
    int lines[kMaxTextLines];
    const int count = m_font->BreakLines(&size, lines, text, length, flags);
    const int lineHeight = m_font->GetHeight(nullptr);
    int y = AlignY(rect, size.cy, flags);
    int start = 0;
    for (int i = 0; i < count; ++i) {
      const int width = lines[i] >> 16, chars = lines[i] & 0xffff;
      if (width > 0) {
        // The line-break characters are counted but have no width: draw only what shows.
        int shown = chars;
        while (shown > 0 && (text[start + shown - 1] == u'\r' || text[start + shown - 1] == u'\n'))
          --shown;
        dc->TextOut(AlignX(rect, width, flags), y, text + start, shown);
      }
      start += chars;
      y += lineHeight;
    }
    return (size.cy << 16) | (size.cx & 0xffff);
  }
  const int ellipsis = m_font->TextWidth(u"...", 3);
  YSize size{rect->right - rect->left, 0};
  const int kept = m_font->FitEllipsis(&size, text, length, flags, ellipsis);
  const int x = AlignX(rect, size.cx, flags), y = AlignY(rect, size.cy, flags);
  if (kept == length) {
    dc->TextOut(x, y, text, length);
  } else if (flags & YTEXT_ELLIPSIS_START) {
    dc->TextOut(x, y, u"...", 3);
    dc->TextOut(x + ellipsis, y, text + length - kept, kept);
  } else {
    dc->TextOut(x, y, text, kept);
    dc->TextOut(x + size.cx - ellipsis, y, u"...", 3);
  }
  return (size.cy << 16) | (size.cx & 0xffff);
}
