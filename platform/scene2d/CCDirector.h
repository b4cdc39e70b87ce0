// The director runs frames: it enters the scene it was given, steps timed callbacks and actions by
// the frame's delta, draws the running scene into the current GL context while the host says its
// view is ready, and drains the autorelease pool. It never presents a frame; the host does. Sizes:
// the view in pixels, the window in points (pixels / content scale factor).
#pragma once

#include <vector>

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCScene;

// Seconds from any fixed start; must never go backwards.
using CCClockFn = double (*)(void* user);

class CCDirector : public CCObject {
 public:
  static CCDirector* sharedDirector();

  // --- the view (set by the host) ---
  void setViewSize(float widthPixels, float heightPixels);
  // In the host's current GL context: the sizes as setViewSize, then the viewport, projection and
  // the engine's GL defaults. Size-init on a new surface; resize when the surface changes size.
  void initViewSize(float widthPixels, float heightPixels);
  void resizeView(float widthPixels, float heightPixels);
  CCSize getWinSize() const { return m_winSizePoints; }
  CCSize getWinSizeInPixels() const { return m_winSizePixels; }
  // Points per pixel divisor; the point size follows. Ignored unless above 0.
  void setContentScaleFactor(float factor);
  float getContentScaleFactor() const { return m_contentScaleFactor; }
  void setDeviceOrientation(int orientation) { m_orientation = orientation; }
  int getDeviceOrientation() const { return m_orientation; }
  void setIsViewReady(bool ready) { m_viewReady = ready; }
  bool getIsViewReady() const { return m_viewReady; }
  // The host's surface is going away. Nothing to let go of in the scene tree itself.
  void detachView() {}

  // Window points (origin top-left) to engine points (origin bottom-left) and back.
  CCPoint convertToGL(const CCPoint& uiPoint) const;
  CCPoint convertToUI(const CCPoint& glPoint) const;

  // --- frames ---
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return m_animating; }
  // While paused frames are still drawn, but time stands still for callbacks and actions. Pausing
  // keeps the interval and slows frames to 0.25 s; resuming restores it and the next frame's delta
  // is 0.
  void pause();
  void resume();
  bool isPaused() const { return m_paused; }
  // The host's frame step: the delta is measured on the clock (0 for the first frame and the first
  // after resume). Does nothing while animation is stopped.
  void mainLoop();
  // One frame with the given delta, whatever the clock says (tests step time this way).
  void tick(ccTime dt);
  // Replaces the system's monotonic clock; null restores it.
  void setClock(CCClockFn clock, void* user);
  ccTime getDeltaTime() const { return m_deltaTime; }
  unsigned int getFrameCount() const { return m_frameCount; }

  // --- scenes ---
  // Pushes the scene unless it is the running one; it becomes running (entered) at the start of
  // the next frame, and animation starts.
  void runWithScene(CCScene* scene);
  CCScene* getRunningScene() const { return m_pRunningScene; }

  // Drops every touch handler, ends the running scene (exit and clean-up), empties the scene
  // stack, stops animation and purges the bitmap-font cache, the sprite-frame cache, the action
  // manager, the scheduler and the texture cache.
  void purge();
  // The purge, then the key-value store, the dispatchers and the director itself go; the
  // autorelease pool last.
  static void shutdown();

 private:
  CCDirector() = default;
  ~CCDirector() override;
  void enterNextScene();
  void updateWinSize();
  double now() const;

  CCSize m_winSizePixels;
  CCSize m_winSizePoints;
  float m_contentScaleFactor = 1;
  int m_orientation = 0;
  bool m_viewReady = false;

  double m_animationInterval = 1.0 / 60;
  double m_pausedInterval = 1.0 / 60;
  bool m_animating = false;
  bool m_paused = false;
  CCClockFn m_clock = nullptr;
  void* m_clockUser = nullptr;
  double m_lastFrame = 0;
  bool m_haveLastFrame = false;
  ccTime m_deltaTime = 0;
  unsigned int m_frameCount = 0;

  std::vector<CCScene*> m_sceneStack;  // retained
  CCScene* m_pRunningScene = nullptr;  // retained
  CCScene* m_pNextScene = nullptr;     // on the stack
};

}  // namespace cocos2d
