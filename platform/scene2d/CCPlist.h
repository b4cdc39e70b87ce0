// XML property lists as a tree of dictionaries, arrays and texts (numbers and booleans are kept as
// their text: "true" and "false" for the two boolean elements).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene2d/CCGeometry.h"

namespace cocos2d {

struct CCPlistValue {
  enum Kind { kText, kDictionary, kArray };
  Kind kind = kText;
  std::string text;
  std::vector<std::pair<std::string, std::unique_ptr<CCPlistValue>>> entries;  // dictionary
  std::vector<std::unique_ptr<CCPlistValue>> items;                            // array

  // The value under a key of a dictionary, or null.
  const CCPlistValue* find(const char* key) const;
  // The text under a key, or null when there is none or it is not a text.
  const char* textOf(const char* key) const;
};

// The root dictionary of a property list file read through CCFileUtils; null when the file cannot
// be read or its root is not a dictionary.
std::unique_ptr<CCPlistValue> CCReadPlistFile(const char* path);

// Texts of the form "{x,y}" and "{{x,y},{w,h}}"; false unless the text holds exactly the numbers.
bool CCPointFromPlistText(const char* text, CCPoint* out);
bool CCSizeFromPlistText(const char* text, CCSize* out);
bool CCRectFromPlistText(const char* text, CCRect* out);

}  // namespace cocos2d
