/*
 * Keeps the process-wide table of named drawables and the one shared state box. GetDrawable looks
 * a name up by file and name and parses the file on a miss; the reader registers what it creates,
 * so later requests find it in the table. The table and the box each carry a reference that
 * shutdown gives back, and pointers returned from here are borrowed.
 */
#include "ui/drawables/DrawableRegistry.h"

#include "base/containers/CYMap.h"
#include "base/core/Library.h"
#include "ui/drawables/CYDrawableXml.h"
#include "ui/drawables/CYStateBoxDrawable.h"

namespace {

CYMapStrAT<CYDrawable*>* g_registry = nullptr;
CYStateBoxDrawable* g_stateBox = nullptr;

CYMapStrAT<CYDrawable*>* Registry() {
  if (!g_registry) g_registry = new CYMapStrAT<CYDrawable*>(32);
  return g_registry;
}

void ReleaseRegistered(CYDrawable** drawable, void*) { (*drawable)->Release(); }

// Clearing the pointer lets both module shutdown hooks call this; the second call does nothing.
void ReleaseStateBox() {
  if (g_stateBox) g_stateBox->Release();
  g_stateBox = nullptr;
}

const YWCHAR kCtrlFile[] = u"res/DrawableCtrl.xml";

struct BoxPart {
  int part;
  const char* name;
};

// The parts of each kind, in the order of the kind bits (check, delete, radio, dropdown,
// subview); an entry with a null name is unused.
const BoxPart kKindParts[5][2] = {
    {{YSB_CHECK_ICON, "DefCheckBoxIcon"}, {YSB_CHECK_MARK, "DefCheckBoxCheck"}},
    {{YSB_DELETE_ICON, "DefDeleteBoxIcon"}, {YSB_DELETE_MARK, "DefDeleteBoxCheck"}},
    {{YSB_RADIO_ICON, "DefRadioBoxIcon"}, {YSB_RADIO_MARK, "DefRadioBoxCheck"}},
    {{YSB_DROPDOWN_ICON, "DefDropdownBoxIcon"}, {0, nullptr}},
    {{YSB_SUBVIEW_ICON, "DefSubviewBoxIcon"}, {0, nullptr}},
};

}  // namespace

// Joins file and name with a colon, as in res/DrawableCtrl.xml:DefCheckBoxIcon, so equal names in
// different files stay apart. Returns 0 when any of the string steps fails.
int MakeDrawableKey(const YWCHAR* file, const char* name, CYStringA* key) {
  if (!file || !name || !key) return 0;
  key->Empty();
  return key->AssignW(file, -1) && key->Append(":", 1) && key->Append(name, -1) ? 1 : 0;
}

CYDrawable* FindRegisteredDrawable(const char* key) {
  if (!key || !Registry()) return nullptr;
  CYDrawable** found = Registry()->Lookup(key);
  return found ? *found : nullptr;
}

// An existing key is refused, not replaced, since borrowed pointers to the old drawable may be in
// use. Counting starts after SetAt succeeds, so on failure the caller still owns a plain object it
// can delete.
int RegisterDrawable(const char* key, CYDrawable* drawable) {
  if (!key || !drawable || !Registry() || Registry()->Lookup(key)) return 0;
  if (!Registry()->SetAt(key, drawable)) return 0;
  drawable->EnableRefCount();
  drawable->AddRef();
  return 1;
}

CYDrawable* GetDrawable(const YWCHAR* file, const char* name) {
  CYStringA key;
  if (!MakeDrawableKey(file, name, &key)) return nullptr;
  if (CYDrawable* found = FindRegisteredDrawable(key)) return found;
  CYDrawableXml reader;
  // The return value is not needed: a parse that ended early may already have created the wanted
  // drawable, and otherwise GetResult is null.
  reader.Load(file, name);
  return reader.GetResult();
}

// Created on first use with empty parts; LoadDefaultCtrlDrawables fills them for a kind.
CYStateBoxDrawable* GetStateBoxDrawable() {
  if (!g_stateBox) {
    g_stateBox = new CYStateBoxDrawable;
    if (!g_stateBox) return nullptr;
    g_stateBox->EnableRefCount();
    g_stateBox->AddRef();
  }
  return g_stateBox;
}

int LoadDefaultCtrlDrawables(CYStateBoxDrawable* box, uint32_t kind) {
  // Kind bits that shift down to 3 pick kKindParts[2], the radio row; 0 and values above 5 name no
  // kind.
  const uint32_t k = (kind & YDS_BOX_MASK) >> 12;
  if (!box || k < 1 || k > 5) return 0;
  int complete = 1;
  for (const BoxPart& part : kKindParts[k - 1]) {
    // A part already set is kept, so a custom one is not overwritten and a missing one is tried
    // again on the next call.
    if (!part.name || box->GetPart(part.part)) continue;
    CYDrawable* drawable = GetDrawable(kCtrlFile, part.name);
    box->SetPart(part.part, drawable);
    // One missing part makes the result 0, but the loop goes on to load the other.
    if (!drawable) complete = 0;
  }
  return complete;
}

void DrawableXmlModuleInit(YHINSTANCE) {}

void DrawableXmlModuleTerm() { ReleaseStateBox(); }

void InitDrawables(YHINSTANCE) { Registry(); }

void ShutdownDrawables() {
  // The state box first: it holds references on registered drawables.
  ReleaseStateBox();
  if (!g_registry) return;
  // Gives back the table's reference on each drawable; one that is still held elsewhere lives on.
  g_registry->RemoveAll(ReleaseRegistered, nullptr);
  delete g_registry;
  // Needed because Registry tests this pointer: a later lookup would otherwise use the deleted
  // map.
  g_registry = nullptr;
}

void InstallDrawableModules() {
  LibrarySetModuleHooks(YMOD_DRAWABLE_XML, DrawableXmlModuleInit, DrawableXmlModuleTerm);
  LibrarySetModuleHooks(YMOD_DRAWABLE_CACHE, InitDrawables, ShutdownDrawables);
}
