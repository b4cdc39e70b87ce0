/*
 * Lists the tracks of a song's MIDI file as radio rows and writes the chosen one back to the song.
 * SetSong loads the file into m_model and fills the list from it; Back reads the checked row,
 * stores its channel and program in the SongInfo and reports to the main screen. Rows and preview
 * both point into m_model, so a reload has to stop the preview first and refill the rows
 * afterwards. The song is not owned and must outlive its use here.
 */
#include "app/select/CSelectTrackContainer.h"

#include "app/select/MainScreenReport.h"
#include "app/select/SelectScreenIds.h"
#include "base/files/AppPaths.h"
#include "base/files/FileFunctions.h"
#include "base/text/StrFunctionsW.h"
#include "songs/InstrumentList.h"
#include "songs/SongFiles.h"
#include "songs/SongInfo.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"
#include "ui/popups/CYAlertDialog.h"
#include "ui/views/CYView.h"

YIMPLEMENT_CLASS(CSelectTrackContainer, CYContainer)

namespace {

const YWCHAR* const kDrawableFile = u"MgDrawable.xml";
constexpr uint32_t kGroupsStyle = 1;
constexpr uint32_t kRadioRowFlags = YLI_BOX_RADIO | YLI_BORROWED_TEXT;
constexpr int kRowPaddingUnits = 4;
constexpr int kImageTypePng = 2;
constexpr int kImageFlags = 0x100;

CYImgList* InstrumentIcons() {
  return GetCachedImgListGrid(1, 17, u"Program.png", kImageTypePng, kImageFlags);
}

}  // namespace

// The preview was given a pointer to m_model, so it is stopped while the members still exist.
CSelectTrackContainer::~CSelectTrackContainer() { m_list.StopPreview(); }

void CSelectTrackContainer::SetSong(SongInfo* song) {
  m_song = song;
  m_selected = song ? song->chn : -1;
  // Must come before LoadModel, which clears the model the preview may be playing from.
  m_list.StopPreview();
  LoadModel();
  FillList();
}

void CSelectTrackContainer::LoadModel() {
  // Cleared before the checks, so a missing song, a refused name or a file that is not found
  // leaves an empty model and not the previous song's tracks.
  m_model.Clear();
  // The name comes from the song list, which may be downloaded: never a path.
  if (!m_song || !IsBareFileName(m_song->fileName)) return;
  YWCHAR path[YMAX_PATH];
  static const YWCHAR kBuiltin[] = u"default/";
  // The copy under "default/" is tried first and, when it exists, the other place is not looked
  // at, even if loading fails. A name too long for this path is still tried at the second place.
  if (StrLenW(kBuiltin) + StrLenW(m_song->fileName) < YMAX_PATH) {
    StrCopyW(path, kBuiltin);
    StrCatW(path, m_song->fileName);
    if (FileExists(path)) {
      m_model.LoadFile(path);
      return;
    }
  }
  if (MakeAppPath(path, m_song->fileName, YMAX_PATH) > 0 && FileExists(path)) {
    m_model.LoadFile(path);
  }
}

void CSelectTrackContainer::FillList() {
  if (!m_song) return;
  int cellWidth = 0, cellHeight = 0;
  CYImgList* icons = InstrumentIcons();
  if (icons) icons->GetCellSize(&cellWidth, &cellHeight);
  m_list.SetRedraw(0);
  m_list.SetRowHeight(UnitsToPixels(kRowPaddingUnits, 0) + cellHeight);
  m_list.DeleteAllItems();
  int checked = -1;
  for (uint32_t i = 0; i < m_model.listCount; ++i) {
    YMidiEventList* list = &m_model.lists[i];
    // Lists without a channel or a program are left out, so row numbers can fall behind list
    // numbers.
    if (list->channel < 0 || list->program < 0) continue;
    const int row = m_list.AddItem(kRadioRowFlags);
    if (row < 0) break;
    // Stays -1 unless GetInstrumentName sets it, and the row then gets no icon.
    int family = -1;
    const YWCHAR* name = GetInstrumentName(list->channel, list->program, &family);
    m_list.SetItemText(row, name, -1, nullptr, 0);
    if (icons && family >= 0) m_list.SetItemIcon(row, icons, family);
    // Keeps the list's address, from which OnTitleCommand works out the list number again.
    m_list.SetItemData(row, reinterpret_cast<uintptr_t>(list));
    // m_selected is a number in the model and not a row, so it is compared with i. If that list
    // was skipped, no row is checked.
    if (static_cast<int>(i) == m_selected) {
      m_list.SetItemCheck(row, 1);
      checked = row;
    }
  }
  m_list.SetRedraw(1);
  if (checked >= 0) m_list.SetCurSel(checked, 0);
}

int CSelectTrackContainer::OnCreate() {
  if (!CYContainer::OnCreate()) return 0;
  m_list.SetBkgndDrawable(GetDrawable(kDrawableFile, "MgTrackListBkgnd"));
  m_list.SetFaceDrawable(GetDrawable(kDrawableFile, "MgTrackListFace"));
  m_list.SetText1Drawable(GetDrawable(kDrawableFile, "MgTrackListText"));
  m_list.Create(kGroupsStyle, kSelectListId, this, kSelectListFlags);
  return 1;
}

void CSelectTrackContainer::OnSize() {
  CYContainer::OnSize();
  YRect client;
  if (GetClientRect(&client)) m_list.Move(&client);
  FillList();
}

void CSelectTrackContainer::OnCommand(uint32_t id, int code, intptr_t param) {
  if (id == kSelectListId && code == YLBN_PART32CLICK) {
    // param names the row whose preview part was clicked; the model goes along because the rows'
    // data lies in it.
    m_list.TogglePreview(&m_model, static_cast<int>(param));
  }
  CYContainer::OnCommand(id, code, param);
}

void CSelectTrackContainer::OnTitleCommand(intptr_t param) {
  if (param != kSelectTrackBack) return;
  m_list.StopPreview();
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (!m_list.GetItemCheck(row)) continue;
    const auto* list = reinterpret_cast<const YMidiEventList*>(m_list.GetItemData(row));
    // Leaves the loop for the alert below, and the screen stays open.
    if (!list || !m_song) break;
    // The distance from the start of the array gives the list number, which the row cannot: if
    // list 0 was skipped, row 0 holds list 1 and the result is 1.
    m_song->SetChannel(static_cast<int>(list - m_model.lists), list->channel);
    m_song->SetProgram(list->program);
    ReportToMainScreen(kSelectTrackViewId, static_cast<int>(kSelectTrackBack), 0);
    if (CYView* view = GetView()) view->Close();
    return;
  }
  ShowAlertBox(u"Please selected one channel!", u"Track select", u"OK", nullptr, nullptr, 0, this);
}

// Runs the same check as the title button, so without a checked track Back shows the alert and the
// screen stays. Returning 1 keeps the view from closing itself.
int CSelectTrackContainer::OnBack() {
  OnTitleCommand(kSelectTrackBack);
  return 1;
}
