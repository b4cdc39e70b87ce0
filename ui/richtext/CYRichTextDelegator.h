// Reads rich-text markup into a CYRichLabel's items. Elements (names in any case, except the
// lower-case "t" of tab stops; others are ignored but their text is kept):
//   Format align="left|center|right" color= size=   B   U   I   Notify id=N
//     push a style; their end tag pops one (never the base style)
//   Image name= count="c,r"|"n" size="w,h" index= auto=   an image or one cell of it
//   Line size= color=                                      a rule
//   tN                                                     a tab to stop N
// Text runs keep their white space, so the source's line breaks reach the layout.
#pragma once

#include <cstdint>

#include "base/xml/CYXmlDelegator.h"

class CYFont;
class CYRichLabel;

// One entry of the style stack.
struct YRichStyle {
  uint32_t flags;  // YRichFlags: alignment, bold, underline, italic, link
  int linkId;
  float fontSize;  // quarter-millimetres
  uint32_t colour;
  CYFont* font;  // the cached font for the size and style (borrowed)
};

class CYRichTextDelegator : public CYXmlDelegatorW {
 public:
  explicit CYRichTextDelegator(CYRichLabel* label);
  ~CYRichTextDelegator();
  CYRichTextDelegator(const CYRichTextDelegator&) = delete;
  CYRichTextDelegator& operator=(const CYRichTextDelegator&) = delete;

  int OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) override;
  int OnEndElement(const YWCHAR* name) override;
  int OnText(const YWCHAR* name, const YWCHAR* text, int length) override;
  int GetFlags() override { return YXML_KEEP_LEADING_SPACE | YXML_KEEP_TRAILING_SPACE; }

  int GetDepth() const { return m_count; }
  const YRichStyle* GetTop() const { return m_count ? &m_stack[m_count - 1] : nullptr; }

 private:
  // A copy of the top style with link id 0 on top of the stack; null when it cannot grow.
  YRichStyle* Push();
  void AddImage(const YXmlAttrW* attrs);
  void AddLine(const YXmlAttrW* attrs);

  CYRichLabel* m_label;
  YRichStyle* m_stack = nullptr;
  int m_count = 0;
  int m_capacity = 0;
};
