/*
 * Runs the shared parser core over narrow text, from a caller's buffer or a file loaded for one
 * parse.
 */
#include "base/xml/CYXmlParserA.h"

#include <climits>

#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"
#include "base/xml/XmlParserCore.h"

YIMPLEMENT_CLASS(CYXmlParserA, CYObject)

int CYXmlParserA::Parse(char* text, int length) {
  if (!m_delegate || !text) return 0;
  // Keeps the end pointer from falling before the start.
  if (length < 0) length = 0;
  // The narrow form skips no byte-order mark.
  xml_core::Parser<char, YXmlAttrA, CYXmlDelegatorA> parser(text, text + length, m_delegate, '-');
  return parser.Run();
}

int CYXmlParserA::ParseFile(const YWCHAR* path) {
  if (!path || !m_delegate) return 0;
  void* data = nullptr;
  size_t size = 0;
  if (!ReadWholeFile(path, &data, &size)) return 0;
  int result = 0;
  // Parse takes an int length; a larger file is left unparsed and gives 0.
  if (size <= static_cast<size_t>(INT_MAX)) {
    result = Parse(static_cast<char*>(data), static_cast<int>(size));
  }
  MemFree(data);
  return result;
}
