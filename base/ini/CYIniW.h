// An INI file of UTF-16 text kept in memory: ordered, case-sensitive sections and keys with text
// values, read from a file (or built-in data file) and saved back with a byte-order mark.
//
// Line forms: "[name]" opens a section (a repeated name continues the section), "key = value"
// sets a key of the current section (white space around '=' is optional; the value runs to the
// end of the line, trailing spaces included); empty lines, lines without '=' and key lines before
// the first section are skipped. No comments, no quoting, no escapes.
#pragma once

#include <cstddef>

#include "base/core/CYObject.h"
#include "base/ini/YIniList.h"
#include "base/core/YTypes.h"

class CYIniW : public CYObject {
  YDECLARE_CLASS(CYIniW)

 public:
  CYIniW() = default;
  ~CYIniW() override;
  CYIniW(const CYIniW&) = delete;
  CYIniW& operator=(const CYIniW&) = delete;

  // Merges the file into what is held (the first two bytes, the byte-order mark, are skipped
  // unread); the modified flag is left as it was. Returns the number of section header lines,
  // 0 when the file cannot be read.
  int Load(const YWCHAR* path);
  // The same over bytes in memory.
  int LoadFromMemory(const void* data, size_t size);
  // Writes every section and key (UTF-16 little-endian, LF line ends) in place of the file at an
  // absolute path, replacing it only once the new contents are safely on disk. Returns 1 and
  // clears the modified flag; 0 on any failure, and then the old file and the flag are kept.
  int Save(const YWCHAR* path);

  // A null name gives the first section (walk on through `next`).
  YIniSectionW* FindSection(const YWCHAR* name) const { return m_list.FindSection(name); }
  YIniKeyW* FindKey(const YIniSectionW* section, const YWCHAR* name) const {
    return m_list.FindKey(section, name);
  }
  // The stored text (valid until the value changes or the object is cleared), or the default.
  const YWCHAR* GetValue(const YWCHAR* section, const YWCHAR* key,
                         const YWCHAR* defaultValue) const {
    return m_list.GetValue(section, key, defaultValue);
  }
  float GetFloat(const YWCHAR* section, const YWCHAR* key, float defaultValue) const;
  // Adds the section and key when missing and replaces a differing value; only an added key or a
  // changed value sets the modified flag. CR and LF are stored as spaces. 1, or 0 when out of
  // memory.
  int SetValue(const YWCHAR* section, const YWCHAR* key, const YWCHAR* text) {
    return m_list.SetValue(section, key, text);
  }
  int SetInt(const YWCHAR* section, const YWCHAR* key, int value);
  bool IsModified() const { return m_list.modified; }
  void Clear() { m_list.Clear(); }

 private:
  YIniListT<YWCHAR> m_list;
};
