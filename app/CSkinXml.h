// Reads a skin's description from its main.xml: the "name", "author" and "description"
// attributes of the info element. Everything else in the file is the game's and is passed over.
#pragma once

#include "base/text/CYStringW.h"
#include "base/xml/CYXmlDelegator.h"

class CSkinXml : public CYXmlDelegatorA {
 public:
  int OnStartElement(const char* name, const YXmlAttrA* attrs) override;
  int OnEndElement(const char*) override { return 1; }
  int OnText(const char*, const char*, int) override { return 1; }

  CYStringW name;
  CYStringW author;
  CYStringW description;
};
