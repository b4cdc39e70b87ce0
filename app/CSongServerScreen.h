// What the song-server client needs of the screen it lives in (the main screen): the download
// progress dialog, toasts, the help-press counter and the song list. All calls come on the UI
// thread.
#pragma once

#include "base/core/YTypes.h"

class SongInfo;

class CSongServerScreen {
 public:
  // The help-press counter of the help tab; above 10 the client uses the server's test folder.
  virtual int GetHelpPressCount() = 0;

  // Shows the modal progress dialog (`text`, `title`, one button `button`, range minimum to
  // maximum, dialog id, the screen as its listener). Returns the dialog, or null when it could
  // not be shown. Its result (code 2560 or 2561, value) reaches the client's OnProgressResult
  // with this dialog, after the dialog has closed; "Cancel" gives 2561 with value 0.
  virtual void* ShowProgressDialog(const YWCHAR* text, const YWCHAR* title, const YWCHAR* button,
                                   int minimum, int maximum, int dialogId) = 0;
  virtual void SetProgress(void* dialog, int minimum, int maximum, int position) = 0;
  // Closes the dialog with a result; the result follows later through OnProgressResult. A
  // dialog the user has closed already ("Cancel") may still be named here: nothing happens then.
  virtual void CloseProgressDialog(void* dialog, int result, int value) = 0;

  // A server message whose delay has passed: shown at the top for 3 s while the screen is the
  // top view, else dropped.
  virtual void ShowServerToast(const YWCHAR* text) = 0;
  // A new song list is in the program folder: the catalogue has been freed; the screen loads
  // whichever list is newer and refreshes its tabs and list.
  virtual void ReloadSongList() = 0;
  // A song has been installed and the download counts recomputed: the song list and the tool
  // bar repaint, so the badges fall.
  virtual void RepaintSongBadges(SongInfo* song) = 0;

 protected:
  ~CSongServerScreen() = default;
};
