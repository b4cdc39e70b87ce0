#include "base/ini/YIniList.h"

#include <cstdint>

#include "base/core/Memory.h"
#include "base/text/StrFunctionsW.h"

namespace {

// A line break inside a name or value would split its line in a saved file.
template <typename Char>
Char Storable(Char c) {
  return c == Char('\r') || c == Char('\n') ? Char(' ') : c;
}

template <typename Char>
size_t Length(const Char* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// Exact comparison of a stored name or value with text as a caller gives it (line breaks read as
// the spaces they are stored as).
template <typename Char>
bool SameAsStored(const Char* stored, const Char* asked) {
  for (;; ++stored, ++asked) {
    Char a = Storable(*asked);
    if (*stored != a) return false;
    if (!a) return true;
  }
}

template <typename Char>
void CopyStorable(Char* dst, const Char* src, size_t length) {
  for (size_t i = 0; i < length; ++i) dst[i] = Storable(src[i]);
  dst[length] = 0;
}

// A record with its name right behind it; null when the size overflows or memory runs out.
template <typename Record, typename Char>
Record* NewNamedRecord(const Char* name, size_t length) {
  if (length > (SIZE_MAX - sizeof(Record)) / sizeof(Char) - 1) return nullptr;
  auto* record = static_cast<Record*>(MemAlloc(sizeof(Record) + (length + 1) * sizeof(Char)));
  if (!record) return nullptr;
  MemZero(record, sizeof(Record));
  CopyStorable(reinterpret_cast<Char*>(record + 1), name, length);
  return record;
}

template <typename Char>
Char* DupStorable(const Char* text) {
  size_t length = Length(text);
  if (length > SIZE_MAX / sizeof(Char) - 1) return nullptr;
  auto* copy = static_cast<Char*>(MemAlloc((length + 1) * sizeof(Char)));
  if (copy) CopyStorable(copy, text, length);
  return copy;
}

}  // namespace

template <typename Char>
typename YIniListT<Char>::Section* YIniListT<Char>::FindSection(const Char* name) const {
  if (!name) return first;
  for (Section* s = first; s; s = s->next) {
    if (SameAsStored(s->Name(), name)) return s;
  }
  return nullptr;
}

template <typename Char>
typename YIniListT<Char>::Key* YIniListT<Char>::FindKey(const Section* section,
                                                        const Char* name) const {
  if (!section || !name) return nullptr;
  for (Key* k = section->firstKey; k; k = k->next) {
    if (SameAsStored(k->Name(), name)) return k;
  }
  return nullptr;
}

template <typename Char>
const Char* YIniListT<Char>::GetValue(const Char* section, const Char* key,
                                      const Char* defaultValue) const {
  Key* k = FindKey(FindSection(section), key);
  return k ? k->value : defaultValue;
}

template <typename Char>
typename YIniListT<Char>::Section* YIniListT<Char>::AddSection(const Char* name, size_t length) {
  auto* section = NewNamedRecord<Section>(name, length);
  if (!section) return nullptr;
  Section** link = &first;
  while (*link) link = &(*link)->next;
  *link = section;
  return section;
}

template <typename Char>
typename YIniListT<Char>::Section* YIniListT<Char>::FindOrAddSection(const Char* name) {
  Section* section = FindSection(name);
  return section ? section : AddSection(name, Length(name));
}

template <typename Char>
int YIniListT<Char>::SetKey(Section* section, const Char* key, const Char* text) {
  Key** link = &section->firstKey;
  while (*link && !SameAsStored((*link)->Name(), key)) link = &(*link)->next;
  if (*link && SameAsStored((*link)->value, text)) return 1;
  Char* copy = DupStorable(text);
  if (!copy) return 0;
  if (!*link) {
    Key* added = NewNamedRecord<Key>(key, Length(key));
    if (!added) {
      MemFree(copy);
      return 0;
    }
    *link = added;
  }
  MemFree((*link)->value);
  (*link)->value = copy;
  modified = true;
  return 1;
}

template <typename Char>
int YIniListT<Char>::SetValue(const Char* section, const Char* key, const Char* text) {
  if (!section || !key) return 0;
  static const Char kEmpty[1] = {0};
  if (!text) text = kEmpty;
  Section* s = FindOrAddSection(section);
  return s ? SetKey(s, key, text) : 0;
}

template <typename Char>
void YIniListT<Char>::LoadLine(Char* line, Section** current, int* headers) {
  if (!line[0]) return;
  if (line[0] == Char('[')) {
    Char* close = line + 1;
    while (*close && *close != Char(']')) ++close;
    if (!*close) return;
    *close = 0;
    ++*headers;
    *current = FindOrAddSection(line + 1);
    return;
  }
  if (!*current) return;
  Char* end = line;
  while (*end && *end != Char('=') && !StrIsSpaceUnit(static_cast<unsigned>(*end))) ++end;
  Char* p = end;
  while (*p && StrIsSpaceUnit(static_cast<unsigned>(*p))) ++p;
  if (*p != Char('=')) return;
  ++p;
  while (*p && StrIsSpaceUnit(static_cast<unsigned>(*p))) ++p;
  *end = 0;
  SetKey(*current, line, p);
}

template <typename Char>
int YIniListT<Char>::LoadText(Char* text, size_t count) {
  bool wasModified = modified;
  Section* current = nullptr;
  int headers = 0;
  size_t start = 0;
  for (size_t i = 0; i <= count; ++i) {
    Char c = i < count ? text[i] : Char(0);
    if (i < count && c != Char('\r') && c != Char('\n')) continue;
    text[i] = 0;
    LoadLine(text + start, &current, &headers);
    // CR LF and LF CR are one line end.
    if (i + 1 < count && (text[i + 1] == Char('\r') || text[i + 1] == Char('\n')) &&
        text[i + 1] != c) {
      ++i;
    }
    start = i + 1;
  }
  modified = wasModified;
  return headers;
}

template <typename Char>
void YIniListT<Char>::Clear() {
  while (first) {
    Section* s = first;
    first = s->next;
    while (s->firstKey) {
      Key* k = s->firstKey;
      s->firstKey = k->next;
      MemFree(k->value);
      MemFree(k);
    }
    MemFree(s);
  }
  modified = false;
}

template class YIniListT<YWCHAR>;
template class YIniListT<char>;
