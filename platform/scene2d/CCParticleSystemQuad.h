// A particle emitter in gravity mode, each particle a textured square. Particles live in the
// parent's space: once emitted they stay where they are when the emitter moves. Emission runs for
// the duration (-1: for ever) at the emission rate; stopSystem ends emission and lets the living
// particles finish, resetSystem drops them and starts emitting again.
#pragma once

#include <vector>

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

constexpr float kCCParticleDurationInfinity = -1;
constexpr float kCCParticleStartSizeEqualToEndSize = -1;

enum { kCCParticleModeGravity = 0 };

class CCParticleSystemQuad : public CCNode {
 public:
  ~CCParticleSystemQuad() override;
  static CCParticleSystemQuad* particleWithTotalParticles(unsigned int count);
  bool initWithTotalParticles(unsigned int count);

  void onEnter() override;
  void onExit() override;
  // One step of emission and motion (scheduled every frame while running).
  void update(ccTime dt);
  void draw() override;

  void stopSystem();
  void resetSystem();
  bool getIsActive() const { return m_bIsActive; }
  unsigned int getParticleCount() const { return static_cast<unsigned int>(m_particles.size()); }
  unsigned int getTotalParticles() const { return m_uTotalParticles; }

  void setTexture(CCTexture2D* texture);
  CCTexture2D* getTexture() const { return m_pTexture; }
  // Additive: source alpha (or one, for a premultiplied texture) onto one.
  void setIsBlendAdditive(bool additive);
  bool getIsBlendAdditive() const { return m_bIsBlendAdditive; }

  void setEmitterMode(int mode) { m_nEmitterMode = mode; }
  int getEmitterMode() const { return m_nEmitterMode; }
  void setDuration(float d) { m_fDuration = d; }
  void setEmissionRate(float rate) { m_fEmissionRate = rate; }
  float getEmissionRate() const { return m_fEmissionRate; }
  void setGravity(const CCPoint& g) { m_tGravity = g; }
  void setSpeed(float v) { m_fSpeed = v; }
  void setSpeedVar(float v) { m_fSpeedVar = v; }
  void setAngle(float degrees) { m_fAngle = degrees; }
  void setAngleVar(float degrees) { m_fAngleVar = degrees; }
  void setRadialAccel(float v) { m_fRadialAccel = v; }
  void setRadialAccelVar(float v) { m_fRadialAccelVar = v; }
  void setTangentialAccel(float v) { m_fTangentialAccel = v; }
  void setTangentialAccelVar(float v) { m_fTangentialAccelVar = v; }
  void setLife(float v) { m_fLife = v; }
  void setLifeVar(float v) { m_fLifeVar = v; }
  void setStartSize(float v) { m_fStartSize = v; }
  void setStartSizeVar(float v) { m_fStartSizeVar = v; }
  // kCCParticleStartSizeEqualToEndSize keeps each particle at its start size.
  void setEndSize(float v) { m_fEndSize = v; }
  void setEndSizeVar(float v) { m_fEndSizeVar = v; }
  void setStartColor(const ccColor4F& c) { m_tStartColor = c; }
  void setStartColorVar(const ccColor4F& c) { m_tStartColorVar = c; }
  void setEndColor(const ccColor4F& c) { m_tEndColor = c; }
  void setEndColorVar(const ccColor4F& c) { m_tEndColorVar = c; }
  void setPosVar(const CCPoint& v) { m_tPosVar = v; }

 private:
  struct Particle {
    CCPoint pos;  // in the parent's space
    CCPoint dir;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float radialAccel;
    float tangentialAccel;
    float life;
    CCPoint origin;  // emitter position at emission, for the radial direction
  };
  void emitOne();

  std::vector<Particle> m_particles;
  unsigned int m_uTotalParticles = 0;
  CCTexture2D* m_pTexture = nullptr;
  bool m_bIsBlendAdditive = false;
  bool m_bIsActive = true;
  float m_fElapsed = 0;
  float m_fEmitCounter = 0;

  int m_nEmitterMode = kCCParticleModeGravity;
  float m_fDuration = kCCParticleDurationInfinity;
  float m_fEmissionRate = 0;
  CCPoint m_tGravity;
  float m_fSpeed = 0, m_fSpeedVar = 0;
  float m_fAngle = 0, m_fAngleVar = 0;
  float m_fRadialAccel = 0, m_fRadialAccelVar = 0;
  float m_fTangentialAccel = 0, m_fTangentialAccelVar = 0;
  float m_fLife = 0, m_fLifeVar = 0;
  float m_fStartSize = 0, m_fStartSizeVar = 0;
  float m_fEndSize = kCCParticleStartSizeEqualToEndSize, m_fEndSizeVar = 0;
  ccColor4F m_tStartColor, m_tStartColorVar{0, 0, 0, 0};
  ccColor4F m_tEndColor, m_tEndColorVar{0, 0, 0, 0};
  CCPoint m_tPosVar;
};

}  // namespace cocos2d
