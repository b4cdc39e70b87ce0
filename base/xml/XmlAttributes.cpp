/*
 * Finds an attribute by linear search, one template serving both narrow and wide text.
 */
#include "base/xml/CYXmlDelegator.h"

namespace {

template <typename C>
bool SameName(const C* a, const C* b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  // Equal only when both strings end together: "ab" against "abc" stops at the terminator against
  // 'c' and fails.
  return *a == *b;
}

template <typename C, typename Attr>
const C* FindAttr(const C* name, const Attr* attrs) {
  if (!name || !attrs) return nullptr;
  for (; attrs->name; ++attrs) {
    if (SameName(attrs->name, name)) return attrs->value;
  }
  return nullptr;
}

}  // namespace

const YWCHAR* FindXmlAttrW(const YWCHAR* name, const YXmlAttrW* attrs) {
  return FindAttr(name, attrs);
}

const char* FindXmlAttr(const char* name, const YXmlAttrA* attrs) { return FindAttr(name, attrs); }
