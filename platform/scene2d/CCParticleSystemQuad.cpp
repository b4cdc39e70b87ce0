/*
 * Emits, moves and draws square particles held in one vector, with emission stopping while the
 * vector is at its total. Entering the tree schedules update, which first emits what the rate
 * allows and then ages and moves the particles; draw turns those left into quads. Positions are in
 * the parent's space, so draw uses the parent's visit transform and not the emitter's own.
 */
#include "platform/scene2d/CCParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene2d/CCRandom.h"
#include "platform/scene2d/CCRenderer.h"

namespace cocos2d {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel varies on its own and is held to 0..1: base 0.9 with variance 0.3 and a random
// factor of 1 gives 1.2, stored as 1.
ccColor4F Vary(const ccColor4F& base, const ccColor4F& var) {
  float r = Clamp01(base.r + var.r * ccRandomMinus1_1());
  float g = Clamp01(base.g + var.g * ccRandomMinus1_1());
  float b = Clamp01(base.b + var.b * ccRandomMinus1_1());
  float a = Clamp01(base.a + var.a * ccRandomMinus1_1());
  return {r, g, b, a};
}

// Rounds to nearest, so 0.5 becomes 128; clamping first keeps the result within a byte.
GLubyte ToByte(float v) { return static_cast<GLubyte>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

CCParticleSystemQuad::~CCParticleSystemQuad() { CC_SAFE_RELEASE_NULL(m_pTexture); }

CCParticleSystemQuad* CCParticleSystemQuad::particleWithTotalParticles(unsigned int count) {
  CCParticleSystemQuad* p = new CCParticleSystemQuad();
  return ccAutoreleased(p, p != nullptr && p->initWithTotalParticles(count));
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int count) {
  // A total of zero makes the creator return null.
  if (count == 0) return false;
  m_uTotalParticles = count;
  m_particles.reserve(count);
  setBlendFunc(kCCBlendAlpha);
  return true;
}

void CCParticleSystemQuad::onEnter() {
  CCNode::onEnter();
  // Must follow the base call, which sets the running flag; before it, the callback would be
  // registered as paused.
  schedule(schedule_selector(CCParticleSystemQuad::update));
}

void CCParticleSystemQuad::onExit() {
  unschedule(schedule_selector(CCParticleSystemQuad::update));
  CCNode::onExit();
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
  if (texture == m_pTexture) return;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE_NULL(m_pTexture);
  m_pTexture = texture;
  // The right blend depends on the texture's premultiplied alpha, so it is chosen again here,
  // replacing any blend function set directly.
  setIsBlendAdditive(m_bIsBlendAdditive);
}

void CCParticleSystemQuad::setIsBlendAdditive(bool additive) {
  m_bIsBlendAdditive = additive;
  bool pre = m_pTexture != nullptr && m_pTexture->getHasPremultipliedAlpha();
  // A premultiplied colour already carries its alpha, so multiplying by source alpha would apply
  // it twice.
  if (additive) setBlendFunc({pre ? CC_BLEND_ONE : CC_BLEND_SRC_ALPHA, CC_BLEND_ONE});
  else setBlendFunc(pre ? kCCBlendPremultiplied : kCCBlendAlpha);
}

void CCParticleSystemQuad::stopSystem() {
  m_bIsActive = false;
  m_fElapsed = m_fDuration;
  m_fEmitCounter = 0;
}

void CCParticleSystemQuad::resetSystem() {
  m_bIsActive = true;
  m_fElapsed = 0;
  m_fEmitCounter = 0;
  m_particles.clear();
}

void CCParticleSystemQuad::emitOne() {
  Particle p{};
  // The emitter's own position, not the varied one, so radial acceleration points away from the
  // emitter.
  p.origin = m_tPosition;
  p.pos = {m_tPosition.x + m_tPosVar.x * ccRandomMinus1_1(),
           m_tPosition.y + m_tPosVar.y * ccRandomMinus1_1()};
  p.life = std::max(0.0f, m_fLife + m_fLifeVar * ccRandomMinus1_1());
  p.color = Vary(m_tStartColor, m_tStartColorVar);
  ccColor4F end = Vary(m_tEndColor, m_tEndColorVar);
  // Turns start-to-end differences into rates: red going from 1 to 0 over a life of 4 changes by
  // -0.25 per unit of time. A life of 0 gets rates of 0 instead of a division by zero, and update
  // removes that particle in the same step.
  float inv = p.life > 0 ? 1.0f / p.life : 0.0f;
  p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                  (end.a - p.color.a) * inv};
  p.size = std::max(0.0f, m_fStartSize + m_fStartSizeVar * ccRandomMinus1_1());
  // The constant is a marker and not a size, so it is tested before any variance is added.
  if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
    p.deltaSize = 0;
  } else {
    float endSize = std::max(0.0f, m_fEndSize + m_fEndSizeVar * ccRandomMinus1_1());
    p.deltaSize = (endSize - p.size) * inv;
  }
  float angle = (m_fAngle + m_fAngleVar * ccRandomMinus1_1()) * std::numbers::pi_v<float> / 180;
  float speed = m_fSpeed + m_fSpeedVar * ccRandomMinus1_1();
  p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.radialAccel = m_fRadialAccel + m_fRadialAccelVar * ccRandomMinus1_1();
  p.tangentialAccel = m_fTangentialAccel + m_fTangentialAccelVar * ccRandomMinus1_1();
  m_particles.push_back(p);
}

void CCParticleSystemQuad::update(ccTime dt) {
  if (m_bIsActive && m_fEmissionRate > 0) {
    float interval = 1.0f / m_fEmissionRate;
    m_fEmitCounter += dt;
    // Time left over carries to the next step: at rate 10 the interval is 0.1, so a step of 0.25
    // from an empty counter emits two and keeps about 0.05.
    while (m_particles.size() < m_uTotalParticles && m_fEmitCounter >= interval) {
      emitOne();
      m_fEmitCounter -= interval;
    }
    // Time spent full is dropped; saved up, it would come out as a burst once particles die.
    if (m_particles.size() >= m_uTotalParticles) m_fEmitCounter = 0;
  }
  if (m_bIsActive) {
    m_fElapsed += dt;
    // Checked after emission, so the step that passes the duration still emits.
    if (m_fDuration != kCCParticleDurationInfinity && m_fElapsed > m_fDuration) stopSystem();
  }
  for (size_t i = 0; i < m_particles.size();) {
    Particle& p = m_particles[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle fills the gap and i stays put, so the moved one is handled next. This
      // makes removal cheap but does not keep emission order.
      p = m_particles.back();
      m_particles.pop_back();
      continue;
    }
    CCPoint radial;
    float ox = p.pos.x - p.origin.x, oy = p.pos.y - p.origin.y;
    float len = std::sqrt(ox * ox + oy * oy);
    // A particle exactly on its origin has no direction, so the division is skipped.
    if (len > 0) radial = {ox / len, oy / len};
    // The radial direction turned a quarter turn anticlockwise: (1, 0) becomes (0, 1).
    CCPoint tangential{-radial.y, radial.x};
    float ax = radial.x * p.radialAccel + tangential.x * p.tangentialAccel + m_tGravity.x;
    float ay = radial.y * p.radialAccel + tangential.y * p.tangentialAccel + m_tGravity.y;
    // Velocity changes before position, so this step's acceleration already counts: from rest,
    // gravity y -100 over 0.1 gives speed -10 and a move of -1.
    p.dir.x += ax * dt;
    p.dir.y += ay * dt;
    p.pos.x += p.dir.x * dt;
    p.pos.y += p.dir.y * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    ++i;
  }
}

void CCParticleSystemQuad::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr || m_particles.empty()) return;
  // Particles are in the parent's space.
  CCAffineTransform world = m_pParent ? m_pParent->getVisitTransform() : CCAffineTransform{};
  GLuint name = m_pTexture ? m_pTexture->getName() : 0;
  float maxS = m_pTexture ? m_pTexture->getMaxS() : 0;
  float maxT = m_pTexture ? m_pTexture->getMaxT() : 0;
  bool pre = m_pTexture != nullptr && m_pTexture->getHasPremultipliedAlpha();
  for (const Particle& p : m_particles) {
    float half = p.size / 2;
    ccColor3B c{ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b)};
    GLubyte a = ToByte(p.color.a);
    // Corners run bottom left, bottom right, top left, top right, with t falling from maxT to 0 as
    // y rises. Each corner is transformed separately, so the parent's scale and skew shape the
    // square.
    const ccV2F_C4B_T2F quad[4] = {
        ccVertex(world.apply({p.pos.x - half, p.pos.y - half}), c, a, pre, 0, maxT),
        ccVertex(world.apply({p.pos.x + half, p.pos.y - half}), c, a, pre, maxS, maxT),
        ccVertex(world.apply({p.pos.x - half, p.pos.y + half}), c, a, pre, 0, 0),
        ccVertex(world.apply({p.pos.x + half, p.pos.y + half}), c, a, pre, maxS, 0),
    };
    renderer->addQuad(quad, name, m_tBlendFunc);
  }
}

}  // namespace cocos2d
