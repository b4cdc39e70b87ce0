/*
 * Turns the parser's element callbacks into registered drawables. Load starts the parse; a
 * Drawable start tag goes through CreateDrawable, which leaves the new object in m_current, and
 * the tags that follow are applied to it until the end tag clears that pointer. The registry owns
 * what is created, so the reader's pointers are borrowed and the drawables outlive it.
 */
#include "ui/drawables/CYDrawableXml.h"

#include "base/text/StrFunctionsA.h"
#include "base/xml/CYXmlParserA.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYImageDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/drawables/DrawableXmlElements.h"

YIMPLEMENT_CLASS(CYDrawableXml, CYObject)

namespace {

CYDrawable* NewDrawableOfClass(const char* className) {
  if (!StrCompareNoCaseA(className, "Text")) return new CYTextDrawable;
  if (!StrCompareNoCaseA(className, "Color")) return new CYColorDrawable;
  if (!StrCompareNoCaseA(className, "Image")) return new CYImageDrawable;
  if (!StrCompareNoCaseA(className, "Icon")) return new CYIconDrawable;
  if (!StrCompareNoCaseA(className, "Null")) return new CYNullDrawable;
  return nullptr;
}

}  // namespace

int CYDrawableXml::Load(const YWCHAR* file, const char* wantedName) {
  m_current = nullptr;
  m_result = nullptr;
  if (!file || !wantedName || !m_file.Assign(file, -1) || !m_wanted.Assign(wantedName, -1))
    return 0;
  CYXmlParserA parser(this);
  const int result = parser.ParseFile(file);
  m_current = nullptr;
  return result;
}

// Registration comes last because it hands the object over: until it succeeds the drawable is
// uncounted and can be deleted here. Drawables registered earlier in the same parse stay
// registered when this returns 0.
int CYDrawableXml::CreateDrawable(const char* className, const char* name) {
  CYStringA key;
  m_current = nullptr;
  if (!className || !name || !MakeDrawableKey(m_file, name, &key)) return 0;
  if (FindRegisteredDrawable(key)) return 0;
  CYDrawable* drawable = NewDrawableOfClass(className);
  if (!drawable) return 0;
  if (!drawable->SetName(name) || !RegisterDrawable(key, drawable)) {
    delete drawable;
    return 0;
  }
  m_current = drawable;
  // The name compare is case-sensitive, unlike the one for class names, and the first match is
  // kept.
  if (!m_result && !StrCompareA(name, m_wanted)) m_result = drawable;
  return 1;
}

int CYDrawableXml::OnStartElement(const char* name, const YXmlAttrA* attrs) {
  if (!name) return 1;
  if (!StrCompareNoCaseA(name, "Drawable")) {
    const char* drawableName = FindXmlAttr("name", attrs);
    const char* className = FindXmlAttr("class", attrs);
    // An incomplete Drawable element is skipped rather than ending the parse; clearing m_current
    // keeps its children from being applied to the drawable before it.
    if (!drawableName || !className) {
      m_current = nullptr;
      return 1;
    }
    return CreateDrawable(className, drawableName);
  }
  if (m_current) ApplyDrawableElement(m_current, name, attrs);
  return 1;
}

int CYDrawableXml::OnEndElement(const char* name) {
  if (name && !StrCompareNoCaseA(name, "Drawable")) m_current = nullptr;
  return 1;
}

int CYDrawableXml::OnText(const char*, const char*, int) { return 1; }
