// The engine's port for tests, over the drawing layer's image codecs and FreeType text and the
// library's XML parser: files under a list of folders, pictures decoded from them, text in a
// pinned font, saved pictures in a folder of the test's, message boxes and the key-value store
// recorded in memory.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/xml/CYXmlParserA.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene2d/CCPortBackend.h"
#include "tests/support/TestSupport.h"

namespace scene_test {

// Settings the test fills in, together with what the port functions record for it to check
// afterwards.
struct TestPort {
  std::vector<std::string> roots;  // searched in order
  std::string saveFolder;
  std::string fontFamily = "DejaVu Sans";  // fonts-dejavu-core
  std::vector<std::string> messages;       // "title: message"
  std::map<std::string, std::string> userValues;
  int userPurges = 0;
  // Raised for each picture handed out and lowered on each release, so it returns to 0 once the
  // engine has let go of them all.
  int livePictures = 0;
};
// The port functions are plain function pointers without a user argument, so they find their state
// here. It is not owned, and it must be set before any of them runs.
inline TestPort* g_port = nullptr;

inline bool PortReadFile(const char* path, std::vector<uint8_t>* out) {
  std::string p = path;
  // Only paths relative to the roots are accepted. The test for \"..\" covers the whole string, so
  // a name such as \"a..b.png\" is refused as well.
  if (p.empty() || p[0] == '/' || p.find("..") != std::string::npos) return false;
  for (const std::string& root : g_port->roots) {
    std::ifstream in(root + "/" + p, std::ios::binary);
    // A root without the file is passed over, so the first root that has it wins. An empty file
    // still counts as found and gives an empty buffer.
    if (!in) continue;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }
  return false;
}

// A picture's pixels live in a surface handed out as the picture's owner.
inline bool PortTakeSurface(std::unique_ptr<plat::Surface> surface, cocos2d::CCPortImage* out) {
  out->width = static_cast<unsigned>(surface->Width());
  out->height = static_cast<unsigned>(surface->Height());
  out->bitsPerPixel = static_cast<unsigned>(surface->BitsPerPixel());
  out->bottomUpRows = surface->Memory();
  out->premultipliedAlpha = surface->BitsPerPixel() == 32;
  // The pixel pointer above points into this surface, so ownership moves to the picture and the
  // surface lives until PortRelease gets the same pointer back.
  out->owner = surface.release();
  ++g_port->livePictures;
  return true;
}

inline bool PortDecode(const uint8_t* data, size_t size, cocos2d::CCPortImage* out) {
  auto surface = std::make_unique<plat::Surface>();
  // The picture has no field for row order and its rows are taken as bottom-up, so a surface in
  // the other order is refused rather than shown upside down.
  if (!plat::DecodeImage(data, size, surface.get()) || surface->Order() != plat::RowOrder::BottomUp) return false;
  return PortTakeSurface(std::move(surface), out);
}

inline bool PortLoadImage(const char* path, cocos2d::CCPortImage* out) {
  std::vector<uint8_t> data;
  return PortReadFile(path, &data) && PortDecode(data.data(), data.size(), out);
}

inline void PortRelease(void* owner) {
  // The cast must name the type PortTakeSurface released, since deleting through a void pointer
  // would not run the destructor.
  delete static_cast<plat::Surface*>(owner);
  --g_port->livePictures;
}

// White text in the pinned font at `fontSize` pixels, coverage as premultiplied alpha.
inline bool PortRenderText(const char* text, int width, int height, int alignment, const char*, float fontSize,
                           cocos2d::CCPortImage* out) {
  plat::FontSpec spec;
  spec.family = g_port->fontFamily;
  // Fractions are cut off, so 12.7 becomes 12, and a size below 1 falls back to 16. The font name
  // passed in is ignored in favour of the pinned family.
  spec.pixelHeight = fontSize >= 1 ? static_cast<int>(fontSize) : 16;
  std::unique_ptr<plat::Font> font = plat::Font::Create(spec);
  if (font == nullptr) return false;
  std::u16string wide = testing_support::Wide(text);
  int textWidth = font->TextWidth(wide.c_str(), static_cast<int>(wide.size()));
  // A width or height below 1 means fit the text: the measured width or the font's line height is
  // used instead.
  int w = width >= 1 ? width : textWidth, h = height >= 1 ? height : font->Height();
  auto surface = std::make_unique<plat::Surface>();
  if (w < 1 || !surface->Create(w, h, 32)) return false;
  // The low four bits align across and the next four down; 1 is the near edge, 2 the far edge,
  // anything else the middle. 0x21 is left and bottom. With w 100 and text 40 wide, x is 0, 60 or
  // 30; text wider than the box gives a negative x for the last two.
  int horizontal = alignment & 15, vertical = (alignment >> 4) & 15;
  int x = horizontal == 1 ? 0 : horizontal == 2 ? w - textWidth : (w - textWidth) / 2;
  int y = vertical == 1 ? 0 : vertical == 2 ? h - font->Height() : (h - font->Height()) / 2;
  font->Draw(*surface, plat::Rect{0, 0, w, h}, x, y, wide.c_str(), static_cast<int>(wide.size()), 0xFFFFFFFFu);
  return PortTakeSurface(std::move(surface), out);
}

inline bool PortSaveImage(const char* path, const cocos2d::CCPortImage& image, bool jpeg) {
  plat::Surface view;
  int bpp = static_cast<int>(image.bitsPerPixel);
  // The rows must be spaced as StrideFor computes for this width and depth, because the picture
  // has no stride of its own. Wrap takes a writable pointer, hence the const_cast.
  if (!view.Wrap(const_cast<uint8_t*>(image.bottomUpRows), static_cast<int>(image.width),
                 static_cast<int>(image.height), bpp, plat::Surface::StrideFor(static_cast<int>(image.width), bpp),
                 plat::RowOrder::BottomUp))
    return false;
  std::vector<uint8_t> bytes;
  if (!(jpeg ? plat::EncodeJpeg(view, 100, &bytes) : plat::EncodePng(view, &bytes))) return false;
  // The stream creates no folders, so saveFolder and any folder named in the path must exist
  // already; otherwise the result is false.
  std::ofstream file(g_port->saveFolder + "/" + path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// The library's parser reporting to the engine's handler.
class PortXmlDelegate : public CYXmlDelegatorA {
 public:
  explicit PortXmlDelegate(cocos2d::CCXmlHandler* handler) : m_handler(handler) {}
  int OnStartElement(const char* name, const YXmlAttrA* attrs) override {
    // Name and value pairs become one flat list closed by a null: a=\"1\" b=\"2\" gives a, 1, b,
    // 2, null, and no attributes give just the null. The list dies when this call returns, so the
    // handler must not keep the pointer.
    std::vector<const char*> flat;
    for (const YXmlAttrA* a = attrs; a != nullptr && a->name != nullptr; ++a) {
      flat.push_back(a->name);
      flat.push_back(a->value);
    }
    flat.push_back(nullptr);
    m_handler->startElement(name, flat.data());
    return 1;
  }
  int OnEndElement(const char* name) override {
    m_handler->endElement(name);
    return 1;
  }
  int OnText(const char*, const char* text, int length) override {
    m_handler->textHandler(text, length);
    return 1;
  }

 private:
  cocos2d::CCXmlHandler* m_handler;
};

// Parser and delegate live for this one call, and the handler is called back before it returns.
inline bool PortParseXml(char* text, int length, cocos2d::CCXmlHandler* handler) {
  PortXmlDelegate delegate(handler);
  CYXmlParserA parser(&delegate);
  return parser.Parse(text, length) != 0;
}

inline void PortMessage(const char* message, const char* title) {
  g_port->messages.push_back(std::string(title) + ": " + message);
}

// An unknown key gives null, distinct from a stored empty string. The pointer leads into the map's
// own string, so it holds only until that key is set again or the values are purged.
inline const char* PortGetValue(const char* key) {
  auto it = g_port->userValues.find(key);
  return it == g_port->userValues.end() ? nullptr : it->second.c_str();
}
inline void PortSetValue(const char* key, const char* value) { g_port->userValues[key] = value; }
inline void PortPurgeValues() {
  g_port->userValues.clear();
  // Counted separately because an emptied map looks the same as one that never held a value.
  ++g_port->userPurges;
}

// Installs the port over `port`; CCSetPortBackend(nullptr) takes it away.
inline void InstallTestPort(TestPort* port) {
  // Set before the functions become reachable through the engine. The port has to outlive every
  // picture, since PortRelease still counts through this pointer.
  g_port = port;
  cocos2d::CCPortBackend b;
  b.loadImageFile = &PortLoadImage;
  b.releaseImage = &PortRelease;
  b.renderText = &PortRenderText;
  b.readFile = &PortReadFile;
  b.decodeImage = &PortDecode;
  b.saveImage = &PortSaveImage;
  b.parseXml = &PortParseXml;
  b.messageBox = &PortMessage;
  b.getUserValue = &PortGetValue;
  b.setUserValue = &PortSetValue;
  b.purgeUserValues = &PortPurgeValues;
  cocos2d::CCSetPortBackend(&b);
}

}  // namespace scene_test
