/*
 * Turns parser callbacks into label items with the help of a style stack. A style element pushes a
 * changed copy of the top style and its end tag pops it, while text, images, rules and tabs are
 * added with the flags of the style on top. The constructor pushes the base style; when that
 * fails, the stack stays empty and the start and text callbacks return 0. The label must outlive
 * this object, which only borrows it.
 */
#include "ui/richtext/CYRichTextDelegator.h"

#include "base/core/Memory.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/StrNumber.h"
#include "base/xml/XmlValues.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"
#include "ui/richtext/CYRichLabel.h"

namespace {

constexpr int kStackStep = 64;
constexpr uint32_t kDefaultColour = 0xff000000;

bool Is(const YWCHAR* name, const char16_t* what) { return StrCompareNoCaseW(name, what) == 0; }

// "t" followed by digits only: the tab stop number, else -1.
int TabStopOf(const YWCHAR* name) {
  // "t12" gives 12 and "t0" gives 1, while "t", "T1" and "title" give -1 and are not tab stops.
  if (name[0] != u't' || name[1] == 0) return -1;
  for (const YWCHAR* p = name + 1; *p; ++p) {
    if (*p < u'0' || *p > u'9') return -1;
  }
  const int n = StrToIntW(name + 1);
  return n > 0 ? n : 1;
}

CYFont* FontFor(const YRichStyle& s) {
  return GetFont(s.fontSize, (s.flags & YRICH_BOLD) != 0, (s.flags & YRICH_UNDERLINE) != 0,
                 (s.flags & YRICH_ITALIC) != 0);
}

}  // namespace

CYRichTextDelegator::CYRichTextDelegator(CYRichLabel* label) : m_label(label) {
  YRichStyle* base = Push();
  if (!base) return;
  *base = YRichStyle{0, 0, GetDeviceMetricF(YDM_FONT_SIZE_SMALL), kDefaultColour, nullptr};
  base->font = FontFor(*base);
}

CYRichTextDelegator::~CYRichTextDelegator() { MemFree(m_stack); }

// Growing may move the array, so a returned pointer is good only until the next Push.
YRichStyle* CYRichTextDelegator::Push() {
  if (m_count == m_capacity) {
    const int capacity = m_capacity + kStackStep;
    void* grown = MemRealloc(m_stack, static_cast<size_t>(capacity) * sizeof(YRichStyle));
    // A failed realloc leaves the old block in place; m_stack still points to it, and the
    // destructor frees it.
    if (!grown) return nullptr;
    m_stack = static_cast<YRichStyle*>(grown);
    m_capacity = capacity;
  }
  YRichStyle* top = &m_stack[m_count];
  if (m_count > 0) {
    *top = m_stack[m_count - 1];
  } else {
    *top = YRichStyle{0, 0, 0, kDefaultColour, nullptr};
  }
  top->linkId = 0;
  ++m_count;
  return top;
}

int CYRichTextDelegator::OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) {
  if (!m_label || !m_count) return 0;
  uint32_t style = 0;
  if (Is(name, u"B")) style = YRICH_BOLD;
  if (Is(name, u"U")) style = YRICH_UNDERLINE;
  if (Is(name, u"I")) style = YRICH_ITALIC;
  if (style || Is(name, u"Format") || Is(name, u"Notify")) {
    YRichStyle* s = Push();
    if (!s) return 0;  // out of memory: an end tag would pop the wrong style
    s->flags |= style;
    if (Is(name, u"Format")) {
      if (const YWCHAR* align = FindXmlAttrW(u"align", attrs)) {
        // The inherited alignment is cleared first, so "left" or an unknown value inside a centred
        // block goes back to the left.
        s->flags &= ~static_cast<uint32_t>(YRICH_ALIGN_MASK);
        if (Is(align, u"center")) s->flags |= YRICH_CENTER;
        if (Is(align, u"right")) s->flags |= YRICH_RIGHT;
      }
      if (const YWCHAR* colour = FindXmlAttrW(u"color", attrs)) s->colour = ParseXmlColorW(colour);
      if (const YWCHAR* size = FindXmlAttrW(u"size", attrs)) s->fontSize = ParseFontSizeW(size);
    } else if (Is(name, u"Notify")) {
      const YWCHAR* id = FindXmlAttrW(u"id", attrs);
      s->flags |= YRICH_LINK;
      s->linkId = id ? StrToIntW(id) : 0;
    }
    // Looked up last because the font depends on both the size and the style bits set above; a B
    // inside a sized Format gets the bold font of that size.
    s->font = FontFor(*s);
  } else if (Is(name, u"Image")) {
    AddImage(attrs);
  } else if (Is(name, u"Line")) {
    AddLine(attrs);
  } else if (const int stop = TabStopOf(name); stop > 0) {
    // Reached only when no element name matched; a stop of -1 means an unknown element, which adds
    // nothing.
    m_label->AddTab(GetTop()->flags, stop);
  }
  return 1;
}

void CYRichTextDelegator::AddImage(const YXmlAttrW* attrs) {
  const YWCHAR* path = FindXmlAttrW(u"name", attrs);
  if (!path) return;
  const YWCHAR* densityText = FindXmlAttrW(u"auto", attrs);
  const int density = densityText ? ParseDensityW(densityText) : 0;
  const YWCHAR* count = FindXmlAttrW(u"count", attrs);
  const YWCHAR* size = FindXmlAttrW(u"size", attrs);
  const YWCHAR* index = FindXmlAttrW(u"index", attrs);
  CYImage* image = nullptr;
  int columns = 0, rows = 0, width = 0, height = 0;
  const int counted = count ? ParseIntPairW(count, &columns, &rows) : 0;
  // "8" becomes 1 column of 8 rows, whereas "4,2" is 4 columns of 2 rows.
  if (counted == 1) {  // one number n: one column of n rows
    rows = columns;
    columns = 1;
  }
  // A valid count wins over size, and size needs both numbers above zero; anything else loads the
  // plain image.
  if (counted > 0 && columns > 0 && rows > 0) {
    image = GetCachedImgListGrid(columns, rows, path, -1, density);
  } else if (size && ParseIntPairW(size, &width, &height) == 2 && width > 0 && height > 0) {
    image = GetCachedImgList(width, height, path, -1, density);
  } else {
    image = GetCachedImage(path, -1, density);
  }
  // An image that cannot be loaded is skipped.
  if (image) m_label->AddImage(GetTop()->flags, image, index ? StrToIntW(index) : -1);
}

void CYRichTextDelegator::AddLine(const YXmlAttrW* attrs) {
  const YWCHAR* size = FindXmlAttrW(u"size", attrs);
  const YWCHAR* colour = FindXmlAttrW(u"color", attrs);
  // The thickness is in quarter-millimetres, as the layout converts it. Without a color attribute
  // the rule takes the default colour, not that of the surrounding style.
  m_label->AddLine(GetTop()->flags, size ? StrToFloatW(size) : 1.0f,
                   colour ? ParseXmlColorW(colour) : kDefaultColour);
}

int CYRichTextDelegator::OnEndElement(const YWCHAR* name) {
  // These names must stay the same as those that push in OnStartElement, or the stack drifts and
  // later text gets the wrong style. Names are not matched against the opening tag.
  const bool pops = Is(name, u"Format") || Is(name, u"B") || Is(name, u"U") || Is(name, u"I") ||
                    Is(name, u"Notify");
  // The base style stays whatever end tags a file holds.
  if (pops && m_count > 1) --m_count;
  return 1;
}

int CYRichTextDelegator::OnText(const YWCHAR*, const YWCHAR* text, int length) {
  if (!m_label || !m_count) return 0;
  const YRichStyle* s = GetTop();
  // A failed copy drops this run only.
  m_label->AddText(s->flags, text, length, s->font, s->colour, s->linkId);
  return 1;
}
