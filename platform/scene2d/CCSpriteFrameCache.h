// Sprite frames by name, filled from XML property lists (a "frames" dictionary of rectangles and a
// "metadata" dictionary naming the texture), kept until purged.
#pragma once

#include <string>
#include <vector>

#include "platform/scene2d/CCSpriteFrame.h"

namespace cocos2d {

struct CCPlistValue;

class CCSpriteFrameCache {
 public:
  static CCSpriteFrameCache* sharedSpriteFrameCache();
  static void purgeSharedSpriteFrameCache();

  // The frames of a list over the texture its metadata names (beside the list), or the list's
  // name with ".png" for ".plist" when it names none. A list already read is not read again.
  // Frames of a list that cannot be read, or whose texture cannot be loaded, are not added.
  void addSpriteFramesWithFile(const char* plist);
  void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
  void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
  // A frame under a name; an existing frame of the name is replaced.
  void addSpriteFrame(CCSpriteFrame* frame, const char* name);
  // Null when there is no frame of the name.
  CCSpriteFrame* spriteFrameByName(const char* name) const;
  void removeSpriteFrameByName(const char* name);
  void removeSpriteFrames();
  // Frames nobody but the cache holds.
  void removeUnusedSpriteFrames();

 private:
  void addFrames(const CCPlistValue& dict, CCTexture2D* texture);
  struct Entry {
    std::string name;
    CCSpriteFrame* frame;  // retained
  };
  std::vector<Entry> m_frames;
  std::vector<std::string> m_loadedLists;
};

}  // namespace cocos2d
