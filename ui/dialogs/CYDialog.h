// A pop-up view over the current top view, which stays visible and disabled below it. It draws a
// frame of three parts (top, middle, bottom), optionally with a title in the top part and one to
// three buttons in the bottom part, and hosts a dialog container in the middle. It ends with a
// result code delivered to a listener window's OnCommand (dialog id, code, param).
//
// The listener sees, for one dialog: 2576 and 2565 when it is shown, 2578 at every layout, 2577
// when it closes, and 10 ms later the result with its data; the dialog is then destroyed and
// released.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "ui/graphics/YGeometry.h"
#include "ui/views/CYView.h"

class CYButton;
class CYDrawable;
class CYLabel;

enum YDialogResult {
  YDR_CANCEL = 2560,
  YDR_BUTTON1 = 2561,
  YDR_BUTTON2 = 2562,
  YDR_BUTTON3 = 2563,
  YDN_CREATED2 = 2565,  // sent right after 2576
  YDN_CREATED = 2576,
  YDN_DESTROYING = 2577,
  YDN_MEASURING = 2578,
  YDN_LIST_CREATED = 2592,
  YDN_LIST_CHOSEN = 2593,
};

// Child window ids inside a dialog.
enum YDialogChildId : uint32_t {
  YDLG_TITLE_ID = 1999,
  YDLG_BUTTON1_ID = 1998,
  YDLG_BUTTON2_ID = 1997,
  YDLG_BUTTON3_ID = 1996,
};

// Zero-filled by Setup; every field a machine word.
struct YDialogRecord {
  CYView* owner;  // the first view below that is not a dialog
  CYLabel* title;
  CYButton* buttons[3];
  uintptr_t dialogId;
  intptr_t result;
  intptr_t resultData;
  CYWindow* listener;
  YRect frame;   // client coordinates
  YRect insets;  // room around the content inside the frame
  intptr_t topHeight;
  intptr_t bottomHeight;
  YRect topRect, middleRect, bottomRect;
};

class CYDialog : public CYView {
  YDECLARE_CLASS(CYDialog)

 public:
  CYDialog();
  ~CYDialog() override;

  // --- own virtual operations, in slot order ---
  // Builds the record, the title label and the buttons (text 2 only with text 1, text 3 only with
  // text 2). 0 when no view is shown or the record cannot be allocated.
  virtual int Setup(const YWCHAR* title, const YWCHAR* text1, const YWCHAR* text2,
                    const YWCHAR* text3);
  // Delivers the result to the listener 10 ms later (never inside the call), then destroys and
  // releases the dialog.
  virtual int PostResult(intptr_t result, intptr_t data);
  virtual void Position(const YSize* frameSize, YPoint* position);
  virtual void OnButton(int n);

  // --- overrides ---
  using CYView::Setup;
  int OnBack() override;
  void Destroy() override;
  int OnCreate() override;
  void OnDestroy() override;
  void OnSize() override;
  void OnPaint(CYCanvas* canvas) override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnTouch(int code, int x, int y, int pointer) override;

  int SetListener(CYWindow* listener);
  int SetId(uint32_t id);
  CYWindow* GetListener() const { return m_record ? m_record->listener : nullptr; }
  uint32_t GetId() const { return m_record ? static_cast<uint32_t>(m_record->dialogId) : 0; }
  CYView* GetOwnerView() const { return m_record ? m_record->owner : nullptr; }
  const YDialogRecord* GetRecord() const { return m_record; }
  void SetCancelOnOutside(int on);
  int SetTopDrawable(CYDrawable* drawable);
  int SetMiddleDrawable(CYDrawable* drawable);
  int SetBottomDrawable(CYDrawable* drawable);
  void SetPlacement(int kind, int anchorX, int anchorY);
  // Show and hide movements: the low byte 1 to 4 slides the frame in from (out to) the left,
  // right, top or bottom of the client area, 17 to 20 grows it from (shrinks it to) its own left,
  // right, top or bottom edge; bits 8 to 15 choose the easing. 0 shows and hides at once.
  void SetMovements(int showKind, int hideKind);
  int GetPlacement() const { return m_placement; }
  CYDrawable* GetTopDrawable() const { return m_top; }
  CYDrawable* GetMiddleDrawable() const { return m_middle; }
  CYDrawable* GetBottomDrawable() const { return m_bottom; }

  // Shows the dialog over the top view; 0 without Setup or when it is already shown.
  int Show();
  // Stores the result and finishes: the result is posted, the view below restored and the
  // window destroyed. 0 without a record or a window.
  int Close(intptr_t result, intptr_t data);

 protected:
  // The frame animation moves the frame and finishes a hiding dialog.
  friend class CYAniDialog;

  // Places the parts in the stored frame rectangle and repaints.
  void LayoutFrame();
  void Finish();
  // The first layout's step: the frame layout at once, or the show movement from its start.
  void RunShowStep();
  // Starts the hide movement; 0 when there is none (the caller finishes at once).
  int StartHide();

 private:
  static void DeliverResult(void* target, uintptr_t listener, uintptr_t);
  void SendToListener(int code, intptr_t param);

  YDialogRecord* m_record;
  int m_placement;
  int m_anchorX;
  int m_anchorY;
  int m_showKind;
  int m_hideKind;
  bool m_hiding;  // a hide movement runs; it finishes the dialog at its end
  CYDrawable* m_top;
  CYDrawable* m_middle;
  CYDrawable* m_bottom;
};
