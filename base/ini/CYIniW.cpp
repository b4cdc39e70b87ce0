#include "base/ini/CYIniW.h"

#include "base/containers/CYGrowBuffer.h"
#include "base/files/FileFunctions.h"
#include "base/files/FileReplace.h"
#include "base/core/Memory.h"
#include "base/text/StrNumber.h"

YIMPLEMENT_CLASS(CYIniW, CYObject)

namespace {

// The saved file's bytes: UTF-16 little-endian, built whole before anything is written.
class YIniWriter {
 public:
  YIniWriter() : m_bytes(4096) {}
  bool Put(const YWCHAR* text) {
    for (; *text; ++text) {
      unsigned char pair[2] = {static_cast<unsigned char>(*text & 0xFF),
                               static_cast<unsigned char>(*text >> 8)};
      if (!m_bytes.Append(pair, 2)) return false;
    }
    return true;
  }
  const unsigned char* Data() const { return m_bytes.GetData(); }
  size_t Size() const { return static_cast<size_t>(m_bytes.GetCount()); }

 private:
  CYGrowBufferT<unsigned char> m_bytes;
};

}  // namespace

CYIniW::~CYIniW() { Clear(); }

int CYIniW::Load(const YWCHAR* path) {
  void* data = nullptr;
  size_t size = 0;
  if (!ReadWholeFile(path, &data, &size)) return 0;
  int headers = LoadFromMemory(data, size);
  MemFree(data);
  return headers;
}

int CYIniW::LoadFromMemory(const void* data, size_t size) {
  if (!data || size < 2) return 0;
  const auto* bytes = static_cast<const unsigned char*>(data) + 2;
  size_t units = (size - 2) / 2;  // a trailing odd byte is no character
  auto* text = static_cast<YWCHAR*>(MemAlloc((units + 1) * sizeof(YWCHAR)));
  if (!text) return 0;
  for (size_t i = 0; i < units; ++i) {
    text[i] = static_cast<YWCHAR>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  text[units] = 0;
  int headers = m_list.LoadText(text, units);
  MemFree(text);
  return headers;
}

int CYIniW::Save(const YWCHAR* path) {
  YIniWriter out;
  bool ok = out.Put(u"\xFEFF");
  for (YIniSectionW* s = m_list.first; ok && s; s = s->next) {
    ok = out.Put(u"\n[") && out.Put(s->Name()) && out.Put(u"]\n");
    for (YIniKeyW* k = s->firstKey; ok && k; k = k->next) {
      ok = out.Put(k->Name()) && out.Put(u" = ") && out.Put(k->value) && out.Put(u"\n");
    }
  }
  if (!ok || !FileWriteReplace(path, out.Data(), out.Size())) return 0;
  m_list.modified = false;
  return 1;
}

float CYIniW::GetFloat(const YWCHAR* section, const YWCHAR* key, float defaultValue) const {
  const YWCHAR* text = GetValue(section, key, nullptr);
  return text ? StrToFloatW(text) : defaultValue;
}

int CYIniW::SetInt(const YWCHAR* section, const YWCHAR* key, int value) {
  YWCHAR text[YINT_TEXT_MAX];
  StrFromIntW(text, value);
  return SetValue(section, key, text);
}
