/*
 * Reads whole files through the host's backend and builds paths by string handling alone, without
 * checking that they exist. Failed reads are reported in getFileData, so CCFileData, which merely
 * ties the buffer to a scope, raises the same pop-up. The path helpers share one static string, so
 * a caller must copy a result it wants to keep.
 */
#include "platform/scene2d/CCFileUtils.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/scene2d/CCPortBackend.h"

namespace cocos2d {
namespace {
bool g_popupNotify = true;
// The path helpers hand out their result here; it lives until the next call.
std::string g_path;
}  // namespace

void CCMessageBox(const char* message, const char* title) {
  if (CCGetPortBackend().messageBox != nullptr)
    CCGetPortBackend().messageBox(message ? message : "", title ? title : "");
}

void CCFileUtils::setIsPopupNotify(bool notify) { g_popupNotify = notify; }
bool CCFileUtils::getIsPopupNotify() { return g_popupNotify; }

unsigned char* CCFileUtils::getFileData(const char* path, const char*, unsigned long* size) {
  if (size != nullptr) *size = 0;
  std::vector<uint8_t> data;
  const CCPortBackend& port = CCGetPortBackend();
  bool read = path != nullptr && port.readFile != nullptr && port.readFile(path, &data);
  unsigned char* buffer = nullptr;
  if (read) {
    // The extra byte holds the closing zero: a 5-byte file takes 6 bytes and reports 5. It also
    // gives an empty file a non-null buffer, which tells it apart from a failed read.
    buffer = new (std::nothrow) unsigned char[data.size() + 1];
    if (buffer != nullptr) {
      if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
      buffer[data.size()] = 0;
      if (size != nullptr) *size = static_cast<unsigned long>(data.size());
    }
  }
  if (buffer == nullptr && g_popupNotify) {
    std::string message = "Get data from file(";
    message += path ? path : "";
    message += ") failed!";
    CCMessageBox(message.c_str(), "Notification");
  }
  return buffer;
}

const char* CCFileUtils::fullPathFromRelativePath(const char* path) {
  g_path = path ? path : "";
  return g_path.c_str();
}

const char* CCFileUtils::fullPathFromRelativePath(const char* path, int*) {
  return fullPathFromRelativePath(path);
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* file, const char* relativeFile) {
  // Copied first because relativeFile may be an earlier result pointing into g_path, which is
  // overwritten below.
  std::string reference = relativeFile ? relativeFile : "";
  size_t cut = reference.rfind('/');
  if (cut == std::string::npos) cut = reference.rfind('\\');
  // The separator is kept: "fonts/a.fnt" is cut at 5, leaving "fonts/", and with "a.png" the
  // result is "fonts/a.png".
  g_path = cut == std::string::npos ? std::string() : reference.substr(0, cut + 1);
  g_path += file ? file : "";
  return g_path.c_str();
}

CCFileData::CCFileData(const char* path, const char* mode) {
  m_buffer = CCFileUtils::getFileData(path, mode, &m_size);
}

CCFileData::~CCFileData() { delete[] m_buffer; }

}  // namespace cocos2d
