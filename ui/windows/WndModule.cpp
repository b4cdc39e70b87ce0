#include "ui/windows/WndModule.h"

#include "base/containers/CYTree.h"
#include "base/core/Library.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/windows/CYWindow.h"

namespace {

YHINSTANCE g_instance = nullptr;
CYTreeT<_YWndItem>* g_tree = nullptr;

CYTreeT<_YWndItem>* Tree() {
  if (!g_tree) g_tree = new CYTreeT<_YWndItem>(32);
  return g_tree;
}

}  // namespace

void WndModuleInit(YHINSTANCE instance) { g_instance = instance; }

void WndModuleTerm() {
  if (g_tree) {
    g_tree->RemoveAll(nullptr, nullptr);
    delete g_tree;
    g_tree = nullptr;
  }
  FreeCanvasStatePool();
}

YHINSTANCE WndGetInstance() { return g_instance; }

void InstallWindowModule() {
  LibrarySetModuleHooks(YMOD_WINDOW_MANAGER, WndModuleInit, WndModuleTerm);
  LibrarySetModuleHooks(YMOD_WINDOW_CLASS, RegisterLibraryWindowClass,
                        UnregisterLibraryWindowClass);
}

_YWndItem* WndAllocItem(_YWndItem* parent) {
  if (!Tree()) return nullptr;
  return Tree()->Insert(parent);
}

void WndReleaseItem(_YWndItem* item) {
  if (!item || !g_tree) return;
  item->window = nullptr;
  item->hwnd = nullptr;
  // Up the chain: a parent that was let go while this child was still going down leaves now.
  while (item && !item->window && !g_tree->GetFirstChild(item)) {
    _YWndItem* parent = g_tree->GetParent(item);
    g_tree->Remove(item, nullptr, nullptr);
    item = parent;
  }
}

_YWndItem* WndParentItem(const _YWndItem* item) {
  return item && g_tree ? g_tree->GetParent(const_cast<_YWndItem*>(item)) : nullptr;
}
_YWndItem* WndFirstChildItem(const _YWndItem* item) {
  return item && g_tree ? g_tree->GetFirstChild(const_cast<_YWndItem*>(item)) : nullptr;
}
_YWndItem* WndNextItem(const _YWndItem* item) {
  return item && g_tree ? g_tree->GetNext(const_cast<_YWndItem*>(item)) : nullptr;
}
_YWndItem* WndPrevItem(const _YWndItem* item) {
  return item && g_tree ? g_tree->GetPrev(const_cast<_YWndItem*>(item)) : nullptr;
}

int WndItemCount() { return g_tree ? g_tree->GetCount() : 0; }
