#include "songs/SongCatalogue.h"

#include "base/files/AppPaths.h"
#include "base/files/FileFunctions.h"
#include "base/xml/CYXmlParserW.h"
#include "songs/CSongListXml.h"

int SongListVersion = -1;
// Until a list is loaded only the built-in songs are known.
int UseBuiltinSongList = 1;
int SongSettingsChanged = 0;

namespace {

SongTree* g_songTree = nullptr;

constexpr int kNodesPerBlock = 256;
const YWCHAR kSongListName[] = u"SongList.ini";

int DeleteRecord(SongInfo** item, void*) {
  delete *item;
  *item = nullptr;
  return 1;
}

// Reads one copy into a new tree; null when the tree cannot be allocated. `parsed` tells whether
// the file could be read.
SongTree* ParseList(const YWCHAR* path, bool* parsed) {
  auto* tree = new SongTree(kNodesPerBlock);
  if (!tree) return nullptr;
  CSongListXml reader(tree);
  CYXmlParserW parser(&reader);
  *parsed = parser.ParseFile(path) != 0;
  return tree;
}

void DeleteTree(SongTree* tree) {
  tree->RemoveAll(DeleteRecord, nullptr);
  delete tree;
}

}  // namespace

int LoadSongList() {
  // Callers free the old catalogue first; one still held would otherwise be lost.
  FreeSongTree();
  SongListVersion = -1;
  // The downloaded copy is used only when it is readable and strictly newer; a broken download
  // must not take the built-in songs away.
  YWCHAR downloaded[YMAX_PATH];
  bool useDownloaded = false;
  if (MakeAppPath(downloaded, kSongListName, YMAX_PATH) && FileExists(downloaded)) {
    int builtinVersion = ReadSongListVersion(kSongListName);
    int downloadedVersion = ReadSongListVersion(downloaded);
    useDownloaded = downloadedVersion >= 0 && downloadedVersion > builtinVersion;
  }
  bool parsed = false;
  SongTree* tree = nullptr;
  if (useDownloaded) {
    UseBuiltinSongList = 0;
    tree = ParseList(downloaded, &parsed);
    if (!tree) return 0;
    if (!parsed) {
      DeleteTree(tree);
      tree = nullptr;
    }
  }
  if (!tree) {
    UseBuiltinSongList = 1;
    tree = ParseList(kSongListName, &parsed);
    if (!tree) return 0;
  }
  if (parsed) SongSettingsChanged = 0;
  g_songTree = tree;
  return 1;
}

void FreeSongTree() {
  if (!g_songTree) return;
  DeleteTree(g_songTree);
  g_songTree = nullptr;
}

SongTree* GetSongTree() { return g_songTree; }

int CountSongsToDownload(SongInfo** item) {
  if (!g_songTree) return 0;
  int count = 0;
  if (!item) {
    for (SongInfo** top = g_songTree->GetFirst(); top; top = g_songTree->GetNext(top)) {
      count += CountSongsToDownload(top);
    }
    return count;
  }
  for (SongInfo** child = g_songTree->GetFirstChild(item); child;
       child = g_songTree->GetNext(child)) {
    SongInfo* record = *child;
    if (!record) continue;
    if (record->folder) {
      count += CountSongsToDownload(child);
    } else if (record->title && record->title[0] && record->needsDownload) {
      ++count;
    }
  }
  if (*item) (*item)->songsToDownload = count;
  return count;
}
