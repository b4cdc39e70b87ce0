// The song library list: folder rows, song rows (title, instrument icon on the preview button,
// lyric and download marks, five stars from the best score), the folder header row and a plain
// second header kind. The preview button is hit part 32, so its click reaches the parent as 1313.
// A row's user data is its catalogue item (SongInfo**), or 0.
#pragma once

#include "ui/listbox/CYListBox.h"

class CYImgList;

// Item bits of the song list, besides the list box's.
enum YSongListItemBits : uint32_t {
  YSLI_HEADER = 0x10000,
  YSLI_SECOND_HEADER = 0x20000,
  YSLI_PREVIEWING = 0x40000,
};

// Cells of the song-button image list.
enum YSongButtonCell {
  YSBC_SONG = 0,
  YSBC_PREVIEWING = 1,
  YSBC_DOWNLOAD = 2,
  YSBC_LYRICS = 3,
  YSBC_FOLDER = 4,
  YSBC_HEADER = 5,
  YSBC_PARENT = 6,
};

class CSongListBox : public CYListBox {
  YDECLARE_CLASS(CSongListBox)

 public:
  CSongListBox() = default;
  ~CSongListBox() override;

  void LoadDefaults(uint32_t style) override;
  int HitTestPart(int index, int x, int y) override;
  void DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect) override;

  CYImgList* GetSongButtons() const { return m_songButtons; }
  CYImgList* GetStars() const { return m_stars; }
  CYImgList* GetInstruments() const { return m_instruments; }
  CYDrawable* GetBadgeText() const { return m_badgeText; }

 private:
  void ReleaseHeld();
  void DrawRuledLines(CYCanvas* canvas, const YRect* rect);
  // The icon drawable with the list and cell in the row's icon state over rect; rest, when
  // given, loses the icon's space. 0 without an icon drawable or a list.
  int DrawIcon(CYCanvas* canvas, const YListItem* item, CYImgList* list, int cell,
               const YRect* rect, YRect* rest);
  void DrawSongRow(CYCanvas* canvas, YListItem* item, const YRect* rect);
  void DrawFolderRow(CYCanvas* canvas, YListItem* item, const YRect* rect);
  void DrawHeaderRow(CYCanvas* canvas, YListItem* item, const YRect* rect, bool withPath);

  CYImgList* m_songButtons = nullptr;
  CYImgList* m_stars = nullptr;
  CYImgList* m_instruments = nullptr;
  CYDrawable* m_badgeFace = nullptr;
  CYDrawable* m_badgeText = nullptr;
};
