// One pointer's touch, in window points (origin top-left, as the host reports it).
#pragma once

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCTouch : public CCObject {
 public:
  CCTouch() = default;
  CCTouch(int id, float x, float y) : m_nId(id), m_point(x, y), m_prevPoint(x, y) {}

  // The current point becomes the previous one first.
  void SetTouchInfo(int id, float x, float y) {
    m_nId = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
  }
  CCPoint locationInView() const { return m_point; }
  CCPoint previousLocationInView() const { return m_prevPoint; }
  int id() const { return m_nId; }

 private:
  int m_nId = 0;
  CCPoint m_point;
  CCPoint m_prevPoint;
};

// Event argument of the touch calls; the host passes null.
class CCEvent : public CCObject {};

}  // namespace cocos2d
