/*
 * Runs a dialog from Setup to the delivery of its result. Setup builds a record with the owner
 * view, title and buttons; Show and OnCreate then give these windows and drawables and tell the
 * listener. A button, the back key or a touch outside ends in Close, which stores the result and
 * either starts a hide movement or goes straight to Finish. Finish posts the result and takes the
 * window down, but the record lives on until DeliverResult has called the listener. Most methods
 * therefore test m_record first.
 */
#include "ui/dialogs/CYDialog.h"

#include "base/core/Memory.h"
#include "base/threads/PostedCallback.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYLabel.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/dialogs/CYDlgContainer.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/views/CYContainer.h"
#include "ui/views/ViewStack.h"

YIMPLEMENT_CLASS(CYDialog, CYView)

namespace {

constexpr uint32_t kResultDelayMs = 10;
const YWCHAR* const kDrawableFile = u"res/DrawableDlg.xml";
constexpr uint32_t kTitleStyle = 0x200;
const uint32_t kButtonIds[3] = {YDLG_BUTTON1_ID, YDLG_BUTTON2_ID, YDLG_BUTTON3_ID};

CYDrawable* Lookup(const char* name) { return GetDrawable(kDrawableFile, name); }

// The slot is cleared first, and the native window goes before its object. Callers cast label and
// button slots to CYWindow**, which relies on CYWindow being the first base of both classes.
void FreeChild(CYWindow** slot) {
  if (CYWindow* w = *slot) {
    *slot = nullptr;
    w->Destroy();
    delete w;
  }
}

}  // namespace

CYDialog::CYDialog()
    : m_record(nullptr),
      m_placement(0),
      m_anchorX(0),
      m_anchorY(0),
      m_showKind(0),
      m_hideKind(0),
      m_hiding(false),
      m_top(nullptr),
      m_middle(nullptr),
      m_bottom(nullptr) {}

CYDialog::~CYDialog() {
  // The record is plain heap memory that the base destructors know nothing of, so it has to be
  // freed here.
  if (m_record) CYDialog::Destroy();
  ReleaseDrawableSlot(&m_top);
  ReleaseDrawableSlot(&m_middle);
  ReleaseDrawableSlot(&m_bottom);
}

int CYDialog::Setup(const YWCHAR* title, const YWCHAR* text1, const YWCHAR* text2,
                    const YWCHAR* text3) {
  // Dialogs are skipped to reach the view below: with dialog A over view V on top, a new dialog
  // gets V as its owner, not A.
  CYView* owner = GetTopView();
  while (owner && owner->IsKindOf(YRUNTIME_CLASS(CYDialog)))
    owner = static_cast<CYDialog*>(owner)->GetOwnerView();
  // Without a view to show over there is nothing to be a dialog of.
  if (!owner) return 0;
  // The record is built once: a second Setup keeps the first title and buttons and ignores the new
  // texts.
  if (!m_record) {
    m_record = static_cast<YDialogRecord*>(MemAlloc(sizeof(YDialogRecord)));
    if (!m_record) return 0;
    *m_record = YDialogRecord{};
    m_record->owner = owner;
    if (title) {
      m_record->title = new CYLabel;
      m_record->title->SetText(title, -1);
    }
    const YWCHAR* texts[3] = {text1, text2, text3};
    // Stops at the first null text, so text1 and text3 without text2 make one button.
    for (int i = 0; i < 3 && texts[i]; ++i) {
      m_record->buttons[i] = new CYButton;
      m_record->buttons[i]->SetText(texts[i], -1);
    }
  }
  return CYView::Setup((owner->GetViewFlags() & YVF_FULL_SCREEN) | YVF_NO_TITLE, 0);
}

int CYDialog::SetListener(CYWindow* listener) {
  // Setup must have run, as the listener lives in the record. No reference is taken here;
  // PostResult takes one for the delivery.
  if (!m_record) return 0;
  m_record->listener = listener;
  return 1;
}

int CYDialog::SetId(uint32_t id) {
  if (!m_record) return 0;
  m_record->dialogId = id;
  return 1;
}

void CYDialog::SetCancelOnOutside(int on) {
  if (on) {
    AddViewFlags(YVF_CANCEL_OUTSIDE);
  } else {
    ClearViewFlags(YVF_CANCEL_OUTSIDE);
  }
}

int CYDialog::SetTopDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_top, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYDialog::SetMiddleDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_middle, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYDialog::SetBottomDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_bottom, d, YRUNTIME_CLASS(CYFaceDrawable));
}

void CYDialog::SetPlacement(int kind, int anchorX, int anchorY) {
  m_placement = kind;
  m_anchorX = anchorX;
  m_anchorY = anchorY;
}

// Calls the listener directly, unlike the result, which goes through a posted callback.
void CYDialog::SendToListener(int code, intptr_t param) {
  if (m_record && m_record->listener)
    m_record->listener->OnCommand(static_cast<uint32_t>(m_record->dialogId), code, param);
}

// --- life ---

int CYDialog::Show() {
  if (!m_record || GetHwnd()) return 0;
  return ShowDialogView(this);
}

int CYDialog::OnCreate() {
  if (!m_record) return 0;
  CYContainer* content = GetContent();
  if (content && !content->GetHwnd() && !content->AttachToView(this, YWF_POPUP_VIEW)) return 0;
  if (!CYView::OnCreate()) return 0;
  YDialogRecord* r = m_record;
  // Drawables the caller set before Show are kept. The top and bottom defaults depend on whether
  // there is a title and at least one button.
  if (!GetBkgndDrawable()) SetBkgndDrawable(Lookup("DefDlgBkgnd"));
  if (!m_top) SetTopDrawable(Lookup(r->title ? "DefDlgTitle" : "DefDlgTop"));
  if (!m_middle) SetMiddleDrawable(Lookup("DefDlgMiddle"));
  if (!m_bottom) SetBottomDrawable(Lookup(r->buttons[0] ? "DefDlgButton" : "DefDlgBottom"));
  if (r->title) {
    if (!r->title->GetTextDrawable()) r->title->SetTextDrawable(Lookup("DefDlgTitleText"));
    r->title->SetIconDrawable(Lookup("DefDlgTitleIcon"));
    r->title->Create(kTitleStyle, YDLG_TITLE_ID, this, YWF_STATIC_CONTROL);
  }
  int count = 0;
  while (count < 3 && r->buttons[count]) ++count;
  // The row is the button count less one, the column the button: the second of two buttons takes
  // faces[1][1], the right face. The shared face, when the drawable file has one, replaces the
  // whole table.
  const char* const faces[3][3] = {
      {"DefDlgBtnOneFace", nullptr, nullptr},
      {"DefDlgBtnLeftFace", "DefDlgBtnRightFace", nullptr},
      {"DefDlgBtnLeftFace", "DefDlgBtnMiddleFace", "DefDlgBtnRightFace"}};
  CYDrawable* common = Lookup("DefDlgButtonFace");
  CYDrawable* text = Lookup("DefDlgButtonText");
  CYDrawable* icon = Lookup("DefDlgButtonIcon");
  for (int i = 0; i < count; ++i) {
    CYButton* b = r->buttons[i];
    b->SetFaceDrawable(common ? common : Lookup(faces[count - 1][i]));
    if (text) b->SetTextDrawable(text);
    if (icon) b->SetIconDrawable(icon);
    b->Create(0, kButtonIds[i], this, YWF_FOCUSABLE_CONTROL);
  }
  // Sent last, so the listener can already reach the title and the buttons through the dialog.
  SendToListener(YDN_CREATED, reinterpret_cast<intptr_t>(this));
  SendToListener(YDN_CREATED2, reinterpret_cast<intptr_t>(this));
  return 1;
}

void CYDialog::OnDestroy() {
  // After Destroy has freed the record, the listener is not told and there are no buttons left to
  // take down.
  if (m_record) {
    SendToListener(YDN_DESTROYING, reinterpret_cast<intptr_t>(this));
    if (CYContainer* content = GetContent()) content->Destroy();
    for (CYButton* b : m_record->buttons)
      if (b) b->Destroy();
  }
  CYView::OnDestroy();
}

void CYDialog::Destroy() {
  if (m_record) {
    // The children go before the record that points to them. m_record is then null, so a second
    // call skips this part and a pending DeliverResult calls nobody.
    FreeChild(reinterpret_cast<CYWindow**>(&m_record->title));
    for (CYButton*& b : m_record->buttons) FreeChild(reinterpret_cast<CYWindow**>(&b));
    MemFree(m_record);
    m_record = nullptr;
  }
  CYView::Destroy();
}

int CYDialog::OnBack() {
  Close(YDR_CANCEL, 0);
  return 1;
}

// Relies on the button results following YDR_CANCEL in order: button 2 closes with YDR_CANCEL + 2.
// Any other number cancels.
void CYDialog::OnButton(int n) { Close(n >= 1 && n <= 3 ? YDR_CANCEL + n : YDR_CANCEL, 0); }

void CYDialog::OnCommand(uint32_t id, int code, intptr_t param) {
  CYView::OnCommand(id, code, param);
  if (code != YBN_CLICKED) return;
  for (int i = 0; i < 3; ++i)
    if (id == kButtonIds[i]) OnButton(i + 1);
}

void CYDialog::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!m_record || code != YTOUCH_RELEASE || !(GetViewFlags() & YVF_CANCEL_OUTSIDE)) return;
  // The right and bottom edge lines lie outside the frame.
  if (!PointInRect(&m_record->frame, x, y)) Close(YDR_CANCEL, 0);
}

int CYDialog::Close(intptr_t result, intptr_t data) {
  // A dialog already on its way out is not closed a second time.
  if (!m_record || !GetHwnd() || m_hiding) return 0;
  // Kept in the record because Finish takes no arguments and may run later than this call.
  m_record->result = result;
  m_record->resultData = data;
  // A show movement still running ends at its end rectangle first.
  StopAnimation();
  if (!StartHide()) Finish();
  return 1;
}

void CYDialog::Finish() {
  // Posted first, since PostResult takes the reference that keeps the dialog alive until delivery.
  // The window is then destroyed with CYWindow's method: the dialog's own Destroy would free the
  // record, and with it the listener and the result.
  PostResult(m_record->result, m_record->resultData);
  CloseDialogView(this);
  CYWindow::Destroy();
}

int CYDialog::PostResult(intptr_t result, intptr_t data) {
  if (!m_record) return 0;
  m_record->result = result;
  m_record->resultData = data;
  // Held for the callback: DeliverResult gives this reference back, or the failure path below does
  // when posting fails.
  AddRef();
  // A counted listener is held too: it may go within the 10 ms.
  CYWindow* listener = m_record->listener;
  if (listener && listener->GetRefCount() >= 0) listener->AddRef();
  // The listener travels along with the callback, so DeliverResult releases the one counted here
  // even if SetListener changes the record meanwhile.
  if (!PostUiCallback(this, reinterpret_cast<uintptr_t>(listener), 0, DeliverResult,
                      kResultDelayMs)) {
    if (listener && listener->GetRefCount() >= 0) listener->Release();
    Release();
    return 0;
  }
  return 1;
}

void CYDialog::DeliverResult(void* target, uintptr_t listenerWord, uintptr_t) {
  auto* dialog = static_cast<CYDialog*>(target);
  auto* held = reinterpret_cast<CYWindow*>(listenerWord);
  // Without a record the dialog was destroyed during the delay and the result is dropped, but both
  // references are still given back. The result goes out as the command code and the data as its
  // parameter.
  if (YDialogRecord* r = dialog->m_record) {
    // A listener whose window has gone is not called any more.
    CYWindow* listener = r->listener;
    if (listener && (listener->GetRefCount() < 0 || listener->GetHwnd()))
      listener->OnCommand(static_cast<uint32_t>(r->dialogId), static_cast<int>(r->result),
                          r->resultData);
    // Comes after the call, so the listener can still use the dialog's title and buttons.
    dialog->Destroy();
  }
  if (held && held->GetRefCount() >= 0) held->Release();
  // Last, because this may drop the final reference to the dialog.
  dialog->Release();
}
