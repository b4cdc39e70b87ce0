// Data files, XML, message boxes and the key-value store of the scene engine's port.
#include <climits>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/CYFile.h"
#include "base/ini/CYIniA.h"
#include "base/text/TextConvert.h"
#include "base/xml/CYXmlParserA.h"
#include "scene/ScenePort.h"

namespace {
YSceneAlertFn g_alert = nullptr;
// Made by UserDefault() and deleted by PurgeUserValues(), which sets it back to null so that the
// next access loads the file again.
CYIniA* g_userDefault = nullptr;
constexpr const char* kUserSection = "UserDefault";
}  // namespace

void SetSceneAlertHook(YSceneAlertFn hook) { g_alert = hook; }

namespace cocos2d {

int CCXmlDelegatorA::OnStartElement(const char* name, const YXmlAttrA* attrs) {
  // Name, value pairs ending in a null name, as the engine's parser hands them on.
  const char* flat[2 * YXML_MAX_ATTRS + 1];
  // Counts pointers, not attributes: it grows by two per pair, so the loop's bound leaves the last
  // element free for the closing null. Attributes beyond YXML_MAX_ATTRS are dropped.
  int n = 0;
  for (const YXmlAttrA* a = attrs; a != nullptr && a->name != nullptr && n < 2 * YXML_MAX_ATTRS;
       ++a) {
    flat[n++] = a->name;
    flat[n++] = a->value;
  }
  flat[n] = nullptr;
  m_handler->startElement(name, flat);
  return 1;
}

int CCXmlDelegatorA::OnEndElement(const char* name) {
  m_handler->endElement(name);
  return 1;
}

int CCXmlDelegatorA::OnText(const char*, const char* text, int length) {
  m_handler->textHandler(text, length);
  return 1;
}

}  // namespace cocos2d

namespace scene_port {

// Converts in two passes, the first without a buffer to learn the size with its terminator: "abc"
// gives 4, and the string is cut to 3 at the end. Null or a failed conversion gives an empty
// string, which ReadFile takes as having no path.
std::u16string ToWide(const char* utf8) {
  if (utf8 == nullptr) return std::u16string();
  int size = Utf8ToWide(utf8, -1, nullptr, 0);
  if (size <= 0) return std::u16string();
  std::u16string wide(static_cast<size_t>(size), u'\0');
  if (Utf8ToWide(utf8, -1, wide.data(), size) <= 0) return std::u16string();
  wide.resize(static_cast<size_t>(size - 1));  // the terminator
  return wide;
}

bool ReadFile(const char* path, std::vector<uint8_t>* out) {
  std::u16string wide = ToWide(path);
  if (wide.empty()) return false;
  CYFile file;
  if (!file.Open(wide.c_str(), YFILE_READ)) return false;
  int64_t size = file.GetSize();
  // Read takes its count as an int, so larger files are refused before the cast.
  if (size < 0 || size > INT_MAX - 1) return false;
  out->resize(static_cast<size_t>(size));
  // An empty file succeeds without a read. A short read fails, but `out` has already been resized
  // by then.
  return size == 0 || file.Read(out->data(), static_cast<int>(size)) == static_cast<int>(size);
}

bool ParseXml(char* text, int length, cocos2d::CCXmlHandler* handler) {
  cocos2d::CCXmlDelegatorA delegate(handler);
  CYXmlParserA parser(&delegate);
  return parser.Parse(text, length) != 0;
}

void MessageBox(const char* message, const char* title) {
  if (g_alert == nullptr) return;
  std::u16string m = ToWide(message), t = ToWide(title);
  g_alert(m.c_str(), t.c_str());
}

// The store is read from the program's folder on first use and lives until the engine ends.
static CYIniA* UserDefault() {
  if (g_userDefault != nullptr) return g_userDefault;
  g_userDefault = new CYIniA();
  YWCHAR path[YMAX_PATH];
  // When no path can be made the store simply stays empty, so callers still get an object to ask.
  if (MakeAppPath(path, u"UserDefault.ini", YMAX_PATH)) g_userDefault->Load(path);
  return g_userDefault;
}

const char* GetUserValue(const char* key) {
  return UserDefault()->GetValue(kUserSection, key, nullptr);
}

void SetUserValue(const char* key, const char* value) {
  // A null value is stored as an empty string.
  UserDefault()->SetValue(kUserSection, key, value ? value : "");
}

void PurgeUserValues() {
  // Deleting null does nothing, so a purge before first use is harmless.
  delete g_userDefault;
  g_userDefault = nullptr;
}

}  // namespace scene_port
