/*
 * Builds a linked list of skins and keeps it until it is freed. EnumerateSkins walks the skins
 * folder first and the built-in resource table second; both ways end in AddSkin, which skips a
 * folder already listed, parses its main.xml and appends an entry. Pointers from GetSkinList hold
 * until FreeSkinList, after which the next EnumerateSkins reads everything again.
 */
#include "app/SkinList.h"

#include "app/CSkinXml.h"
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/xml/CYXmlParserA.h"
#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"

namespace {

SkinInfo* g_skins = nullptr;

const char kResourcePrefix[] = "skins_";
const char kResourceSuffix[] = "_main.xml";

bool IsListed(const YWCHAR* folder) {
  for (SkinInfo* s = g_skins; s; s = s->next) {
    // Data-file names do not depend on case, so neither does a skin's folder.
    if (StrCompareNoCaseW(s->folder, folder) == 0) return true;
  }
  return false;
}

// Returns the place just past the terminator, where the next text of the same block starts.
YWCHAR* CopyText(YWCHAR* at, const YWCHAR* text, int length) {
  MemCopy(at, text, static_cast<size_t>(length) * sizeof(YWCHAR));
  at[length] = 0;
  return at + length + 1;
}

// Puts the entry and its four texts in one block, so a single MemFree releases them all. Without
// memory the skin is left out and the list stays as it was.
void Append(const YWCHAR* folder, const CSkinXml& info) {
  int lengths[4] = {StrLenW(folder), info.name.GetLength(), info.author.GetLength(),
                    info.description.GetLength()};
  // Starts at 4 for the four terminators: lengths 1, 4, 0 and 10 give 19 units.
  size_t units = 4;
  for (int n : lengths) units += static_cast<size_t>(n);
  auto* entry = static_cast<SkinInfo*>(MemAlloc(sizeof(SkinInfo) + units * sizeof(YWCHAR)));
  if (!entry) return;
  auto* text = reinterpret_cast<YWCHAR*>(entry + 1);
  entry->next = nullptr;
  entry->folder = text;
  text = CopyText(text, folder, lengths[0]);
  entry->name = text;
  text = CopyText(text, info.name, lengths[1]);
  entry->author = text;
  text = CopyText(text, info.author, lengths[2]);
  entry->description = text;
  CopyText(text, info.description, lengths[3]);
  // Walks to the last link, so entries keep the order in which they were found; an empty list is
  // filled through g_skins itself.
  SkinInfo** link = &g_skins;
  while (*link) link = &(*link)->next;
  *link = entry;
}

// Reads "skins\<folder>\main.xml" (a data file) and lists the skin when it parses.
void AddSkin(const YWCHAR* folder) {
  if (IsListed(folder)) return;
  static const YWCHAR kPrefix[] = u"skins\\";
  static const YWCHAR kFile[] = u"\\main.xml";
  YWCHAR path[YMAX_PATH];
  // The fixed parts take 6 and 9 units, and the sum must stay below YMAX_PATH to leave room for
  // the terminator. StrCopyW and StrCatW are given no size, so this test must come first.
  if (StrLenW(kPrefix) + StrLenW(folder) + StrLenW(kFile) >= YMAX_PATH) return;
  StrCopyW(path, kPrefix);
  StrCatW(path, folder);
  StrCatW(path, kFile);
  CSkinXml info;
  CYXmlParserA parser(&info);
  if (parser.ParseFile(path)) Append(folder, info);
}

int OnSkinFolderEntry(const YWCHAR*, const YWCHAR* name, const YFileInfo* info, void*) {
  if (info->mode & YFMODE_DIRECTORY) AddSkin(name);
  return 1;
}

// Built-in skins show up as resources named "skins_<folder>_main.xml".
void AddBuiltInSkins() {
  const YAppResEntry* table = nullptr;
  size_t count = AppResGetTable(&table);
  int prefix = StrLenA(kResourcePrefix), suffix = StrLenA(kResourceSuffix);
  for (size_t i = 0; i < count; ++i) {
    const char* name = table[i].name;
    int length = StrLenA(name);
    // The folder part must hold at least one character: "skins__main.xml" is exactly 6 + 9 long
    // and is passed over, while "skins_blue_main.xml" gives "blue".
    if (length <= prefix + suffix || StrCompareNoCaseNA(name, kResourcePrefix, prefix) != 0 ||
        StrCompareNoCaseA(name + length - suffix, kResourceSuffix) != 0) {
      continue;
    }
    YWCHAR folder[YMAX_PATH];
    // Only the middle of the name is converted, so the terminator is set by hand below; the limit
    // of YMAX_PATH - 1 keeps a unit free for it.
    int n = Utf8ToWide(name + prefix, length - prefix - suffix, folder, YMAX_PATH - 1);
    if (n <= 0) continue;
    folder[n] = 0;
    AddSkin(folder);
  }
}

}  // namespace

int EnumerateSkins() {
  if (!g_skins) {
    YWCHAR folder[YMAX_PATH];
    if (MakeAppResPath(folder, u"skins", YMAX_PATH)) EnumFolder(folder, OnSkinFolderEntry, nullptr);
    AddBuiltInSkins();
  }
  int count = 0;
  for (SkinInfo* s = g_skins; s; s = s->next) ++count;
  return count;
}

SkinInfo* GetSkinList() { return g_skins; }

void FreeSkinList() {
  while (g_skins) {
    // The link has to be read before the block that holds it is freed.
    SkinInfo* next = g_skins->next;
    MemFree(g_skins);
    g_skins = next;
  }
}
