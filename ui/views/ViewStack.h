// The application's views: every registered view in the view array (one reference each) and the
// stack of shown views (at most 16 recorded), whose innermost entry is the top view. UI thread.
#pragma once

#include <cstdint>

class CYView;

constexpr int kShownStackSize = 16;

// Registers a view once (one reference); the first one becomes the gesture view.
int PushView(CYView* view);
CYView* FindView(uint32_t id);
CYView* GetTopView();
int ShowView(CYView* view);
int HideTopView(CYView* view);
int CloseTopView(CYView* view);
int ShowViewById(uint32_t id);
int ShowDialogView(CYView* view);
int CloseDialogView(CYView* view);
void CloseAllViews();

// The start-up hand-over: when `from` is view-array entry 0 and the only shown view, and `to` is
// entry 1, entry 0 leaves the array (its reference passes to the caller) and `to` becomes the
// shown entry and the top view. 0, changing nothing, otherwise.
int ReplaceFirstView(CYView* from, CYView* to);

// For tests and the start-up hand-over.
int GetViewCount();
CYView* GetViewAt(int index);
int GetShownCount();
CYView* GetShownAt(int index);

// The main window's client rectangle with the status bar taken off unless the view is full
// screen.
bool GetViewRect(const CYView* view, struct YRect* rect);

// What ends the program when the last shown view closes (the application's QuitApp).
using YLastViewClosedFn = int (*)();
void SetLastViewClosedHandler(YLastViewClosedFn fn);

// The module's array: made by the application module's start-up, freed by its shutdown.
void ViewStackInit();
void ViewStackTerm();
