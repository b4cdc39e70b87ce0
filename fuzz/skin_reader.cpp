// Skin files from outside: the game layer's reader over any text. Pictures and texts fail to load
// here (no GL), so every element takes its attribute parsing and its skip path.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "scene/game/PlayView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    cocos2d::CCFileUtils::setIsPopupNotify(false);
    cocos2d::CCDirector::sharedDirector()->setViewSize(480, 320);
    return true;
  }();
  (void)once;
  std::vector<char> text(data, data + size);
  text.push_back(0);
  PlayView* view = PlayView::Create();
  if (view == nullptr) return 0;
  view->retain();
  view->LoadSkinText(text.data(), static_cast<int>(size), "skins/x/");
  view->release();
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
