// The root of what the director shows: window-sized, placed by its origin.
#pragma once

#include "platform/scene2d/CCNode.h"

namespace cocos2d {

class CCScene : public CCNode {
 public:
  static CCScene* node();
  bool init() override;
};

}  // namespace cocos2d
