// The game's particle bursts: eight systems fired in turn, so a burst keeps its particles while the
// next ones start.
#pragma once

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCParticleSystemQuad.h"
#include "platform/scene2d/CCTypes.h"

constexpr int kEmitterCount = 8;
constexpr int kEmitterZOrder = 100;

struct EmitterSettings {
  int gravity = -150;
  int speed = 90;
  int life = 7;
};

class EmitterManager {
 public:
  virtual ~EmitterManager() = default;

  // Builds the systems into the layer with the image as texture; nothing for an empty name.
  void Init(const char* image, cocos2d::CCNode* layer, const EmitterSettings& settings);
  // One burst at a point of the layer: kind 1 perfect, 2 good, anything else emits nothing.
  void Fire(float x, float y, int kind, const cocos2d::ccColor3B& colour);
  void Stop();
  // The system last fired; -1 when there are none.
  int LastIndex() const { return m_index; }
  cocos2d::CCParticleSystemQuad* System(int i) const { return m_systems[i]; }

 private:
  cocos2d::CCParticleSystemQuad* m_systems[kEmitterCount] = {};  // owned by the layer
  int m_index = -1;
};
