/*
 * Adds count badges to a tool bar and pins one tab to its bottom. LoadDefaults holds the two badge
 * drawables, Layout moves the tabs after the base class has placed them, and DrawItem paints a
 * badge over the finished tab.
 */
#include "app/widgets/CMgToolBar.h"

#include "app/widgets/CountBadge.h"
#include "songs/SongInfo.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/DrawableRegistry.h"

YIMPLEMENT_CLASS(CMgToolBar, CYToolBar)

namespace {

constexpr int kHelpTab = 4;
constexpr int kItemsDownHd = 24;
constexpr int kBadgeInsetUnits = 2;  // 0.5 mm

// Takes a reference only for an empty slot, so a repeated LoadDefaults adds none; the destructor
// gives it back.
void HoldIfUnset(CYDrawable** slot, const char* name) {
  if (*slot) return;
  *slot = GetDrawable(u"MgDrawable.xml", name);
  if (*slot) (*slot)->AddRef();
}

}  // namespace

CMgToolBar::~CMgToolBar() {
  if (m_badgeFace) m_badgeFace->Release();
  if (m_badgeText) m_badgeText->Release();
}

void CMgToolBar::LoadDefaults(uint32_t style) {
  CYToolBar::LoadDefaults(style);
  HoldIfUnset(&m_badgeFace, "MgUpdateNumFace");
  HoldIfUnset(&m_badgeText, "MgUpdateNumText");
}

int CMgToolBar::Layout(const YSize* size, uint32_t flags) {
  const int result = CYButtonGroup::Layout(size, flags);
  const int count = GetItemCount();
  if (count == 0) return result;
  const int down = ScaleByDensity(1, kItemsDownHd);
  for (int i = 0; i < count; ++i) GetItem(i)->y += down;
  YRect client;
  // Comes after the shift because it sets y outright: a client height of 600 and a default height
  // of 80 put the tab at 520, without the shift.
  if (YButtonItem* help = CYButtonGroup::GetItem(kHelpTab); help && GetClientRect(&client)) {
    help->y = (client.bottom - client.top) - GetDefaultHeight();
  }
  return result;
}

void CMgToolBar::DrawItem(CYCanvas* canvas, YButtonItem* item, const YRect* rect) {
  CYButtonGroup::DrawItem(canvas, item, rect);
  if (!item || !rect || !item->userData || !m_badgeText) return;
  const SongInfo* folder = *reinterpret_cast<SongInfo* const*>(item->userData);
  if (!folder || folder->songsToDownload <= 0) return;
  DrawCountBadge(canvas, m_badgeFace, m_badgeText, folder->songsToDownload,
                 rect->left + UnitsToPixels(kBadgeInsetUnits, 1), rect->top, false, nullptr);
}
