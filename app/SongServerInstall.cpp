/*
 * Checks a downloaded song list by parsing it into a throwaway tree, and puts a download in place
 * by reading it whole and writing it over the target. The two steps are separate: installing does
 * not check the content.
 */
#include "app/SongServerInstall.h"

#include "base/core/Memory.h"
#include "base/files/FileFunctions.h"
#include "base/files/FileReplace.h"
#include "base/xml/CYXmlParserW.h"
#include "songs/CSongListXml.h"

namespace {

constexpr int kScratchNodesPerBlock = 64;

int DeleteRecord(SongInfo** item, void*) {
  delete *item;
  *item = nullptr;
  return 1;
}

}  // namespace

int IsSongListFile(const YWCHAR* path) {
  auto* tree = new SongTree(kScratchNodesPerBlock);
  if (!tree) return 0;
  // The reader stores the header version it meets; the list in use keeps its own.
  const int versionInUse = SongListVersion;
  // Marks that no header was met: a file that parses without setting a version still has -1 at the
  // end and is refused, while version 0 passes.
  SongListVersion = -1;
  int parsed;
  {
    CSongListXml reader(tree);
    CYXmlParserW parser(&reader);
    parsed = parser.ParseFile(path);
  }
  const int version = SongListVersion;
  SongListVersion = versionInUse;
  // The tree holds pointers to the records, so they are deleted one by one before the tree goes.
  tree->RemoveAll(DeleteRecord, nullptr);
  delete tree;
  return parsed && version >= 0 ? 1 : 0;
}

int InstallDownloadedFile(const YWCHAR* temp, const YWCHAR* target, int maxBytes) {
  void* data = nullptr;
  size_t size = 0;
  int installed = 0;
  if (ReadWholeFile(temp, &data, &size) && size <= static_cast<size_t>(maxBytes)) {
    installed = FileWriteReplace(target, data, size);
  }
  MemFree(data);
  FileDelete(temp);
  return installed;
}
