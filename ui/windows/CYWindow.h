// The base of every toolkit control, container, view and dialog: an object that owns one native
// window of the class "YWndClass" and its node in the module's window tree.
//
// Life: construct, then Create (the native window and the node; OnCreate loads the defaults once
// and takes one reference for the native window). Destroy, or the destruction of an ancestor,
// brings WM_DESTROY: OnDestroy destroys the child windows, frees the node and drops that
// reference. Every window is painted by ChildWndProc into the frame of the main window: what lies
// behind it first (unless it is opaque), then its scroll background, OnPaint and the scroll thumbs.
//
// Subclasses override the virtual operations below, calling the base where it does work (OnCreate,
// OnDestroy, OnTouch, OnScroll, OnStateChange, OnAnimationEnd). Pointer events arrive as OnTouch
// (mouse events are pointer 0), keys as OnKey (the toolkit key code, or the UTF-16 unit for
// YKEY_CHAR, with the key message's high word as flags), notifications of children as OnCommand.
// Counted windows (EnableRefCount before Create) are deleted when the native window goes and no
// one else holds them; an uncounted one is deleted by its creator, which destroys the native
// window with it.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/core/YRect.h"
#include "ui/graphics/YGeometry.h"
#include "ui/windows/YWndTypes.h"

class CYAnimate;
class CYCanvas;
class CYDrawable;
class CYFaceDrawable;
class CYMenu;
class CYWindow;

// The window-tree node: one per native window, kept in the module's tree under the parent's node
// in creation order, and stored in the native window's user word.
struct _YWndItem {
  YHWND hwnd;
  YWndProc prevProc;  // where unhandled messages go
  CYWindow* window;   // null once the window has let go of its node
  int contentHeight;  // 0: no scrollable content
  int vertOffset;
  int appliedVertOffset;  // the offset by which the children were last moved
  int contentWidth;
  int horzOffset;
  int appliedHorzOffset;
};

class CYWindow : public CYObject {
  YDECLARE_CLASS(CYWindow)

 public:
  CYWindow();
  // Detaches a running animation and releases the background drawable.
  ~CYWindow() override;
  CYWindow(const CYWindow&) = delete;
  CYWindow& operator=(const CYWindow&) = delete;

  // --- virtual operations, in slot order ---
  // Makes the node and the native window (under the parent's, or the main window), then returns
  // OnCreate's result; 0 on failure. A second call only runs OnCreate again. When OnCreate fails
  // the new native window is destroyed again.
  virtual int Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags);
  virtual void Destroy();
  // The parent's OnCommand (id or the own id when 0, code, param); 1 if sent.
  virtual int NotifyParent(int code, intptr_t param, uint32_t id);
  // ORs the style in and marks the defaults loaded; subclasses load their drawables here.
  virtual void LoadDefaults(uint32_t style);
  virtual int OnCreate();
  virtual void OnDestroy();
  virtual int OnActivate(int back);
  virtual void OnDeactivate(int covered);
  virtual void OnScreenChange(int type);
  virtual void Measure(YSize* size);
  virtual void OnSize();
  virtual void OnMove();
  // Mask 0x2000 (enabling) and 0x1000 (focus): notifies the parent.
  virtual void OnStateChange(uint32_t mask);
  virtual void OnHook(uintptr_t arg);
  virtual void OnCommand(uint32_t id, int code, intptr_t param);
  virtual void OnTitleCommand(intptr_t param);
  // The item walk comes with the menu class; the base does nothing yet.
  virtual void UpdateMenu(CYMenu* menu);
  virtual void OnUpdateMenuItem(CYMenu* menu, int id);
  virtual void OnKey(int kind, int key, uint32_t flags);
  // Pointer 0's press on an enabled tab-stop window without the focus takes the focus.
  virtual void OnTouch(int code, int x, int y, int pointer);
  // Brings the child windows to the current scroll offsets.
  virtual void OnScroll(int code, int x, int y);
  virtual void OnPaint(CYCanvas* canvas);
  // The background drawable in `rect`, or, with no rectangle, the bands beside the scrolled
  // content.
  virtual void DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t extra);
  virtual void OnAnimationStart(CYAnimate* animation);
  // Releases and forgets the running animation when it is this one.
  virtual void OnAnimationEnd(CYAnimate* animation);

  // --- fields ---
  YHWND GetHwnd() const;
  uint32_t GetId() const { return m_id; }
  uint32_t GetStyle() const { return m_style; }
  uint32_t GetState() const { return m_state; }
  _YWndItem* GetItem() const { return m_item; }
  CYAnimate* GetAnimation() const { return m_animation; }
  CYFaceDrawable* GetBkgndDrawable() const { return m_bkgnd; }

  // --- place and tree ---
  int Move(const YRect* rect);
  int GetClientRect(YRect* rect) const;
  // In the parent's client coordinates (the main window's for a root).
  int GetWindowRectInParent(YRect* rect) const;
  // Root coordinates are the client coordinates of the window's top-level ancestor.
  int ClientRectToRoot(YRect* rect) const;
  int ClientPointToRoot(YPoint* point) const;
  int RootPointToClient(YPoint* point) const;
  CYWindow* GetRoot() const;
  CYWindow* GetParent() const;
  CYWindow* GetFirstChild() const;
  CYWindow* GetNextSibling() const;
  CYWindow* GetPrevSibling() const;

  // --- showing, enabling, focus, painting ---
  int Show(int show);
  int Enable(int enable);
  int IsEnabled() const { return (m_state & YWS_DISABLED) == 0; }
  int IsRedraw() const { return (m_state & YWS_REDRAW) != 0; }
  int IsShownOnTop() const;
  int SetFocus();
  int Invalidate(const YRect* rect);

  // --- scrolling ---
  int GetContentSize(int* width, int* height) const;
  int GetScrollPos(int* x, int* y) const;
  int SetContentSize(int width, int height);
  int SetScrollPos(int x, int y);
  // For a window that scrolls: forgets the pointer gesture's drag state, ending a running drag
  // with OnScroll (52). 0 for a window that does not scroll.
  int ResetDrag();

  // A face drawable (one reference taken) or null; anything else is refused with 0.
  int SetBkgndDrawable(CYDrawable* drawable);
  // Finishes a running animation first, then runs this one (one reference held while it runs).
  int StartAnimation(CYAnimate* animation);
  void StopAnimation();

  // For the animations: the running one lets go of the window.
  void ForgetAnimation(CYAnimate* animation);

  // The start-up hand-over: a window without a native window takes this one's native window and
  // node and runs nothing; this window is left without one and gives back the reference its
  // OnCreate took (which may delete it). 0 when this has no window or the other has one.
  int HandOverWindow(CYWindow* to);

  // The owning window of a native window (null without a node).
  static CYWindow* FromHwnd(YHWND hwnd);

 protected:
  // For a control that wraps a window of another class (made by the caller, a child of the
  // parent's window): gives it a node under the parent's, installs SubclassWndProc over its own
  // procedure, which stays the node's previous procedure, and runs OnCreate. 0 on failure; a failed
  // OnCreate destroys the window.
  int SubclassNativeWindow(YHWND hwnd, CYWindow* parent, uint32_t flags);

  void SetStateBits(uint32_t bits, bool on) { m_state = on ? (m_state | bits) : (m_state & ~bits); }
  void SetStyleBits(uint32_t bits) { m_style |= bits; }
  void ClearStyleBits(uint32_t bits) { m_style &= ~bits; }

 private:
  friend intptr_t ChildWndProc(YHWND, uint32_t, uintptr_t, intptr_t);
  friend intptr_t SubclassWndProc(YHWND, uint32_t, uintptr_t, intptr_t);
  friend void SetFocusState(CYWindow*, bool);

  _YWndItem* m_item;
  uint32_t m_state;
  uint32_t m_style;
  uint32_t m_id;
  CYAnimate* m_animation;
  CYFaceDrawable* m_bkgnd;
  bool m_holdsNativeRef;  // OnCreate took the reference that OnDestroy gives back
};
