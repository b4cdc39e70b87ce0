/*
 * Turns the song-list XML into SongInfo records as the parser reports elements. A start element
 * opens a song or folder and fills it from attributes; the end element picks the title, checks a
 * song and hands it to the tree or deletes it. Until then the song waits outside the tree in
 * m_song, while a folder enters the tree at once so that its children have a parent. The version
 * on SongList chooses between the two forms, so it has to be read before the first folder or song.
 * A callback that returns 0 stops the parse.
 */
#include "songs/CSongListXml.h"

#include "base/text/StrFunctionsW.h"
#include "base/text/StrNumber.h"
#include "base/xml/CYXmlParserW.h"
#include "base/xml/XmlValues.h"
#include "songs/SongFiles.h"
#include "songs/UserData.h"

namespace {

bool Is(const YWCHAR* name, const YWCHAR* wanted) { return StrCompareW(name, wanted) == 0; }

// An absent attribute leaves the target as it was, so a record keeps its SongInfo default, such as
// -1 for chn.
void ReadInt(const YXmlAttrW* attrs, const YWCHAR* name, int* out) {
  if (const YWCHAR* value = FindXmlAttrW(name, attrs)) *out = StrToIntW(value);
}

void ReadBool(const YXmlAttrW* attrs, const YWCHAR* name, int* out) {
  if (const YWCHAR* value = FindXmlAttrW(name, attrs)) *out = ParseBoolW(value);
}

}  // namespace

int CSongListGetVersionXml::OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) {
  if (!Is(name, u"header")) return 1;
  if (attrs[0].name) version = StrToIntW(attrs[0].value);
  return 0;
}

int ReadSongListVersion(const YWCHAR* path) {
  CSongListGetVersionXml reader;
  CYXmlParserW parser(&reader);
  parser.ParseFile(path);
  return reader.version;
}

CSongListXml::~CSongListXml() { delete m_song; }

int CSongListXml::OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) {
  if (Is(name, u"SongList")) {
    ReadInt(attrs, u"version", &m_formVersion);
  } else if (Is(name, u"header")) {
    ReadInt(attrs, u"version", &SongListVersion);
  } else if (Is(name, u"song")) {
    StartSong(attrs);
  } else if (Is(name, u"file")) {
    if (!m_song) return 1;
    if (const YWCHAR* file = FindXmlAttrW(u"name", attrs)) {
      // 127 units still fit with the terminator. A longer name is not cut, as that would name a
      // different file; the flag makes the end tag drop the song.
      if (StrLenW(file) < kSongFileNameSize) {
        StrCopyW(m_song->fileName, file);
      } else {
        m_badFileName = true;
      }
    }
    ReadInt(attrs, u"size", &m_song->size);
  } else if (Is(name, u"userchannel")) {
    if (!m_song) return 1;
    if (const YWCHAR* id = FindXmlAttrW(u"id", attrs)) m_song->AddUserChannel(StrToIntW(id));
  } else if (Is(name, u"title")) {
    const YWCHAR* lang = FindXmlAttrW(u"lang", attrs);
    const YWCHAR* value = FindXmlAttrW(u"value", attrs);
    if (lang && value && m_song) m_song->AddTitle(lang, value);
  } else if (m_formVersion > 0 && Is(name, u"SongFolder")) {
    // With 32 folders open, the 33rd only raises the count to 33. It gets no record, and its songs
    // and titles go to the folder m_folder still points at.
    if (m_depth >= kMaxFolderDepth) {
      ++m_depth;
      return 1;
    }
    auto* record = new SongInfo;
    if (!record) return 0;
    record->folder = 1;
    // Once inserted, the record belongs to the tree; on failure it is still ours and must be
    // deleted here.
    SongInfo** item = m_tree->InsertValue(m_folder, record);
    if (!item) {
      delete record;
      return 0;
    }
    m_folder = item;
    ++m_depth;
  } else if (m_formVersion > 0 && Is(name, u"FolderTitle")) {
    const YWCHAR* lang = FindXmlAttrW(u"lang", attrs);
    const YWCHAR* value = FindXmlAttrW(u"value", attrs);
    if (lang && value && m_folder) (*m_folder)->AddTitle(lang, value);
  }
  return 1;
}

void CSongListXml::StartSong(const YXmlAttrW* attrs) {
  // A song left open by a broken list is dropped, not listed.
  DropSong();
  m_song = new SongInfo;
  if (!m_song) return;
  ReadInt(attrs, u"track", &m_song->track);
  ReadInt(attrs, u"chn", &m_song->chn);
  ReadInt(attrs, u"prg", &m_song->prg);
  ReadInt(attrs, u"cata", &m_song->cata);
  if (const YWCHAR* fll = FindXmlAttrW(u"fll", attrs)) m_song->speedFactor = StrToFloatW(fll);
  ReadBool(attrs, u"label", &m_song->label);
  ReadBool(attrs, u"ly", &m_song->ly);
  ReadBool(attrs, u"gamecenter", &m_song->gamecenter);
}

int CSongListXml::OnEndElement(const YWCHAR* name) {
  if (m_formVersion > 0) {
    if (Is(name, u"SongFolder")) {
      // Mirrors the depth limit: closing at 33 drops the count to 32 and leaves m_folder alone,
      // while closing at 32 fails the test, drops it to 31 and closes a real folder. The check
      // above 0 keeps a stray end tag from making the count negative.
      if (m_depth > 0 && m_depth-- > kMaxFolderDepth) return 1;
      if (m_folder) {
        (*m_folder)->SelectTitle();
        m_folder = m_tree->GetParent(m_folder);
      }
    } else if (Is(name, u"song") && m_song) {
      EndFolderSong();
    }
  } else if (Is(name, u"song") && m_song) {
    EndPlainSong();
  }
  return 1;
}

bool CSongListXml::IsListable(const SongInfo* song, bool heading) {
  if (!song->title || !song->title[0]) return false;
  return heading || IsBareFileName(song->fileName);
}

void CSongListXml::Complete(SongInfo* song) {
  song->bestScore = ReadSongScore(song->fileName);
  song->needsDownload = ResolveSongFile(song->fileName, nullptr) ? 0 : 1;
}

void CSongListXml::EndFolderSong() {
  m_song->SelectTitle();
  // A song outside any folder has no parent in this form and is dropped.
  if (m_badFileName || !IsListable(m_song, false) || !m_folder) {
    DropSong();
    return;
  }
  Complete(m_song);
  // Clearing m_song hands the record to the tree; otherwise the next DropSong or the destructor
  // would delete a record the tree still holds.
  if (m_tree->InsertValue(m_folder, m_song)) {
    m_song = nullptr;
  } else {
    DropSong();
  }
}

void CSongListXml::EndPlainSong() {
  m_song->SelectTitle();
  if (m_badFileName || !IsListable(m_song, m_song->label != 0)) {
    DropSong();
    return;
  }
  SongInfo** parent = nullptr;
  // A heading goes in at the top level, where later songs look for it. It skips Complete, so
  // needsDownload stays 0.
  if (m_song->label) {
    m_song->folder = 1;
    m_song->bestScore = ReadSongScore(m_song->fileName);
  } else {
    // Only headings already read can match, so a heading must come before its songs. If two share
    // a cata, the first one found takes them all.
    for (SongInfo** top = m_tree->GetFirst(); top; top = m_tree->GetNext(top)) {
      if ((*top)->cata == m_song->cata) {
        parent = top;
        break;
      }
    }
    if (!parent) {
      DropSong();
      return;
    }
    Complete(m_song);
  }
  if (m_tree->InsertValue(parent, m_song)) {
    m_song = nullptr;
  } else {
    DropSong();
  }
}

void CSongListXml::DropSong() {
  // The flag is cleared along with the song, so one overlong file name does not condemn the next
  // song.
  delete m_song;
  m_song = nullptr;
  m_badFileName = false;
}
