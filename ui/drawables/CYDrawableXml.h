// The reader of drawable XML files: each Drawable element creates and registers one drawable,
// whose child elements then set it up. Element and class names compare without regard to case;
// the root element's name is not checked.
#pragma once

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"
#include "base/text/CYStringA.h"
#include "base/text/CYStringW.h"
#include "base/xml/CYXmlDelegator.h"

class CYDrawable;

class CYDrawableXml : public CYObject, public CYXmlDelegatorA {
  YDECLARE_CLASS(CYDrawableXml)

 public:
  // Reads the file (beside the program, in the AppRes folder or built in) looking for
  // wantedName. Returns the narrow parser's result: 0 when the file cannot be read or the
  // reading ended early.
  int Load(const YWCHAR* file, const char* wantedName);
  // The wanted drawable, or null.
  CYDrawable* GetResult() const { return m_result; }
  // Creates the drawable of the class, names and registers it and makes it current. 0 (which
  // ends the reading) when the name is already registered for this file or the class is
  // unknown.
  virtual int CreateDrawable(const char* className, const char* name);

  int OnStartElement(const char* name, const YXmlAttrA* attrs) override;
  int OnEndElement(const char* name) override;
  int OnText(const char* name, const char* text, int length) override;

 private:
  CYStringW m_file;
  CYStringA m_wanted;
  CYDrawable* m_current = nullptr;  // borrowed from the registry
  CYDrawable* m_result = nullptr;
};
