// Song lists (the downloaded one comes from the song server): any bytes, read as UTF-16, build a
// catalogue whose songs all have a title and a plain file name, with folders nested no deeper
// than the reader allows; the version reader stops on any input too.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/xml/CYXmlParserW.h"
#include "songs/CSongListXml.h"
#include "songs/SongFiles.h"

namespace {

struct WalkState {
  SongTree* tree;
};

int CheckRecord(SongInfo** item, void* user) {
  SongTree* tree = static_cast<WalkState*>(user)->tree;
  SongInfo* record = *item;
  if (!record) std::abort();
  int depth = 0;
  for (SongInfo** p = tree->GetParent(item); p; p = tree->GetParent(p)) ++depth;
  if (depth > kMaxFolderDepth) std::abort();
  if (!record->folder && (!record->title || !record->title[0] || !IsBareFileName(record->fileName))) {
    std::abort();
  }
  return 1;
}

int DeleteRecord(SongInfo** item, void*) {
  delete *item;
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::vector<YWCHAR> text(size / 2 + 1);
  std::memcpy(text.data(), data, size / 2 * 2);
  std::vector<YWCHAR> copy = text;

  CSongListGetVersionXml version;
  CYXmlParserW(&version).Parse(copy.data(), static_cast<int>(size / 2));

  SongTree tree(256);
  {
    CSongListXml reader(&tree);
    CYXmlParserW(&reader).Parse(text.data(), static_cast<int>(size / 2));
  }
  WalkState state{&tree};
  tree.Walk(nullptr, CheckRecord, &state);
  tree.RemoveAll(DeleteRecord, nullptr);
  return 0;
}
