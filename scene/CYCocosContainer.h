// The scene engine inside a toolkit view: the director draws into the GL container's context,
// follows its surface (ready, size, lost), its frames (one engine step each) and its animation
// start and stop (resume and pause), and gets the container's pointer events (pointers 0 to 7,
// in engine points) and the Back key. The engine is shut down with the container's window, or
// failing that with the container.
#pragma once

#include "ui/gl/CYGLContainer.h"

namespace cocos2d {
class CCDirector;
class CCTouch;
}  // namespace cocos2d

constexpr int YCOCOS_TOUCHES = 8;

class CYCocosContainer : public CYGLContainer {
  YDECLARE_CLASS(CYCocosContainer)

 public:
  // The eight touch objects are engine objects: install the scene port first.
  CYCocosContainer();
  ~CYCocosContainer() override;

  int OnCreate() override;
  void OnDestroy() override;
  void OnTouch(int code, int x, int y, int pointer) override;
  // The back-clicked message to the engine's keypad receivers; 1 when one took it.
  int OnBack() override;

  void OnSurfaceReady() override;
  void OnSurfaceLost() override;
  void OnSurfaceSize(int width, int height) override;
  void StartRendering(int reason) override;
  void StopRendering(int reason) override;
  void OnDrawFrame() override;

  // Ends the running scene and empties the engine's scene stack, touch handlers and caches.
  void PurgeEngineScenes();

  cocos2d::CCDirector* GetDirector() const { return m_director; }
  // The touch object of a pointer (0 to 7), or null.
  cocos2d::CCTouch* GetTouch(int pointer) const {
    return pointer >= 0 && pointer < YCOCOS_TOUCHES ? m_touches[pointer] : nullptr;
  }

 private:
  bool ViewReady() const;
  void ShutdownEngine();
  void MakeContextCurrent() const;

  cocos2d::CCDirector* m_director = nullptr;
  cocos2d::CCTouch* m_touches[YCOCOS_TOUCHES] = {};
};

// A new container, or null.
CYCocosContainer* CreateCocosContainer();
