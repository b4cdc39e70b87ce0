// The narrow (UTF-8) twin of CYIniW for files that are only read: the same line forms and model,
// without a byte-order mark and without saving.
#pragma once

#include <cstddef>

#include "base/core/CYObject.h"
#include "base/ini/YIniList.h"
#include "base/core/YTypes.h"

class CYIniA : public CYObject {
  YDECLARE_CLASS(CYIniA)

 public:
  CYIniA() = default;
  ~CYIniA() override;
  CYIniA(const CYIniA&) = delete;
  CYIniA& operator=(const CYIniA&) = delete;

  // Merges the file into what is held and clears the modified flag. Returns the number of
  // section header lines, 0 when the file cannot be read.
  int Load(const YWCHAR* path);
  int LoadFromMemory(const void* data, size_t size);

  YIniSectionA* FindSection(const char* name) const { return m_list.FindSection(name); }
  YIniKeyA* FindKey(const YIniSectionA* section, const char* name) const {
    return m_list.FindKey(section, name);
  }
  const char* GetValue(const char* section, const char* key, const char* defaultValue) const {
    return m_list.GetValue(section, key, defaultValue);
  }
  int SetValue(const char* section, const char* key, const char* text) {
    return m_list.SetValue(section, key, text);
  }
  void Clear() { m_list.Clear(); }

 private:
  YIniListT<char> m_list;
};
