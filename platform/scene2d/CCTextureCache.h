// Textures made from picture files, one per path, kept until purged. After the GL context is lost
// and made again, reloadAllTextures builds every texture again from what it was made of.
#pragma once

#include <string>
#include <vector>

#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCTextureCache {
 public:
  static CCTextureCache* sharedTextureCache();
  static void purgeSharedTextureCache();

  // The texture of the picture file (loaded through the host's backend the first time); null
  // when the picture cannot be loaded or uploaded.
  CCTexture2D* addImage(const char* path);
  CCTexture2D* textureForKey(const char* path) const;
  void removeAllTextures();
  // Textures nobody but the cache holds.
  void removeUnusedTextures();

  // Every texture, cached or not, lets go of its GL name (the context is going away).
  void invalidateAllTextures();
  // In a new context: names the context does not know are dropped, and every texture without a
  // name is made again from its file, data or text.
  void reloadAllTextures();

 private:
  struct Entry {
    std::string path;
    CCTexture2D* texture;
  };
  std::vector<Entry> m_entries;
};

}  // namespace cocos2d
