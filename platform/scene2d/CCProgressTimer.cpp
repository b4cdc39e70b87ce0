/*
 * Draws the part of a sprite's picture that a percentage uncovers, as a shortened quad or as
 * triangles fanned about the centre, and animates that percentage. The sprite serves as the source
 * of texture, texture rectangle and blend, while transform, colour, opacity and size come from the
 * timer node. Each vertex goes through one mapping from node space to texture coordinates, so the
 * picture stays in place while its visible edge moves. The action only changes the percentage; the
 * next draw turns it into geometry.
 */
#include "platform/scene2d/CCProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/scene2d/CCRenderer.h"

namespace cocos2d {

CCProgressTimer::~CCProgressTimer() { CC_SAFE_RELEASE_NULL(m_pSprite); }

CCProgressTimer* CCProgressTimer::progressWithTexture(CCTexture2D* texture) {
  CCProgressTimer* p = new CCProgressTimer();
  return ccAutoreleased(p, p != nullptr && p->initWithTexture(texture));
}

bool CCProgressTimer::initWithTexture(CCTexture2D* texture) {
  CCSprite* sprite = CCSprite::spriteWithTexture(texture);
  if (sprite == nullptr) return false;
  // Keeps the sprite alive as long as this node; the destructor releases it.
  sprite->retain();
  m_pSprite = sprite;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(sprite->getContentSize());
  return true;
}

void CCProgressTimer::setPercentage(float percentage) {
  // The range keeps a bar's edge inside the picture and a sweep within one turn.
  m_fPercentage = std::clamp(percentage, 0.0f, 100.0f);
}

namespace {

// A point of the picture (node space, 0..w x 0..h) as a vertex of the sprite's texture rectangle.
struct Mapper {
  const CCAffineTransform* world;
  ccColor3B color;
  GLubyte opacity;
  bool premultiplied;
  float w, h;
  float l, r, t, b;  // texture coordinates of the edges
  ccV2F_C4B_T2F at(float x, float y) const {
    float u = l + (r - l) * (w > 0 ? x / w : 0);
    // Starts from b because y = 0 is the bottom of the node, while t belongs to its top edge. A
    // zero height gives b instead of a division by zero.
    float v = b + (t - b) * (h > 0 ? y / h : 0);
    return ccVertex(world->apply({x, y}), color, opacity, premultiplied, u, v);
  }
};

}  // namespace

void CCProgressTimer::draw() {
  CCRenderer* renderer = CCRenderer::active();
  // No active renderer means no frame is open. drawBar and drawRadial rely on these checks and do
  // not repeat them.
  if (renderer == nullptr || m_pSprite == nullptr || m_fPercentage <= 0) return;
  CCTexture2D* texture = m_pSprite->getTexture();
  if (texture == nullptr || texture->getName() == 0) return;
  if (m_eType == kCCProgressTimerTypeRadialCCW || m_eType == kCCProgressTimerTypeRadialCW)
    drawRadial(m_eType == kCCProgressTimerTypeRadialCW);
  else drawBar();
}

void CCProgressTimer::drawBar() {
  CCTexture2D* texture = m_pSprite->getTexture();
  // Pixels divided by the texture's pixel size give coordinates: a rectangle at x 64, 32 wide, in
  // a texture 256 wide runs from 0.25 to 0.375.
  CCRect px = texture->rectPointsToPixels(m_pSprite->getTextureRect());
  float tw = static_cast<float>(texture->getPixelsWide());
  float th = static_cast<float>(texture->getPixelsHigh());
  float w = m_tContentSize.width, h = m_tContentSize.height;
  Mapper map{&m_tVisitTransform,
             m_tColor,
             m_nOpacity,
             texture->getHasPremultipliedAlpha(),
             w,
             h,
             px.origin.x / tw,
             (px.origin.x + px.size.width) / tw,
             px.origin.y / th,
             (px.origin.y + px.size.height) / th};
  float f = m_fPercentage / 100.0f;
  // Starts with the whole picture and moves one edge. At width 200 and 25 percent, left to right
  // ends at x = 50 and right to left begins at x = 150.
  float x0 = 0, x1 = w, y0 = 0, y1 = h;
  switch (m_eType) {
    case kCCProgressTimerTypeHorizontalBarLR: x1 = w * f; break;
    case kCCProgressTimerTypeHorizontalBarRL: x0 = w * (1 - f); break;
    case kCCProgressTimerTypeVerticalBarBT: y1 = h * f; break;
    // Top to bottom: the radial types were sent elsewhere by draw.
    default: y0 = h * (1 - f); break;
  }
  const ccV2F_C4B_T2F quad[4] = {map.at(x0, y0), map.at(x1, y0), map.at(x0, y1), map.at(x1, y1)};
  CCRenderer::active()->addQuad(quad, texture->getName(), m_pSprite->getBlendFunc());
}

void CCProgressTimer::drawRadial(bool clockwise) {
  CCTexture2D* texture = m_pSprite->getTexture();
  CCRect px = texture->rectPointsToPixels(m_pSprite->getTextureRect());
  float tw = static_cast<float>(texture->getPixelsWide());
  float th = static_cast<float>(texture->getPixelsHigh());
  float w = m_tContentSize.width, h = m_tContentSize.height;
  Mapper map{&m_tVisitTransform,
             m_tColor,
             m_nOpacity,
             texture->getHasPremultipliedAlpha(),
             w,
             h,
             px.origin.x / tw,
             (px.origin.x + px.size.width) / tw,
             px.origin.y / th,
             (px.origin.y + px.size.height) / th};
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  float hw = w / 2, hh = h / 2;
  // Angles run clockwise from twelve o'clock; a counter-clockwise sweep is its mirror image.
  auto edgePoint = [&](float angle) {
    // Sine goes to x and cosine to y, so angle 0 points up. The smaller scale is where the ray
    // first meets a side; a ray nearly parallel to a side gets a huge scale instead of a division
    // by zero. In a 100 x 100 picture a quarter turn gives sx = 50 and the point (100, 50).
    float dx = std::sin(angle), dy = std::cos(angle);
    float sx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float sy = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float s = std::min(sx, sy);
    return CCPoint(hw + dx * s, hh + dy * s);
  };
  float sweep = kTwoPi * m_fPercentage / 100.0f;
  // Half the width comes first because the angle is measured from the upright; a square gives 45
  // degrees.
  float corner = std::atan2(hw, hh);  // to the top-right corner
  const float cornerAngles[4] = {corner, std::numbers::pi_v<float> - corner,
                                 std::numbers::pi_v<float> + corner, kTwoPi - corner};
  const CCPoint corners[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};
  std::vector<CCPoint> rim;
  rim.push_back({hw, h});
  // Corners already passed join the rim in rising angle; without them a triangle would cut
  // straight across the corner. For a square at 50 percent the sweep of 180 degrees passes 45 and
  // 135, so the rim is top middle, top right, bottom right, bottom middle: three triangles.
  for (int i = 0; i < 4; ++i)
    if (cornerAngles[i] < sweep) rim.push_back(corners[i]);
  rim.push_back(edgePoint(sweep));
  std::vector<ccV2F_C4B_T2F> triangles;
  // Mirrors the position before it is mapped, so the texture coordinates follow and the picture
  // itself is not flipped.
  auto vertex = [&](const CCPoint& p) { return map.at(clockwise ? p.x : w - p.x, p.y); };
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    triangles.push_back(vertex({hw, hh}));
    triangles.push_back(vertex(rim[i]));
    triangles.push_back(vertex(rim[i + 1]));
  }
  CCRenderer::active()->addTriangles(triangles.data(), triangles.size(), texture->getName(),
                                     m_pSprite->getBlendFunc());
}

// --- CCProgressTo ---

CCProgressTo* CCProgressTo::actionWithDuration(ccTime duration, float percent) {
  CCProgressTo* a = new CCProgressTo();
  if (a != nullptr) a->m_to = percent;
  return ccAutoreleased(a, a != nullptr && a->initWithDuration(duration));
}

void CCProgressTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(target);
  // Read at the start and not at creation, so the run continues from the percentage shown by then.
  // For a target of another type, update does nothing.
  m_from = timer != nullptr ? timer->getPercentage() : 0;
}

// Linear: from 20 to 80, t = 0.5 sets 50. An end value outside 0..100 is clamped by setPercentage.
void CCProgressTo::update(ccTime t) {
  if (CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(m_pTarget))
    timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace cocos2d
