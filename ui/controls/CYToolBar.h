// A window that is also a button group: the group fills its client area and reports through
// the tool bar. Counted (and deleted) through its window part.
//
// Style: 1 vertical (else horizontal), 8 exclusive check (checking one item unchecks the
// others), 0x10 to 0x80 the group's alignment bits.
#pragma once

#include <cstdint>

#include "ui/controls/CYButtonGroup.h"
#include "ui/windows/CYWindow.h"

enum YToolBarStyle : uint32_t {
  YTBS_VERTICAL = 1,
  YTBS_EXCLUSIVE = 8,
  YTBS_ALIGN_MASK = 0xF0,
};

class CYToolBar : public CYWindow, public CYButtonGroup {
  YDECLARE_CLASS(CYToolBar)

 public:
  CYToolBar() = default;
  ~CYToolBar() override = default;

  // Counted on the window part only: the group part's count is never used.
  void AddRef() override { CYWindow::AddRef(); }
  void Release() override { CYWindow::Release(); }
  void EnableRefCount() { static_cast<CYWindow*>(this)->EnableRefCount(); }
  int GetRefCount() const { return static_cast<const CYWindow*>(this)->GetRefCount(); }
  bool IsKindOf(const YRuntimeClass* cls) const {
    return static_cast<const CYWindow*>(this)->IsKindOf(cls);
  }
  using CYWindow::operator new;
  using CYWindow::operator delete;
  // The group's node and the window's node share a name: the window's is GetItem (), an item is
  // GetItem (index).
  using CYButtonGroup::GetItem;
  using CYWindow::GetItem;
  // The bar's background is the group's.
  using CYButtonGroup::SetBkgndDrawable;

  int NotifyParent(int code, intptr_t param, uint32_t id) override;
  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void Measure(YSize* size) override;
  void OnSize() override;
  // The group's three-argument OnTouch stays reachable beside the window's.
  using CYButtonGroup::OnTouch;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  // 0 without a window. Switching on lays out again and repaints.
  int SetRedraw(int on);

  CYButtonGroup* Group() { return this; }
};
