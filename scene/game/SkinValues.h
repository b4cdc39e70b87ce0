// Attribute values of a skin file: names in any case, integers, floats, coordinates against the
// screen, anchors, and image names made from a format with one frame or key number.
#pragma once

#include <string>

#include "base/xml/CYXmlDelegator.h"
#include "platform/scene2d/CCGeometry.h"

// The value of the first attribute whose name matches in any case, or null.
const char* FindXmlAttribute(const YXmlAttrA* attrs, const char* name);
int ParseIntAttribute(const YXmlAttrA* attrs, const char* name, int fallback);
float ParseFloatAttribute(const YXmlAttrA* attrs, const char* name, float fallback);
// "-n": size - n; a second character ".": that fraction of the size; "c"/"C" + n: size / 2 + n;
// anything else: the leading integer. Truncated to an integer.
int ParseCoordValue(const char* value, int size);
int ParseCoordAttribute(const YXmlAttrA* attrs, const char* name, int size, int fallback);
// 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, 5 centre; otherwise the fallback.
cocos2d::CCPoint ParseAnchorAttribute(const YXmlAttrA* attrs, cocos2d::CCPoint fallback);
// The name with `number` put in when the format holds exactly one integer conversion and no
// other; the format as it stands otherwise.
std::string FormatImageName(const char* format, int number);
