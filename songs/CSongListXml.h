// Readers of the song-list XML: the list's header version alone, and the whole list into a tree.
#pragma once

#include "base/xml/CYXmlDelegator.h"
#include "songs/SongCatalogue.h"

// Takes the first attribute of the `header` element as the version and stops the parse there.
class CSongListGetVersionXml : public CYXmlDelegatorW {
 public:
  int OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) override;
  int OnEndElement(const YWCHAR*) override { return 1; }
  int OnText(const YWCHAR*, const YWCHAR*, int) override { return 1; }

  int version = -1;  // -1: no header with an attribute
};

// The version of the list file at `path` (data-file rules), -1 when it has none.
int ReadSongListVersion(const YWCHAR* path);

// Folders nested deeper than this are read as part of their deepest parent; it keeps the
// catalogue's walks shallow whatever a downloaded list holds.
constexpr int kMaxFolderDepth = 32;

// Fills a tree: in the folder form (SongList version above 0) songs hang below nested
// SongFolder records; in the plain form they hang below the label entry of their category.
class CSongListXml : public CYXmlDelegatorW {
 public:
  explicit CSongListXml(SongTree* tree) : m_tree(tree) {}
  ~CSongListXml();
  CSongListXml(const CSongListXml&) = delete;
  CSongListXml& operator=(const CSongListXml&) = delete;

  int OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) override;
  int OnEndElement(const YWCHAR* name) override;
  int OnText(const YWCHAR*, const YWCHAR*, int) override { return 1; }

 private:
  void StartSong(const YXmlAttrW* attrs);
  void EndFolderSong();
  void EndPlainSong();
  // The best score and the needs-download flag, read once the song is known to be listed.
  static void Complete(SongInfo* song);
  // Whether a song may be listed: a title for this locale and a plain file name (a category
  // heading of the plain form needs no file).
  static bool IsListable(const SongInfo* song, bool heading);
  void DropSong();

  SongTree* m_tree;
  int m_formVersion = 0;
  SongInfo** m_folder = nullptr;  // the current folder item; null: the top level
  SongInfo* m_song = nullptr;     // the song being read, not yet in the tree
  bool m_badFileName = false;
  int m_depth = 0;  // SongFolder elements open, those read as their parent included
};
