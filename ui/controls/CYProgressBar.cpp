/*
 * Draws either a two-part bar split at the current position or, in busy style, an image that a
 * timer keeps turning. Range and position feed SplitColumn, which PaintBar uses to place the
 * boundary. The spinner image is one global shared by the busy bars: OnCreate takes a reference if
 * none is held, and StopSpinning gives it back together with the bar's timer.
 */
#include "ui/controls/CYProgressBar.h"

#include "base/threads/ThreadTimer.h"
#include "platform/image/RotatedDraw.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/YFillStyle.h"
#include "ui/images/ImageCache.h"

YIMPLEMENT_CREATABLE(CYProgressBar, CYWindow)

namespace {

constexpr uint32_t kSpinMs = 100;
constexpr int kSpinStep = 30;
constexpr int kImageTypePng = 2;
constexpr int kSpinnerImageFlags = 0x800;

constexpr uint32_t kFilledPen = 0xffbf8963;
constexpr uint32_t kRestPen = 0xffd5d3d3;
constexpr uint32_t kVerticalG2C4 = 0x4100000;
constexpr YFillStyle kFilledFill{kVerticalG2C4, 0,          0,         0xfffac496,
                                 0xfff2c38f,    0xffd9ab6f, 0xffffd7a1};
constexpr YFillStyle kRestFill{kVerticalG2C4, 0, 0, 0xfff5f5f5, 0xfff8f8f8, 0xffe1e0df, 0xfff5f4f3};
// Edge masks: the whole bar, the filled part (its right edge open), the rest (its left edge open).
constexpr uint32_t kWholeEdges = 0x1f0000;
constexpr uint32_t kFilledEdges = 0x1d0000;
constexpr uint32_t kRestEdges = 0x1e0000;

CYImage* g_spinner = nullptr;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CYImage* CYProgressBar::GetSpinnerImage() { return g_spinner; }

// The timer holds a plain pointer to this bar, so it has to stop before the object goes away.
CYProgressBar::~CYProgressBar() { StopSpinning(); }

int CYProgressBar::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  if (IsBusy() && !m_timer) {
    if (!g_spinner) {
      g_spinner = GetCachedImage(u"Progress.png", kImageTypePng, kSpinnerImageFlags);
      // The global keeps its own reference, which StopSpinning releases.
      if (g_spinner) g_spinner->AddRef();
    }
    m_angle = 0;
    m_timer = StartTimer(kSpinMs, OnSpinTimer, this);
  }
  return 1;
}

void CYProgressBar::StopSpinning() {
  // The timer pointer marks a running spinner. It lets OnDestroy and the destructor both call this
  // while the image is released once.
  if (!m_timer) return;
  StopTimer(m_timer);
  m_timer = nullptr;
  // The spinner that stops lets go of the shared image, whoever loaded it.
  if (CYImage* image = g_spinner) {
    g_spinner = nullptr;
    image->Release();
  }
}

void CYProgressBar::OnDestroy() {
  StopSpinning();
  CYWindow::OnDestroy();
}

void CYProgressBar::OnSpinTimer(void* user) {
  auto* bar = static_cast<CYProgressBar*>(user);
  bar->m_angle += kSpinStep;
  // Twelve steps of 30 reach 360 and wrap to 0, so a full turn takes about 1.2 seconds.
  if (bar->m_angle >= 360) bar->m_angle = 0;
  bar->Invalidate(nullptr);
}

void CYProgressBar::Measure(YSize* size) {
  if (!size || !IsBusy() || !g_spinner) return;
  size->cx = g_spinner->GetWidth();
  size->cy = g_spinner->GetHeight();
}

void CYProgressBar::SetRange(int a, int b) {
  m_min = a < b ? a : b;
  m_max = a < b ? b : a;
  // Moves the old position into the new range: 80 becomes 50 after SetRange(0, 50).
  m_pos = Clamp(m_pos, m_min, m_max);
  if (GetItem() && !IsBusy()) Invalidate(nullptr);
}

void CYProgressBar::SetPos(int value) {
  m_pos = Clamp(value, m_min, m_max);
  if (GetItem() && !IsBusy() && IsRedraw()) Invalidate(nullptr);
}

int CYProgressBar::SplitColumn(int left, int right) const {
  // An empty range has no share to show: the bar is drawn empty.
  if (m_max <= m_min) return left;
  // Multiplies in 64 bits, as width times position can pass the int range. For 10 to 210 with
  // position 25 of 0 to 100 this is 10 + 200 * 25 / 100 = 60. Rounding down keeps the bar from
  // looking full before the maximum.
  return left + static_cast<int>(static_cast<int64_t>(right - left) * (m_pos - m_min) /
                                 (int64_t{m_max} - m_min));
}

void CYProgressBar::PaintBar(CYCanvas* canvas, const YRect& client) {
  const int x = SplitColumn(client.left, client.right);
  if (x >= client.right) {
    canvas->SetPen(kFilledPen, 1);
    canvas->PaintShape(&client, &kFilledFill, kWholeEdges);
    return;
  }
  if (x > client.left) {
    const YRect filled{client.left, client.top, x, client.bottom};
    canvas->SetPen(kFilledPen, 1);
    canvas->PaintShape(&filled, &kFilledFill, kFilledEdges);
  }
  const YRect rest{x, client.top, client.right, client.bottom};
  canvas->SetPen(kRestPen, 1);
  // With no filled part beside it, the rest is the whole bar and needs its left edge closed.
  canvas->PaintShape(&rest, &kRestFill, x > client.left ? kRestEdges : kWholeEdges);
}

void CYProgressBar::PaintSpinner(CYCanvas* canvas, const YRect& client) {
  if (!g_spinner || !canvas->GetDC()) return;
  // Dividing by 2.0 keeps half pixels, so a client from 0 to 25 turns around 12.5.
  plat::DrawRotated(*canvas->GetDC(), g_spinner->GetSurface(), (client.left + client.right) / 2.0,
                    (client.top + client.bottom) / 2.0, m_angle);
}

void CYProgressBar::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  if (IsBusy()) {
    PaintSpinner(canvas, client);
  } else {
    PaintBar(canvas, client);
  }
}
