// The window module: the tree of window nodes, the library window class "YWndClass" and the two
// window procedures that every toolkit window runs.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/windows/YWndTypes.h"

struct _YWndItem;

constexpr const char* kLibraryWindowClass = "YWndClass";

// Module hooks of slot 2: the instance for window creation; the term frees the window tree and
// the canvas's pooled state records.
void WndModuleInit(YHINSTANCE instance);
void WndModuleTerm();
YHINSTANCE WndGetInstance();
// Module hooks of slot 13 (the window system must be open).
void RegisterLibraryWindowClass(YHINSTANCE instance);
void UnregisterLibraryWindowClass();
// Installs both slots' hooks.
void InstallWindowModule();

// The procedure of "YWndClass".
intptr_t ChildWndProc(YHWND hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam);
// The procedure installed over a wrapped window whose own procedure is kept as the node's
// previous procedure: it keeps the node's bookkeeping and passes everything else on.
intptr_t SubclassWndProc(YHWND hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// --- the node tree ---
// A zeroed node, last under `parent` (null: top level); null when none can be made.
_YWndItem* WndAllocItem(_YWndItem* parent);
// The window lets go of its node. The node leaves the tree once no child node is left under it
// (a child still going down in an outer destroy handler removes it later).
void WndReleaseItem(_YWndItem* item);
_YWndItem* WndParentItem(const _YWndItem* item);
_YWndItem* WndFirstChildItem(const _YWndItem* item);
_YWndItem* WndNextItem(const _YWndItem* item);
_YWndItem* WndPrevItem(const _YWndItem* item);
// Nodes in the tree (live or let go): for tests of the bookkeeping.
int WndItemCount();

class CYWindow;

// What a toolkit control answers to the dialog-code query: buttons are buttons, lists want the
// arrow keys; 0 for the others (the previous procedure answers).
intptr_t WndDialogCode(const CYWindow* window);
