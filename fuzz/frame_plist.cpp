// Sprite-frame property lists from outside files, through the program's XML port.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "scene/ScenePort.h"

namespace {
// ReadInput has no parameter for a context, so the current input reaches it through these two
// variables.
const uint8_t* g_data = nullptr;
size_t g_size = 0;

// Ignores the path: whatever file is asked for, the fuzz input is returned.
bool ReadInput(const char*, std::vector<uint8_t>* out) {
  out->assign(g_data, g_data + g_size);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_data = data;
  g_size = size;
  cocos2d::CCPortBackend port;
  port.readFile = &ReadInput;
  port.parseXml = &scene_port::ParseXml;
  cocos2d::CCSetPortBackend(&port);
  cocos2d::CCFileUtils::setIsPopupNotify(false);
  cocos2d::CCTexture2D* texture = new cocos2d::CCTexture2D();  // never uploaded: no GL here
  if (texture == nullptr) return 0;
  cocos2d::CCSpriteFrameCache* cache = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile("input.plist", texture);
  cocos2d::CCSpriteFrame* frame = cache->spriteFrameByName("a");
  if (frame != nullptr && frame->getRect().size.width < 0) __builtin_trap();
  // The shared cache outlives a single call, so it is purged to keep one input's frames from
  // answering for the next.
  cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  texture->release();
  // No main loop runs here, so the pool of autoreleased objects is emptied by hand.
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
