#include "ui/animations/CYAniWndMove.h"

#include "ui/windows/CYWindow.h"

YIMPLEMENT_CLASS(CYAniWndMove, CYAnimate)

CYAniWndMove::CYAniWndMove() : m_items(8) {}
CYAniWndMove::CYAniWndMove(CYWindow* window) : CYAnimate(window), m_items(8) {}
CYAniWndMove::~CYAniWndMove() { Clear(); }

int CYAniWndMove::AddWindow(CYWindow* window, const YRect& start, const YRect& end) {
  if (!window) return 0;
  Item* item = m_items.AddTail();
  if (!item) return 0;
  *item = Item{window, start, end};
  return 1;
}

void CYAniWndMove::Clear() { m_items.RemoveAll(nullptr, nullptr); }

void CYAniWndMove::OnBegin() {
  for (Item* i = m_items.GetHead(); i; i = m_items.GetNext(i)) {
    i->window->Move(&i->start);
    i->window->Show(1);
  }
}

void CYAniWndMove::OnFrame(int perMille) {
  for (Item* i = m_items.GetHead(); i; i = m_items.GetNext(i)) {
    const YRect r{Interpolate(i->start.left, i->end.left, perMille),
                  Interpolate(i->start.top, i->end.top, perMille),
                  Interpolate(i->start.right, i->end.right, perMille),
                  Interpolate(i->start.bottom, i->end.bottom, perMille)};
    i->window->Move(&r);
  }
}

void CYAniWndMove::OnFinish() {
  for (Item* i = m_items.GetHead(); i; i = m_items.GetNext(i)) i->window->Move(&i->end);
}
