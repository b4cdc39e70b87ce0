#include "base/ini/CYIniA.h"

#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"

YIMPLEMENT_CLASS(CYIniA, CYObject)

CYIniA::~CYIniA() { Clear(); }

int CYIniA::Load(const YWCHAR* path) {
  void* data = nullptr;
  size_t size = 0;
  if (!ReadWholeFile(path, &data, &size)) return 0;
  // The whole-file block ends in a terminator, so the lines are split in place.
  int headers = m_list.LoadText(static_cast<char*>(data), size);
  MemFree(data);
  m_list.modified = false;
  return headers;
}

int CYIniA::LoadFromMemory(const void* data, size_t size) {
  if (!data && size) return 0;
  auto* text = static_cast<char*>(MemAlloc(size + 1));
  if (!text) return 0;
  MemCopy(text, data, size);
  text[size] = 0;
  int headers = m_list.LoadText(text, size);
  MemFree(text);
  m_list.modified = false;
  return headers;
}
