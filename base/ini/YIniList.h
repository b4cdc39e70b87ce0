// The model behind the wide and narrow INI objects: an ordered list of sections, each an ordered
// list of keys with text values, over one text width. Names compare exactly (case-sensitive).
#pragma once

#include <cstddef>

#include "base/core/YTypes.h"

// A key record; its name is stored right behind the record in the same allocation.
template <typename Char>
struct YIniKeyT {
  YIniKeyT* next;
  Char* value;  // a separate copy, replaced when the value changes
  const Char* Name() const { return reinterpret_cast<const Char*>(this + 1); }
};

// A section record; its name is stored right behind the record in the same allocation.
template <typename Char>
struct YIniSectionT {
  YIniSectionT* next;
  YIniKeyT<Char>* firstKey;
  const Char* Name() const { return reinterpret_cast<const Char*>(this + 1); }
};

using YIniKeyW = YIniKeyT<YWCHAR>;
using YIniKeyA = YIniKeyT<char>;
using YIniSectionW = YIniSectionT<YWCHAR>;
using YIniSectionA = YIniSectionT<char>;

template <typename Char>
class YIniListT {
 public:
  using Key = YIniKeyT<Char>;
  using Section = YIniSectionT<Char>;

  YIniListT() = default;
  ~YIniListT() { Clear(); }
  YIniListT(const YIniListT&) = delete;
  YIniListT& operator=(const YIniListT&) = delete;

  // A null name gives the first section.
  Section* FindSection(const Char* name) const;
  Key* FindKey(const Section* section, const Char* name) const;
  const Char* GetValue(const Char* section, const Char* key, const Char* defaultValue) const;
  // Adds what is missing and replaces a differing value. CR and LF in the names and the text are
  // kept as spaces: a saved file holds one record per line, so a line break would split it.
  // Returns 1, or 0 when a record could not be allocated (the lists stay consistent).
  int SetValue(const Char* section, const Char* key, const Char* text);
  // Reads the lines of `text` (count units followed by a terminator; edited in place) into the
  // lists, merging with what is held; the modified flag is left as it was. Returns the number of
  // section header lines.
  int LoadText(Char* text, size_t count);
  void Clear();

  Section* first = nullptr;
  bool modified = false;

 private:
  Section* FindOrAddSection(const Char* name);
  Section* AddSection(const Char* name, size_t length);
  int SetKey(Section* section, const Char* key, const Char* text);
  void LoadLine(Char* line, Section** current, int* headers);
};

extern template class YIniListT<YWCHAR>;
extern template class YIniListT<char>;
