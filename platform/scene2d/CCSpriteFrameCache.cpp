/*
 * Fills a table of named sprite frames from property lists and looks them up by name. The file
 * methods read a list, get its texture and pass both to addFrames, which gets each rectangle from
 * FrameRect and stores the frame through addSpriteFrame. The cache holds one reference per entry,
 * given back when the entry is replaced or removed. The overload that takes only a list also
 * remembers its name in m_loadedLists, which is cleared when frames are dropped in bulk.
 */
#include "platform/scene2d/CCSpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/scene2d/CCFileUtils.h"
#include "platform/scene2d/CCPlist.h"
#include "platform/scene2d/CCTextureCache.h"

namespace cocos2d {
namespace {

CCSpriteFrameCache* g_cache = nullptr;

// The frame's rectangle in the texture for the list formats 0 to 3; false for entries this
// engine cannot show (rotated frames) or that do not parse.
bool FrameRect(const CCPlistValue& entry, int format, CCRect* rect) {
  if (entry.kind != CCPlistValue::kDictionary) return false;
  if (format == 0) {
    const char* keys[4] = {"x", "y", "width", "height"};
    float v[4];
    for (int i = 0; i < 4; ++i) {
      const char* text = entry.textOf(keys[i]);
      if (text == nullptr) return false;
      char* end = nullptr;
      double d = std::strtod(text, &end);
      // No digits leaves end at text. The range test is written negated so that NaN, which fails
      // both comparisons, is refused too.
      if (end == text || !(d >= -1e7 && d <= 1e7)) return false;
      v[i] = static_cast<float>(d);
    }
    *rect = {v[0], v[1], v[2], v[3]};
  } else {
    const char* frameKey = format == 3 ? "textureRect" : "frame";
    const char* rotatedKey = format == 3 ? "textureRotated" : "rotated";
    const char* rotated = entry.textOf(rotatedKey);
    if (rotated != nullptr && std::strcmp(rotated, "true") == 0) return false;
    if (!CCRectFromPlistText(entry.textOf(frameKey), rect)) return false;
  }
  // A negative size is refused only after rect has been written, so callers must not use rect when
  // the result is false.
  return rect->size.width >= 0 && rect->size.height >= 0;
}

}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
  if (g_cache == nullptr) g_cache = new CCSpriteFrameCache();
  return g_cache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
  if (g_cache == nullptr) return;
  // Entries hold plain pointers, so deleting the cache alone would not give the references back.
  g_cache->removeSpriteFrames();
  delete g_cache;
  g_cache = nullptr;
}

void CCSpriteFrameCache::addFrames(const CCPlistValue& dict, CCTexture2D* texture) {
  const CCPlistValue* frames = dict.find("frames");
  if (frames == nullptr || frames->kind != CCPlistValue::kDictionary) return;
  // Format 0 applies when the metadata or its format is missing, and also when atoi finds no
  // number in the text.
  int format = 0;
  if (const CCPlistValue* meta = dict.find("metadata")) {
    const char* text = meta->textOf("format");
    if (text != nullptr) format = std::atoi(text);
  }
  if (format < 0 || format > 3) return;
  for (const auto& entry : frames->entries) {
    CCRect rect;
    // One entry that cannot be shown is skipped and the rest of the list is still added.
    if (!FrameRect(*entry.second, format, &rect)) continue;
    addSpriteFrame(CCSpriteFrame::frameWithTexture(texture, rect), entry.first.c_str());
  }
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
  if (plist == nullptr || texture == nullptr) return;
  std::unique_ptr<CCPlistValue> dict = CCReadPlistFile(plist);
  if (dict != nullptr) addFrames(*dict, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
  if (plist == nullptr || textureFileName == nullptr) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
  addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
  if (plist == nullptr) return;
  std::string name = plist;
  // Only this overload consults the loaded names; the two that are given a texture read the list
  // every time.
  if (std::find(m_loadedLists.begin(), m_loadedLists.end(), name) != m_loadedLists.end()) return;
  std::unique_ptr<CCPlistValue> dict = CCReadPlistFile(plist);
  if (dict == nullptr) return;
  std::string texturePath;
  const CCPlistValue* meta = dict->find("metadata");
  const char* named = meta != nullptr ? meta->textOf("textureFileName") : nullptr;
  if (named != nullptr && *named != 0) {
    texturePath = CCFileUtils::fullPathFromRelativeFile(named, plist);
  } else {
    // Only the text after the last dot is replaced: "ui/hero.plist" gives "ui/hero.png".
    texturePath = name;
    size_t dot = texturePath.rfind('.');
    if (dot != std::string::npos) texturePath.erase(dot);
    texturePath += ".png";
  }
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
  if (texture == nullptr) return;
  addFrames(*dict, texture);
  // Recorded only on success, so a list whose file or texture failed to load is tried again on the
  // next call.
  m_loadedLists.push_back(name);
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name) {
  if (frame == nullptr || name == nullptr) return;
  // Retained before the old frame is released, so adding the same frame again under its name
  // cannot free it.
  frame->retain();
  for (Entry& e : m_frames)
    if (e.name == name) {
      e.frame->release();
      e.frame = frame;
      return;
    }
  m_frames.push_back({name, frame});
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const Entry& e : m_frames)
    if (e.name == name) return e.frame;
  return nullptr;
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
  if (name == nullptr) return;
  for (size_t i = 0; i < m_frames.size(); ++i)
    if (m_frames[i].name == name) {
      CCSpriteFrame* frame = m_frames[i].frame;
      m_frames.erase(m_frames.begin() + static_cast<ptrdiff_t>(i));
      frame->release();
      return;
    }
}

void CCSpriteFrameCache::removeSpriteFrames() {
  std::vector<Entry> frames;
  frames.swap(m_frames);
  // Forgetting the names lets the same lists be read again after the frames are gone.
  m_loadedLists.clear();
  for (Entry& e : frames) e.frame->release();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<CCSpriteFrame*> unused;
  std::erase_if(m_frames, [&](const Entry& e) {
    if (!e.frame->isSingleReference()) return false;
    // Only collected here, because a release could run a destructor while erase_if is still moving
    // entries. A frame stored under two names has two references and stays.
    unused.push_back(e.frame);
    return true;
  });
  for (CCSpriteFrame* f : unused) f->release();
  // Once a frame has gone, its list must be readable again, or the missing name could not come
  // back through the overload that takes only a list.
  if (!unused.empty()) m_loadedLists.clear();
}

}  // namespace cocos2d
