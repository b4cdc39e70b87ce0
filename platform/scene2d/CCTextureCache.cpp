/*
 * Keeps one texture per path string in a list searched from the front; the first request for a
 * path loads the picture and later ones return the same texture. The cache holds one reference to
 * each entry, and addImage and textureForKey hand out the pointer without adding one, so a caller
 * that keeps a texture must retain it.
 */
#include "platform/scene2d/CCTextureCache.h"

#include "platform/scene2d/CCImage.h"

namespace cocos2d {
namespace {

CCTextureCache* g_cache = nullptr;

// A texture of the picture file into `texture`; false when it cannot be made.
bool LoadInto(CCTexture2D* texture, const char* path) {
  CCImage* image = new CCImage();
  if (image == nullptr) return false;
  bool ok = image->initWithImageFile(path) && texture->initWithImage(image);
  image->release();
  return ok;
}

// No picture of the game is a PVR texture and there is no loader for them.
bool IsPvrPath(const char* path) {
  // Upper case is folded first, and the text may stand anywhere in the path, so "a.PVR.gz" is
  // refused too.
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find(".pvr") != std::string::npos;
}

}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
  if (g_cache == nullptr) g_cache = new CCTextureCache();
  return g_cache;
}

void CCTextureCache::purgeSharedTextureCache() {
  if (g_cache == nullptr) return;
  g_cache->removeAllTextures();
  delete g_cache;
  g_cache = nullptr;
}

CCTexture2D* CCTextureCache::textureForKey(const char* path) const {
  if (path == nullptr) return nullptr;
  for (const Entry& e : m_entries)
    if (e.path == path) return e.texture;
  return nullptr;
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
  if (path == nullptr || IsPvrPath(path)) return nullptr;
  if (CCTexture2D* known = textureForKey(path)) return known;
  CCTexture2D* texture = new CCTexture2D();
  if (texture == nullptr) return nullptr;
  if (!LoadInto(texture, path)) {
    texture->release();
    return nullptr;
  }
  // Reached only after a successful load: a failed path leaves no entry and is tried again on the
  // next call.
  texture->setSourceFile(path);
  m_entries.push_back({path, texture});
  return texture;
}

void CCTextureCache::removeAllTextures() {
  // The list is emptied before the releases, so code run by a texture's destruction meets an empty
  // cache.
  std::vector<Entry> entries;
  entries.swap(m_entries);
  for (Entry& e : entries) e.texture->release();
}

void CCTextureCache::removeUnusedTextures() {
  std::vector<CCTexture2D*> unused;
  // Releases wait until the erase is done, because they can destroy textures while the list is
  // being compacted.
  std::erase_if(m_entries, [&](const Entry& e) {
    if (!e.texture->isSingleReference()) return false;
    unused.push_back(e.texture);
    return true;
  });
  for (CCTexture2D* t : unused) t->release();
}

void CCTextureCache::invalidateAllTextures() { CCTexture2D::invalidateAll(); }

void CCTextureCache::reloadAllTextures() { CCTexture2D::reloadAll(); }

}  // namespace cocos2d
