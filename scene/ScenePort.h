// The scene engine's port on the library: pictures through the toolkit's image cache, text
// through the toolkit's canvas, data files through CYFile (the AppRes folder, then the built-in
// resources), XML through CYXmlParserA, the key-value store on CYIniA ("UserDefault.ini" in the
// program's folder), and engine objects through MemAlloc and MemFree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/core/YTypes.h"
#include "base/xml/CYXmlDelegator.h"
#include "platform/scene2d/CCPortBackend.h"

// Installs the port; call before the first engine object. False when engine objects already
// exist under another allocator (the backend is installed all the same).
bool InstallScenePort();
// Takes the port away (after the engine's shutdown).
void RemoveScenePort();

// Shows an alert with a message, a title and one button "OK" (wide texts). The pop-ups set this;
// until then the engine's message boxes show nothing.
using YSceneAlertFn = void (*)(const YWCHAR* message, const YWCHAR* title);
void SetSceneAlertHook(YSceneAlertFn hook);

namespace cocos2d {

// Hands the library parser's reports to the engine's SAX parser and its delegate; every report
// lets the parse go on.
class CCXmlDelegatorA : public CYXmlDelegatorA {
 public:
  explicit CCXmlDelegatorA(CCXmlHandler* handler) : m_handler(handler) {}
  int OnStartElement(const char* name, const YXmlAttrA* attrs) override;
  int OnEndElement(const char* name) override;
  int OnText(const char* name, const char* text, int length) override;

 private:
  CCXmlHandler* m_handler;
};

}  // namespace cocos2d

// Parts of the port, one file each.
namespace scene_port {
std::u16string ToWide(const char* utf8);
bool ReadFile(const char* path, std::vector<uint8_t>* out);
bool ParseXml(char* text, int length, cocos2d::CCXmlHandler* handler);
void MessageBox(const char* message, const char* title);
const char* GetUserValue(const char* key);
void SetUserValue(const char* key, const char* value);
void PurgeUserValues();
bool LoadImageFile(const char* path, cocos2d::CCPortImage* out);
bool DecodeImage(const uint8_t* data, size_t size, cocos2d::CCPortImage* out);
void ReleaseImage(void* owner);
bool SaveImage(const char* path, const cocos2d::CCPortImage& image, bool jpeg);
bool RenderText(const char* text, int width, int height, int alignment, const char* fontName,
                float fontSize, cocos2d::CCPortImage* out);
}  // namespace scene_port
