// The narrow (UTF-8) SAX parser: parses a writable buffer in place and reports to a delegate.
#pragma once

#include "base/core/CYObject.h"
#include "base/xml/CYXmlDelegator.h"

class CYXmlParserA : public CYObject {
  YDECLARE_CLASS(CYXmlParserA)

 public:
  explicit CYXmlParserA(CYXmlDelegatorA* delegate) : m_delegate(delegate) {}

  // `text` is writable and `length` bytes long; the parse never reads past the length. Returns 0
  // when a delegate operation returned 0 (or there is no delegate or text), else 1.
  int Parse(char* text, int length);
  // Reads the file (data-file rules for relative paths) and parses all of it. 0 when the path is
  // null, there is no delegate or the file cannot be read; else the result of Parse.
  int ParseFile(const YWCHAR* path);

 private:
  CYXmlDelegatorA* m_delegate;  // not owned
};
