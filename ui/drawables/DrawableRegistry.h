// The module-wide registry of drawables read from drawable XML files, keyed "file:name" (the
// file as the caller names it, in UTF-8), the shared state-box drawable, and the module hooks.
// Registered drawables hold one reference of the registry until the module shuts down; callers
// get borrowed pointers and take their own reference to keep one.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "base/text/CYStringA.h"

class CYDrawable;
class CYStateBoxDrawable;

// The drawable registered under (file, name), else the result of reading the file for it; null
// when neither finds it.
CYDrawable* GetDrawable(const YWCHAR* file, const char* name);

// "file:name"; 0 when the key cannot be made.
int MakeDrawableKey(const YWCHAR* file, const char* name, CYStringA* key);
CYDrawable* FindRegisteredDrawable(const char* key);
// Switches on the drawable's count and takes the registry's reference. 0 when the key is
// taken or out of memory (the drawable is then left as it was).
int RegisterDrawable(const char* key, CYDrawable* drawable);

// The shared state-box drawable, made on first use; the module holds its one reference.
CYStateBoxDrawable* GetStateBoxDrawable();
// Fills the parts that the box kind (the state word's bits 12-15) needs and the box lacks, from
// "res/DrawableCtrl.xml". Returns 1 when every part the kind needs is present afterwards.
int LoadDefaultCtrlDrawables(CYStateBoxDrawable* box, uint32_t kind);

// Slot YMOD_DRAWABLE_XML: nothing at start; at exit frees the state-box drawable if it is
// still held.
void DrawableXmlModuleInit(YHINSTANCE instance);
void DrawableXmlModuleTerm();
// Slot YMOD_DRAWABLE_CACHE: makes the registry; at exit (first of all modules) releases the
// state-box drawable and every registered drawable and frees the registry.
void InitDrawables(YHINSTANCE instance);
void ShutdownDrawables();
// Installs both pairs of hooks into the library's start-up frame.
void InstallDrawableModules();
