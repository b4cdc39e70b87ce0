/*
 * Builds a ring of particle systems once and restarts them in turn, so that firing a burst creates
 * no nodes. Init adds the systems to the layer in a stopped state, Fire moves, colours and
 * restarts the next one, and m_index is both the ring position and the sign that Init has
 * succeeded.
 */
#include "scene/game/EmitterManager.h"

#include "platform/scene2d/CCTextureCache.h"
#include "scene/game/GameHelpers.h"

using namespace cocos2d;

void EmitterManager::Init(const char* image, CCNode* layer, const EmitterSettings& settings) {
  if (image == nullptr || image[0] == 0) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(image);
  CCSize size = GetScreenSize();
  // A 4:3 screen gets slower, longer-lived particles.
  bool fourThree = size.width * 768 == size.height * 1024;
  for (int i = 0; i < kEmitterCount; ++i) {
    CCParticleSystemQuad* p = CCParticleSystemQuad::particleWithTotalParticles(50);
    if (p == nullptr) return;
    p->setDuration(0.1f);
    p->setEmitterMode(kCCParticleModeGravity);
    p->setRadialAccel(0);
    p->setRadialAccelVar(0);
    p->setSpeedVar(10);
    p->setAngle(90);
    p->setAngleVar(40);
    p->setGravity(CCPoint(0, static_cast<float>(settings.gravity)));
    p->setSpeed(fourThree ? 75.0f : static_cast<float>(settings.speed));
    p->setLife(fourThree ? 9.0f : static_cast<float>(settings.life));
    p->setLifeVar(1);
    p->setStartSize(20);
    p->setStartSizeVar(2);
    p->setEndSize(kCCParticleStartSizeEqualToEndSize);
    p->setIsBlendAdditive(false);
    if (texture != nullptr) p->setTexture(texture);
    layer->addChild(p, kEmitterZOrder);
    // A particle system is created active, so it is stopped here to stay quiet until Fire.
    p->stopSystem();
    m_systems[i] = p;
  }
  m_index = 0;
}

void EmitterManager::Fire(float x, float y, int kind, const ccColor3B& colour) {
  if (m_index < 0) return;
  // Advances before use: after Init the first burst runs on system 1, and system 0 follows system
  // 7.
  m_index = (m_index + 1) % kEmitterCount;
  CCParticleSystemQuad* p = m_systems[m_index];
  p->setPosition(CCPoint(x, y));
  p->setEmissionRate(kind == 1 ? 30.0f : kind == 2 ? 10.0f : 0.0f);
  p->setStartColor({colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 0.9f});
  p->setEndColor({0, 0, 0, 0});
  p->resetSystem();
}

void EmitterManager::Stop() {
  if (m_index < 0) return;
  for (CCParticleSystemQuad* p : m_systems) {
    // The reset kills the live particles but also makes the system active again, so the stop has
    // to come second.
    p->resetSystem();
    p->stopSystem();
  }
}
