/*
 * Copies whichever of the three attributes an info element carries; a missing one leaves its field
 * as it was.
 */
#include "app/CSkinXml.h"

#include "base/text/StrFunctionsA.h"

int CSkinXml::OnStartElement(const char* element, const YXmlAttrA* attrs) {
  if (StrCompareA(element, "info") != 0) return 1;
  const char* text;
  if ((text = FindXmlAttr("name", attrs))) name = text;
  if ((text = FindXmlAttr("author", attrs))) author = text;
  if ((text = FindXmlAttr("description", attrs))) description = text;
  return 1;
}
