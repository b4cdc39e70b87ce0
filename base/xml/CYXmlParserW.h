// The wide (UTF-16) SAX parser: parses a writable buffer in place and reports to a delegate.
#pragma once

#include "base/core/CYObject.h"
#include "base/xml/CYXmlDelegator.h"

class CYXmlParserW : public CYObject {
  YDECLARE_CLASS(CYXmlParserW)

 public:
  explicit CYXmlParserW(CYXmlDelegatorW* delegate) : m_delegate(delegate) {}

  // `text` is writable and `length` characters long; one leading byte-order mark is skipped and
  // the parse never reads past the length. Returns 0 when a delegate operation returned 0 (or
  // there is no delegate or text), else 1.
  int Parse(YWCHAR* text, int length);
  // Reads the file (data-file rules for relative paths) as UTF-16 and parses its size in bytes
  // / 2 characters. 0 when the path is null, there is no delegate or the file cannot be read;
  // else the result of Parse.
  int ParseFile(const YWCHAR* path);

 private:
  CYXmlDelegatorW* m_delegate;  // not owned
};
