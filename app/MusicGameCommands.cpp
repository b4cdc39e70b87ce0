// The main screen's command table: the song list's clicks, the help page's links, the tabs, the
// settings list and the results of the selection screens. Every other (id, code) does nothing.
#include "app/CMusicGameContainer.h"
#include "app/CPlayGameView.h"
#include "app/SkinList.h"
#include "app/SupportLinks.h"
#include "songs/UserData.h"
#include "ui/controls/CYButton.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

// The selection screens' results.
constexpr int kTrackChosen = 3005;
constexpr int kProgramChosen = 3007;

}  // namespace

// `param` changes its meaning with the sender: a list row, a pointer to the clicked help text, a
// dialog or its result value, or a program number. A new case must cast it to suit its own sender.
void CMusicGameContainer::OnCommand(uint32_t id, int code, intptr_t param) {
  switch (id) {
    case kSongListId:
      if (code == YLBN_CLICK) OnSongListClick(static_cast<int>(param));
      if (code == YLBN_PART32CLICK) TogglePreview();
      return;
    case kHelpLabelId: OnHelpLink(param); return;
    case kHelpTabId:
      if (code == YBN_CLICKED) OnHelpTab();
      return;
    case kSettingsListId:
      if (code == YBN_CLICKED) OnSettingsTab();
      if (code == YLBN_ITEMCHANGE) OnSettingsChange(static_cast<int>(param));
      return;
    case CSongServerClient::kProgressDialogId: OnProgressDialogCommand(code, param); return;
    case kTrackSelectCommand:
      if (code == YBN_CLICKED) OpenTrackSelection();
      return;
    case kProgramSelectCommand:
      if (code == YBN_CLICKED) OpenProgramSelection();
      return;
    case kTrackSelectViewId:
      if (code == kTrackChosen) OnTrackChosen();
      return;
    case kProgramSelectViewId:
      if (code == kProgramChosen) OnProgramChosen(param);
      return;
    default:
      // The folder tabs' ids run without a gap, so the distance from the first id is the tab's
      // index.
      if (id >= kFirstFolderTabId && id < kHelpTabId && code == YBN_CLICKED)
        OnFolderTab(static_cast<int>(id - kFirstFolderTabId));
      return;
  }
}

int CMusicGameContainer::OnBack() {
  if (CYView* view = GetView()) view->Close();
  return 1;
}

// Returns null for a row without item or data, for header rows and for folders. Callers pass the
// list's selection or expanded row unchecked and rely on this.
SongInfo* CMusicGameContainer::SongOfRow(int row) const {
  const YListItem* item = m_songList.GetItem(row);
  if (!item || !item->userData || (item->flags & (YSLI_HEADER | YSLI_SECOND_HEADER)))
    return nullptr;
  SongInfo* song = *reinterpret_cast<SongInfo* const*>(item->userData);
  return song && !song->folder ? song : nullptr;
}

void CMusicGameContainer::OnSongListClick(int row) {
  const YListItem* item = m_songList.GetItem(row);
  if (!item || !item->userData) return;
  SongTree* tree = GetSongTree();
  SongInfo** shown = GetTabFolder(m_shownTab);
  if (!tree || !shown) return;
  if (item->flags & (YSLI_HEADER | YSLI_SECOND_HEADER)) {
    StopPreview();
    // A header click goes up one level; at the top there is no parent and the folder stays.
    if (SongInfo** parent = tree->GetParent(shown)) {
      m_tabFolders[m_shownTab] = parent;
      // Forced, because the tab is the same and only its folder has changed; unforced, ShowFolder
      // would return at once.
      ShowFolder(m_shownTab, 1);
    }
    return;
  }
  auto* record = reinterpret_cast<SongInfo**>(item->userData);
  if ((*record)->folder) {
    StopPreview();
    // Only a folder directly below the shown one is entered.
    if (tree->GetParent(record) != shown) return;
    m_tabFolders[m_shownTab] = record;
    ShowFolder(m_shownTab, 1);
    return;
  }
  // This reads the list's current selection and not `row`, so the clicked row must be selected by
  // now.
  PlaySelectedSong();
}

void CMusicGameContainer::OnHelpLink(intptr_t param) {
  const auto* link = reinterpret_cast<const YRichItem_*>(param);
  // Items of the help page that are not text, such as a null pointer, are ignored.
  if (!link || (link->flags & YRICH_KIND_MASK) != YRICH_TEXT) return;
  const YWCHAR* text = link->text.chars;
  const int length = link->text.length;
  if (TextNamesDomain(text, length, SupportAddressDomain())) {
    OpenSupportMail();
  } else if (TextNamesDomain(text, length, WebPageDomain())) {
    OpenWebPage();
  }
}

void CMusicGameContainer::OnFolderTab(int tab) {
  // The checked tab again changes nothing, not even a running preview.
  if (tab == m_currentTab) return;
  StopPreview();
  CheckTab(tab);
  // Unforced, so coming back from the help or settings page to the folder shown before keeps its
  // rows and scroll position.
  ShowFolder(tab, 0);
  ShowPage(&m_songList);
}

// The press that opens the page sets the count to 0 and later ones raise it, so with a limit of 10
// the eleventh further press is the first to post the check. Each press after that replaces the
// pending call and starts the 5 seconds again.
void CMusicGameContainer::OnHelpTab() {
  StopPreview();
  if (m_currentTab != kHelpTab) {
    CheckTab(kHelpTab);
    ShowPage(&m_helpLabel);
    HelpPressCount = 0;
    return;
  }
  // Pressed again and again, the help tab switches the song server to its test folder.
  if (++HelpPressCount > CSongServerClient::kTestSetPresses) PostCall(kCallVersionCheck, 5000, u"");
}

void CMusicGameContainer::OnSettingsTab() {
  StopPreview();
  if (m_currentTab == kSettingsTab) return;
  CheckTab(kSettingsTab);
  ShowPage(&m_settingsList);
}

void CMusicGameContainer::OnSettingsChange(int row) {
  if (row < m_firstSkinRow) {
    SetSpeed(row + 1);
    return;
  }
  // Leaves out the spacer row below the skins and a row that has just lost its radio mark.
  if (row >= m_firstSkinRow + m_skinCount || !m_settingsList.GetItemCheck(row)) return;
  const auto* skin = reinterpret_cast<const SkinInfo*>(m_settingsList.GetItemData(row));
  if (!skin) return;
  SetSkinName(skin->folder);
  // The game's scenes are built with the old skin; they go, and the skin in use changes at the
  // program's next start.
  if (auto* play = static_cast<CPlayGameView*>(FindView(kPlayViewId)); play && play->GetContent())
    play->GetGame()->PurgeEngineScenes();
}

void CMusicGameContainer::OnTrackChosen() {
  SongInfo* song = SongOfRow(m_songList.GetCurSel());
  if (!song || !song->title) return;
  SetIntValue(u"channel", song->title, song->chn);
  SongSettingsChanged = 1;
  // Written at once, while OnProgramChosen only sets the flag and leaves the saving to OnDestroy.
  SaveUserData();
}

void CMusicGameContainer::OnProgramChosen(intptr_t program) {
  // The expanded row, as in OpenProgramSelection, which need not be the selected one.
  SongInfo* song = SongOfRow(m_songList.GetExpandedItem());
  if (!song) return;
  song->SetProgram(static_cast<int>(program));
  SongSettingsChanged = 1;
}
