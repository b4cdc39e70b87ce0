/*
 * Draws the rows of a song's event lists and plays one of them alone on request. A tap goes
 * through TogglePreview, which mutes the other lists in the model and starts a timer; the timer's
 * StartPreview then hands the model to the player, seeks and plays. m_previewing and
 * m_previewModel are set together there and cleared together in StopPreview, and DrawItem reads
 * m_previewing with the player's state to choose a row's button cell. The model belongs to the
 * caller and is changed only while no preview plays.
 */
#include "app/select/CTrackListBox.h"

#include "base/text/StrFormat.h"
#include "base/threads/ThreadTimer.h"
#include "sound/players/YMidiSong.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"

YIMPLEMENT_CLASS(CTrackListBox, CYListBox)

namespace {

const YWCHAR* const kDrawableFile = u"MgDrawable.xml";
constexpr int kImageTypePng = 2;
constexpr int kImageFlags = 0x100;
constexpr int kMarginUnits = 4;         // m: 1 mm
constexpr int kButtonInsetUnits = 8;    // the button is this much lower than the row
constexpr uint32_t kStartDelayMs = 100;
constexpr int kRate = 44100;
constexpr int kBufferCount = 3;
// 4410 frames at 44100 a second are 100 ms, so the three buffers hold 300 ms of sound.
constexpr int kBufferFrames = 4410;
constexpr uint32_t kStateBits = 0xF0000000;
constexpr int kIdleCell = 0;
constexpr int kPlayingCell = 1;
constexpr uint32_t kEllipsisEnd = 0x200;

bool IsNoteOn(uint8_t status) { return status >= 0x90 && status <= 0x9F; }

// Note-ons that sound (velocity above 0).
int CountNotes(const YMidiEventList* list) {
  int n = 0;
  for (uint32_t i = 0; i < list->eventCount; ++i) {
    if (IsNoteOn(list->events[i].status) && list->events[i].data2 > 0) ++n;
  }
  return n;
}

const YMidiEventList* ListOf(const YListItem* item) {
  return reinterpret_cast<const YMidiEventList*>(item->userData);
}

}  // namespace

// Looks only at the first note-on of each list, which relies on the events being in tick order.
// Lists that start at ticks 480 and 96 give 96. A note-on counts whatever its velocity, while
// CountNotes leaves out velocity 0.
uint32_t FirstAudibleNoteTick(const YMidiSong* song) {
  if (!song) return 0;
  bool found = false;
  uint32_t first = 0;
  for (uint32_t l = 0; l < song->listCount; ++l) {
    const YMidiEventList& list = song->lists[l];
    if (list.flags & kMidiListMuted) continue;
    for (uint32_t i = 0; i < list.eventCount; ++i) {
      if (!IsNoteOn(list.events[i].status)) continue;
      // found is kept apart from first because 0 is a real tick: a list starting at 0 must not
      // lose to a later one.
      if (!found || list.events[i].tick < first) first = list.events[i].tick;
      found = true;
      break;
    }
  }
  return first;
}

CTrackListBox::~CTrackListBox() {
  // The timer carries a raw pointer to this list, so it has to be gone before the members are.
  CancelStartTimer();
  // The player may still hold the model; it lets go before the owner frees it.
  m_player.Close();
  if (m_playButtons) m_playButtons->Release();
  if (m_buttonFace) m_buttonFace->Release();
}

int CTrackListBox::OnCreate() {
  if (!CYListBox::OnCreate()) return 0;
  // A second OnCreate keeps what is already held; the reference taken here is dropped in the
  // destructor.
  if (!m_playButtons) {
    m_playButtons = GetCachedImgListGrid(1, 5, u"PlayBtn.png", kImageTypePng, kImageFlags);
    if (m_playButtons) m_playButtons->AddRef();
  }
  if (!m_buttonFace) {
    m_buttonFace = GetDrawable(kDrawableFile, "MgTrackButtonFace");
    if (m_buttonFace) m_buttonFace->AddRef();
  }
  m_player.SetObserver(this);
  // Without a synthesizer the list still shows; the previews stay silent.
  (void)m_player.OpenSynth(u"mgres", kRate, kBufferCount, kBufferFrames);
  return 1;
}

void CTrackListBox::OnDestroy() {
  StopPreview();
  m_player.Close();
  CYListBox::OnDestroy();
}

void CTrackListBox::Layout() {
  CYListBox::Layout();
  // A row of 60 pixels with an inset of 12 gives a button 48 high and 64 wide. A row lower than
  // the inset gives a width of 0, which HitTestPart can never hit.
  m_buttonHeight = GetRowHeight() - UnitsToPixels(kButtonInsetUnits, 1);
  if (m_buttonHeight < 0) m_buttonHeight = 0;
  m_buttonWidth = m_buttonHeight * 4 / 3;
}

int CTrackListBox::HitTestPart(int index, int x, int y) {
  YRect client;
  if (GetItem(index) && GetClientRect(&client)) {
    // Only x is tested, so the button answers over the whole height of its row. The right edge is
    // reckoned from the client area, but DrawItem reckons it from what the face and the state box
    // leave; a change to either has to keep the two in step.
    const int right = client.right - 3 * UnitsToPixels(kMarginUnits, 1);
    if (x >= right - m_buttonWidth && x < right) return YLBP_EXTRA;
  }
  return CYListBox::HitTestPart(index, x, y);
}

void CTrackListBox::DrawText(CYCanvas* canvas, const YWCHAR* text, int length, uint32_t state,
                             YRect* rest) {
  auto* drawable = static_cast<CYTextDrawable*>(GetText1Drawable());
  if (!drawable || !text || rest->right <= rest->left) return;
  drawable->SetText(text, length);
  drawable->SetState(state);
  const YRect r = *rest;
  drawable->Draw(canvas, &r, rest);
  // DrawItem passes a local buffer for some texts, so the drawable is emptied before that buffer
  // goes out of scope.
  drawable->SetText(nullptr, 0);
}

void CTrackListBox::DrawIcon(CYCanvas* canvas, const YListItem* item, uint32_t state,
                             YRect* rest) {
  auto* icon = static_cast<CYIconDrawable*>(GetIconDrawable());
  auto* list = static_cast<CYImgList*>(item->image);
  // The cast above checks nothing; the runtime class test keeps another kind of image from being
  // drawn as an image list.
  if (!icon || !list || !list->IsKindOf(YRUNTIME_CLASS(CYImgList))) return;
  const int c = static_cast<int>(item->cell);
  const int cells[4] = {c, c, c, c};
  icon->SetImgList(list, cells);
  icon->SetState(state);
  const YRect r = *rest;
  icon->Draw(canvas, &r, rest);
  icon->SetImgList(nullptr, cells);
}

void CTrackListBox::DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  if (!canvas || !item || !rect || rect->bottom <= rect->top) return;
  if (item->flags & YLI_GROUP_HEADER) return;
  // The index is the item's distance from row 0, so item must point into this list's own array and
  // not at a copy.
  const int index = static_cast<int>(item - GetItem(0));
  DrawBackground(canvas, rect, 0);
  DrawFace(canvas, index, item, rect);
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  YRect rest = *rect;
  if (CYDrawable* face = GetFaceDrawable()) face->DeflateRect(&rest);
  if ((flags & YLI_BOX_MASK) && GetStateBox()) {
    uint32_t box = ((flags & YLI_BOX_RIGHT) ? 2 : 1) | (flags & 0xF000F000);
    // The box shows its own press and not the row's. Without a box press the mask drops bit
    // 0x40000000 that came in with the row's flags: 0x40000001 becomes 1.
    box = (flags & YLI_BOX_PRESSED) ? (box | YLI_PRESSED) : (box & 0xB000F003);
    GetStateBox()->SetState(box);
    const YRect r = rest;
    GetStateBox()->Draw(canvas, &r, &rest);
  }

  // The preview button at the right end.
  const int m = UnitsToPixels(kMarginUnits, 1);
  rest.right -= m;
  const int top = rest.top + (rest.bottom - rest.top - m_buttonHeight) / 2;
  const YRect button{rest.right - m_buttonWidth, top, rest.right, top + m_buttonHeight};
  if (m_buttonFace) {
    m_buttonFace->SetState((flags & YLI_PART32_PRESSED) ? uint32_t{YLI_PRESSED} : 0u);
    m_buttonFace->Draw(canvas, &button, nullptr);
  }
  if (m_playButtons) {
    // A paused preview, or one whose timer is still running, shows the idle cell.
    const bool playing = index == m_previewing && m_player.GetState() == kWavePlaying;
    int w = 0, h = 0;
    m_playButtons->GetCellSize(&w, &h);
    canvas->DrawCell(button.left + (button.right - button.left - w) / 2,
                     button.top + (button.bottom - button.top - h) / 2, m_playButtons,
                     playing ? kPlayingCell : kIdleCell);
  }
  rest.right -= m_buttonWidth + m;

  // Cut with an ellipsis: a long name must not run over the preview button.
  const uint32_t state = (flags & kStateBits) | 1 | kEllipsisEnd;
  const YMidiEventList* list = ListOf(item);
  YWCHAR text[32];
  // The parts run from left to right and each takes its space from rest, so the order of these
  // calls is the order on screen. The note count comes last and gets what the name leaves.
  if (list) DrawText(canvas, text, StrFormatW(text, u"#%d", list->channel), state, &rest);
  rest.left += m;
  DrawIcon(canvas, item, (flags & kStateBits) | 1, &rest);
  DrawText(canvas, item->text1, static_cast<int>(item->text1Length), state, &rest);
  if (list) DrawText(canvas, text, StrFormatW(text, u"Notes: %d", CountNotes(list)), state, &rest);
}

// The model is used only when another row starts; pausing and resuming go on with the song the
// player has. A negative index just ends a running preview.
void CTrackListBox::TogglePreview(YMidiSong* model, int index) {
  if (index == m_previewing) {
    if (index < 0) return;
    if (m_player.GetState() == kWavePlaying) {
      m_player.Pause();
    } else {
      m_player.Play();
    }
    Invalidate(nullptr);
    return;
  }
  StopPreview();
  const YListItem* item = GetItem(index);
  if (item && model) {
    // The model is not played now, so its flags may change.
    model->ClearListFlags();
    model->MuteAllExcept(ListOf(item), 1);
    m_previewModel = model;
    m_previewing = index;
    // Taps on rows 1, 2 and 3 less than 100 ms apart load only row 3, because StopPreview cancels
    // the timer of the row before.
    m_startTimer = StartTimer(kStartDelayMs, PreviewTimer, this);
  }
  Invalidate(nullptr);
}

void CTrackListBox::PreviewTimer(void* list) { static_cast<CTrackListBox*>(list)->StartPreview(); }

void CTrackListBox::StartPreview() {
  CancelStartTimer();
  if (m_previewing < 0 || !m_previewModel) return;
  if (m_player.SetSong(m_previewModel)) {
    // Seeking before Play: no buffer is filled from the song's start only to be thrown away.
    const uint32_t first = FirstAudibleNoteTick(m_previewModel);
    if (first > 0) m_player.SeekTick(first);
    m_player.Play();
  }
  Invalidate(nullptr);
}

void CTrackListBox::CancelStartTimer() {
  if (m_startTimer) ::StopTimer(m_startTimer);
  m_startTimer = nullptr;
}

void CTrackListBox::StopPreview() {
  CancelStartTimer();
  if (m_previewing < 0) return;
  // The player stops before it lets go of the model, and only then is the model pointer forgotten.
  m_player.Stop();
  m_player.UnloadSong();
  m_previewing = -1;
  m_previewModel = nullptr;
  Invalidate(nullptr);
}

// The song stays loaded and the row stays the previewing one, so the next tap on it goes straight
// to Play, without the delay and the muting.
void CTrackListBox::OnWaveStopped(CYWavePlayer* player) {
  (void)player;
  if (m_previewing < 0) return;
  m_player.Stop();
  Invalidate(nullptr);
}
