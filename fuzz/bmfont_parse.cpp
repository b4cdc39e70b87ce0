// Bitmap-font descriptions (BMFont text form) from outside files.
#include <cstddef>
#include <cstdint>

#include "platform/scene2d/CCBMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cocos2d::CCBMFontConfiguration* config = new cocos2d::CCBMFontConfiguration();
  if (config == nullptr) return 0;
  if (config->parse(reinterpret_cast<const char*>(data), size)) {
    // Ids the description does not define may give a null glyph, and kerning is asked for each
    // neighbouring pair up to (127, 128).
    for (uint32_t id = 0; id < 128; ++id) {
      const cocos2d::ccBMFontGlyph* g = config->glyph(id);
      if (g != nullptr && g->rect.size.width < 0) __builtin_trap();
      (void)config->kerning(id, id + 1);
    }
  }
  // Drops the reference that came with new, whether or not parsing succeeded.
  config->release();
  return 0;
}
