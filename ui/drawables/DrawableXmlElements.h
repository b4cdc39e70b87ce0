// The child elements of a Drawable element in drawable XML: each sets up the current drawable
// from its attributes. Elements that do not apply to the drawable's class are ignored.
#pragma once

#include "base/xml/CYXmlDelegator.h"

class CYDrawable;

// Applies the element `name` (compared without regard to case) to the drawable.
void ApplyDrawableElement(CYDrawable* drawable, const char* name, const YXmlAttrA* attrs);
