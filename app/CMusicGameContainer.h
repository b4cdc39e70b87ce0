// The main screen's content: a vertical tool bar on the left and one of three pages to its right,
// the song library (one folder tab per top-level folder), the help text and the settings list. It
// previews songs, starts the game for a song, owns the song-server client and schedules the daily
// check for a newer song list. Everything runs on the UI thread.
//
// Its parts live in files of their own: MusicGamePages.cpp (children, layout, folders),
// MusicGameCommands.cpp (the command table), MusicGamePreview.cpp (listening and playing),
// MusicGameSchedule.cpp (activation and the pending call), MusicGameServer.cpp (the song-server
// screen) and MusicGameSelect.cpp (the selection screens).
#pragma once

#include <cstdint>

#include "app/CSongServerClient.h"
#include "app/CSongServerScreen.h"
#include "app/widgets/CMgToolBar.h"
#include "app/widgets/CSongListBox.h"
#include "base/core/YRect.h"
#include "base/text/CYStringW.h"
#include "base/threads/YSystemTime.h"
#include "songs/SongCatalogue.h"
#include "sound/players/CYMidiFilePlayer.h"
#include "sound/players/CYWaveObserver.h"
#include "ui/listbox/CYListBox.h"
#include "ui/richtext/CYRichLabel.h"
#include "ui/views/CYContainer.h"

struct _YTimerItem;

// Window ids of the screen's children and the commands they send.
enum YMusicGameIds : uint32_t {
  kToolBarId = 5000,
  kSongListId = 5001,
  kHelpLabelId = 5003,
  kTrackSelectCommand = 5004,
  kProgramSelectCommand = 5005,
  kFirstFolderTabId = 7596,
  kHelpTabId = 7600,
  kSettingsListId = 7601,
  kTrackSelectViewId = 3004,
  kProgramSelectViewId = 3006,
};

// Tabs: 0-3 folder pages, 4 help, 5 settings.
constexpr int kFolderTabs = 8;
constexpr int kHelpTab = 4;
constexpr int kSettingsTab = 5;
// Help presses past entering the help page; above 10 the song server's test folder is used.
extern int HelpPressCount;

class CMusicGameContainer : public CYContainer, public CYWaveObserver, public CSongServerScreen {
  YDECLARE_CLASS(CMusicGameContainer)

 public:
  // Codes of the pending call.
  enum : int { kCallToast = 0, kCallVersionCheck = 1, kCallListDownload = 2 };

  CMusicGameContainer();
  ~CMusicGameContainer() override;

  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void OnDestroy() override;
  int OnActivate(int back) override;
  void OnDeactivate(int covered) override;
  void OnSize() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnTitleCommand(intptr_t) override {}
  void OnPaint(CYCanvas* canvas) override;
  int OnBack() override;

  // Fills the song list with the folder of the tab; with force 0 a tab already shown is kept.
  void ShowFolder(int tab, int force);
  // Reloads the catalogue and refreshes the tabs and the list.
  void ReloadSongList() override;
  void StopPreview();
  // Plays the selected song, or downloads it when it has no file yet.
  void PlaySelectedSong();
  // Arms the single pending call: `code` after `delayMs`; an empty text keeps the previous one.
  void PostCall(int code, uint32_t delayMs, const YWCHAR* text);
  static void RunPendingCall(void* self);

  // The string-table text in one shared buffer (empty for an unknown id); copy it at once.
  static const YWCHAR* GetStringById(unsigned id);

  // CYWaveObserver.
  void OnWaveOpened(CYWavePlayer*) override {}
  void OnWavePosition(CYWavePlayer*) override {}
  void OnWaveFinished(CYWavePlayer* player) override;
  void OnWaveStopped(CYWavePlayer*) override {}
  void OnWaveClosed(CYWavePlayer*) override {}

  // CSongServerScreen.
  int GetHelpPressCount() override { return HelpPressCount; }
  void* ShowProgressDialog(const YWCHAR* text, const YWCHAR* title, const YWCHAR* button,
                           int minimum, int maximum, int dialogId) override;
  void SetProgress(void* dialog, int minimum, int maximum, int position) override;
  void CloseProgressDialog(void* dialog, int result, int value) override;
  void ShowServerToast(const YWCHAR* text) override;
  void RepaintSongBadges(SongInfo* song) override;

  // For the tests and the selection screens.
  CMgToolBar& ToolBar() { return m_toolBar; }
  CSongListBox& SongList() { return m_songList; }
  CYRichLabel& HelpLabel() { return m_helpLabel; }
  CYListBox& SettingsList() { return m_settingsList; }
  CSongServerClient& Server() { return m_server; }
  CYMidiFilePlayer& PreviewPlayer() { return m_preview; }
  int GetCurrentTab() const { return m_currentTab; }
  int GetShownTab() const { return m_shownTab; }
  SongInfo** GetTabFolder(int tab) const {
    return tab >= 0 && tab < kFolderTabs ? m_tabFolders[tab] : nullptr;
  }
  SongInfo** GetShownFolder() const { return m_shownFolder; }
  YListItem* GetPreviewingItem() const { return m_previewing; }
  int GetPendingCode() const { return m_pendingCode; }
  bool HasPendingCall() const { return m_pendingTimer != nullptr; }
  uint32_t GetPendingDelay() const;
  const YRect& GetPageRect() const { return m_pageRect; }
  const YRect& GetContentRect() const { return m_contentRect; }
  int GetFirstSkinRow() const { return m_firstSkinRow; }
  int GetSkinCount() const { return m_skinCount; }

 private:
  // MusicGamePages.cpp
  void LoadToolBar();
  void LoadSettingsList();
  void LoadHelpText();
  // Shows one of the three pages.
  void ShowPage(CYWindow* page);
  void CheckTab(int tab);
  // MusicGameCommands.cpp
  void OnSongListClick(int row);
  void OnFolderTab(int tab);
  void OnHelpTab();
  void OnSettingsTab();
  void OnSettingsChange(int row);
  void OnHelpLink(intptr_t item);
  void OnTrackChosen();
  void OnProgramChosen(intptr_t program);
  // MusicGamePreview.cpp
  void TogglePreview();
  // MusicGameSelect.cpp: the selection screens reached from a song.
  void OpenTrackSelection();
  void OpenProgramSelection();
  // The song of a row of the song list, or null.
  SongInfo* SongOfRow(int row) const;
  // Ends any transfer and closes its dialog before another screen takes over.
  void EndTransferForAnotherScreen();
  // MusicGameServer.cpp
  void OnProgressDialogCommand(int code, intptr_t param);

  CMgToolBar m_toolBar;
  CSongListBox m_songList;
  CYRichLabel m_helpLabel;
  CYListBox m_settingsList;
  int m_currentTab = 0;
  int m_shownTab = -1;
  SongInfo** m_tabFolders[kFolderTabs] = {};
  SongInfo** m_shownFolder = nullptr;
  YRect m_pageRect{};
  int m_firstSkinRow = 0;
  int m_skinCount = 0;
  YListItem* m_previewing = nullptr;
  YRect m_contentRect{};
  CYMidiFilePlayer m_preview;
  CYDrawable* m_background = nullptr;
  CSongServerClient m_server{this};

  // The pending call.
  int m_pendingCode = 0;
  CYStringW m_pendingText;
  _YTimerItem* m_pendingTimer = nullptr;
  YSystemTime m_lastCheck{};

  // Progress dialogs that have closed and whose result has yet to come, oldest first: a result
  // names only the dialog id, and results come in the order the dialogs closed.
  static constexpr int kClosingDialogs = 4;
  void* m_closing[kClosingDialogs] = {};
  int m_closingCount = 0;
};
