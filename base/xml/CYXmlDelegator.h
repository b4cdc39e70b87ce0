// The receiving side of the library's SAX parsers: start element, end element and text, each
// able to stop the parse. Everything handed over points into the parse buffer and is valid only
// during the call; a delegate copies what it keeps.
#pragma once

#include "base/core/YTypes.h"

// Most attributes one start element hands over; further ones are parsed and dropped.
constexpr int YXML_MAX_ATTRS = 32;

// Text-trimming flags returned by GetFlags.
enum YXmlFlags {
  YXML_KEEP_LEADING_SPACE = 1,
  YXML_KEEP_TRAILING_SPACE = 2,
};

// One attribute; an array of them ends with {null, null}.
struct YXmlAttrW {
  const YWCHAR* name;
  const YWCHAR* value;
};

struct YXmlAttrA {
  const char* name;
  const char* value;
};

// Wide-text delegate. The operations return non-zero to go on and 0 to stop the parse.
class CYXmlDelegatorW {
 public:
  virtual int OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) = 0;
  virtual int OnEndElement(const YWCHAR* name) = 0;
  // `name` is the most recent tag's name (start or end), null before the first tag; `text` is
  // terminated and `length` long.
  virtual int OnText(const YWCHAR* name, const YWCHAR* text, int length) = 0;
  // Read once at the start of each parse: YXmlFlags bits; 0 trims both sides of text runs.
  virtual int GetFlags() { return 0; }

 protected:
  ~CYXmlDelegatorW() = default;
};

// Narrow-text (UTF-8) delegate, the same contract over bytes.
class CYXmlDelegatorA {
 public:
  virtual int OnStartElement(const char* name, const YXmlAttrA* attrs) = 0;
  virtual int OnEndElement(const char* name) = 0;
  virtual int OnText(const char* name, const char* text, int length) = 0;
  virtual int GetFlags() { return 0; }

 protected:
  ~CYXmlDelegatorA() = default;
};

// The value of the first attribute whose name is exactly `name`, or null.
const YWCHAR* FindXmlAttrW(const YWCHAR* name, const YXmlAttrW* attrs);
const char* FindXmlAttr(const char* name, const YXmlAttrA* attrs);
