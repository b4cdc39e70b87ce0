#include "base/xml/CYXmlParserW.h"

#include <climits>

#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"
#include "base/xml/XmlParserCore.h"

YIMPLEMENT_CLASS(CYXmlParserW, CYObject)

namespace {
constexpr YWCHAR kByteOrderMark = 0xFEFF;
constexpr YWCHAR kBlackCircle = 0x25CF;  // what the middle-dot entity shows as in wide text
}  // namespace

int CYXmlParserW::Parse(YWCHAR* text, int length) {
  if (!m_delegate || !text) return 0;
  if (length < 0) length = 0;
  YWCHAR* start = text;
  YWCHAR* end = text + length;
  if (start < end && *start == kByteOrderMark) ++start;
  xml_core::Parser<YWCHAR, YXmlAttrW, CYXmlDelegatorW> parser(start, end, m_delegate, kBlackCircle);
  return parser.Run();
}

int CYXmlParserW::ParseFile(const YWCHAR* path) {
  if (!path || !m_delegate) return 0;
  void* data = nullptr;
  size_t size = 0;
  // The file buffer ends with two zero bytes, so the character after size / 2 lies inside it.
  if (!ReadWholeFile(path, &data, &size)) return 0;
  int result = 0;
  size_t count = size / 2;
  if (count <= static_cast<size_t>(INT_MAX)) {
    auto* text = static_cast<YWCHAR*>(data);
    // An odd trailing byte would otherwise join the first zero byte into a non-zero character.
    text[count] = 0;
    result = Parse(text, static_cast<int>(count));
  }
  MemFree(data);
  return result;
}
