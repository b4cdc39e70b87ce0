// A view: one full-screen page, a root window (a child of the main window) that the application
// registers and shows on its view stack. From top to bottom it holds an optional title bar and
// one content container; an optional side menu slides in from an edge and pushes both aside.
//
// Order of building: construct (with the container), LoadDefaults (style), Setup (flags, id),
// PushView; ShowView later creates the window, whose OnCreate makes the side menu, the title-bar
// window and the container's window.
#pragma once

#include <cstdint>

#include "ui/views/YViewFlags.h"
#include "ui/windows/CYWindow.h"

class CYApplication;
class CYContainer;
class CYTitle;

class CYView : public CYWindow {
  YDECLARE_CLASS(CYView)

 public:
  CYView();
  ~CYView() override;

  // --- own virtual operations, in slot order ---
  virtual int Setup(uint32_t viewFlags, uint32_t viewId);
  // The back key: closes an open side menu, else lets the container handle it, else Close.
  virtual int OnBack();
  // Every pointer press, move and release while this gesture view is on top; non-zero takes it.
  virtual int TrackEdgeGesture(int code, int x, int y);
  virtual CYContainer* GetContent() = 0;
  virtual void CreateMenu() {}
  virtual int MenuDrag(int code, int x, int y);
  virtual void OnMenuShown(int open) { (void)open; }

  // --- CYWindow overrides ---
  void Destroy() override;
  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void OnDestroy() override;
  void OnScreenChange(int type) override;
  void OnSize() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnPaint(CYCanvas* canvas) override;

  uint32_t GetViewId() const { return m_viewId; }
  uint32_t GetViewFlags() const { return m_viewFlags; }
  int IsMenuOpen() const { return (m_viewFlags & YVF_MENU_OPEN) != 0; }
  uintptr_t GetUserWord() const { return m_userWord; }
  void SetUserWord(uintptr_t word) { m_userWord = word; }
  uint32_t GetBkgndColor() const { return m_bkgndColour; }
  int GetTitleHeight() const { return m_titleHeight; }
  CYTitle* GetTitle() const { return m_title; }
  CYWindow* GetMenuWindow() const { return m_menu; }
  // For CreateMenu: the side-menu window (one reference is taken).
  void SetMenuWindow(CYWindow* menu);
  int GetMenuWidth() const { return m_menuWidth; }
  int GetMenuOffset() const { return m_menuOffset; }

  int SetMenuOffset(int offset);
  int OpenMenu(int animated);
  int CloseMenu(int animated);
  // Asks the application to close this view; only the top view closes.
  int Close();
  CYApplication* GetApp() const;

  // For the view stack: the flag word's bit 8.
  void AddViewFlags(uint32_t flags) { m_viewFlags |= flags; }
  void ClearViewFlags(uint32_t flags) { m_viewFlags &= ~flags; }

 private:
  int MenuSign() const { return (m_viewFlags & YVF_MENU_RIGHT) ? -1 : 1; }
  void PlaceBars(const YRect& client);

  uintptr_t m_userWord;
  uint32_t m_viewId;
  uint32_t m_viewFlags;
  uint32_t m_bkgndColour;
  int m_titleHeight;
  CYTitle* m_title;
  CYWindow* m_menu;
  int m_menuWidth;
  int m_menuOffset;
};

// Process-wide edge gesture: the edge width E in pixels (0 until a view loaded its defaults) and
// the state 0 to 4.
int GetEdgeWidth();
int GetEdgeGestureState();
void ResetEdgeGesture();

// What the finished edge gesture opens (the library information alert); null does nothing.
using YEdgeGestureFn = void (*)();
void SetEdgeGestureHandler(YEdgeGestureFn fn);
