/*
 * Turns each host call into one engine frame: mainLoop measures the delta and passes it to tick,
 * which enters a waiting scene, steps callbacks and actions, draws, and drains the autorelease
 * pool. runWithScene only queues a scene, so the running one is not torn down while its own
 * callback is still executing. The stack and m_pRunningScene each hold their own reference to a
 * scene, while m_pNextScene borrows the stack's.
 */
#include "platform/scene2d/CCDirector.h"

#include <time.h>

#include "platform/scene2d/CCActionManager.h"
#include "platform/scene2d/CCAutoreleasePool.h"
#include "platform/scene2d/CCBMFontConfiguration.h"
#include "platform/scene2d/CCKeypadDispatcher.h"
#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCScene.h"
#include "platform/scene2d/CCScheduler.h"
#include "platform/scene2d/CCSpriteFrameCache.h"
#include "platform/scene2d/CCTextureCache.h"
#include "platform/scene2d/CCTouchDispatcher.h"
#include "platform/scene2d/CCUserDefault.h"

namespace cocos2d {
namespace {
CCDirector* g_director = nullptr;
constexpr double kPausedInterval = 0.25;
}  // namespace

CCDirector* CCDirector::sharedDirector() {
  if (g_director == nullptr) g_director = new CCDirector();
  return g_director;
}

CCDirector::~CCDirector() = default;

void CCDirector::setViewSize(float widthPixels, float heightPixels) {
  m_winSizePixels = {widthPixels, heightPixels};
  updateWinSize();
}

void CCDirector::initViewSize(float widthPixels, float heightPixels) {
  setViewSize(widthPixels, heightPixels);
  CCRenderer::applyView(m_winSizePixels, m_winSizePoints);
}

void CCDirector::resizeView(float widthPixels, float heightPixels) {
  initViewSize(widthPixels, heightPixels);
}

void CCDirector::setContentScaleFactor(float factor) {
  // Written as a negation so that NaN is refused along with 0 and negatives; updateWinSize divides
  // by this value.
  if (!(factor > 0)) return;
  m_contentScaleFactor = factor;
  updateWinSize();
}

// Has to run after either input changes: 960x640 pixels at factor 2 give 480x320 points.
void CCDirector::updateWinSize() {
  m_winSizePoints = {m_winSizePixels.width / m_contentScaleFactor,
                     m_winSizePixels.height / m_contentScaleFactor};
}

// The flip is its own inverse, so convertToUI uses the same formula: with a height of 320, y = 20
// becomes 300, and 300 becomes 20 again.
CCPoint CCDirector::convertToGL(const CCPoint& p) const {
  return {p.x, m_winSizePoints.height - p.y};
}

CCPoint CCDirector::convertToUI(const CCPoint& p) const {
  return {p.x, m_winSizePoints.height - p.y};
}

void CCDirector::setAnimationInterval(double seconds) {
  if (seconds > 0) m_animationInterval = seconds;
}

void CCDirector::startAnimation() {
  m_animating = true;
  // Forgets the last reading, so the time spent stopped is not delivered as one huge first delta.
  m_haveLastFrame = false;
}

void CCDirector::stopAnimation() { m_animating = false; }

void CCDirector::pause() {
  // A second pause would save the slow 0.25 s as the interval to restore.
  if (m_paused) return;
  m_pausedInterval = m_animationInterval;
  m_animationInterval = kPausedInterval;
  m_paused = true;
}

void CCDirector::resume() {
  if (!m_paused) return;
  m_animationInterval = m_pausedInterval;
  // Paused frames still update m_lastFrame, so this drops the gap between the last of them and the
  // first resumed frame.
  m_haveLastFrame = false;
  m_deltaTime = 0;
  m_paused = false;
}

void CCDirector::setClock(CCClockFn clock, void* user) {
  m_clock = clock;
  m_clockUser = user;
  // Another clock may count from a different start, so its readings cannot be subtracted from the
  // old one's.
  m_haveLastFrame = false;
}

double CCDirector::now() const {
  if (m_clock != nullptr) return m_clock(m_clockUser);
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void CCDirector::mainLoop() {
  if (!m_animating) return;
  double t = now();
  double dt = m_haveLastFrame ? t - m_lastFrame : 0.0;
  m_lastFrame = t;
  m_haveLastFrame = true;
  tick(static_cast<ccTime>(dt > 0 ? dt : 0.0));
}

void CCDirector::tick(ccTime dt) {
  m_deltaTime = dt > 0 ? dt : 0;
  // Comes before the time step, so a new scene is entered, stepped and drawn within the same
  // frame, even while paused.
  if (m_pNextScene != nullptr) enterNextScene();
  if (!m_paused) {
    CCScheduler::sharedScheduler()->tick(m_deltaTime);
    CCActionManager::sharedManager()->update(m_deltaTime);
  }
  // Drawing needs the host's GL surface; without one the frame only runs time.
  if (m_viewReady) {
    CCRenderer::beginFrame(m_winSizePixels, m_winSizePoints);
    if (m_pRunningScene != nullptr) m_pRunningScene->visit();
    CCRenderer::endFrame();
  }
  ++m_frameCount;
  // Comes last, so objects autoreleased by callbacks or drawing stay alive until the frame is
  // done.
  CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::runWithScene(CCScene* scene) {
  if (scene == nullptr) return;
  // A queued scene counts as current, so asking twice for the same one before the next frame
  // pushes it once.
  CCScene* current = m_pNextScene != nullptr ? m_pNextScene : m_pRunningScene;
  if (scene != current) {
    scene->retain();
    m_sceneStack.push_back(scene);
    m_pNextScene = scene;
  }
  startAnimation();
}

void CCDirector::enterNextScene() {
  CCScene* next = m_pNextScene;
  // Cleared before the scene callbacks run, so a runWithScene made from onExit or onEnter stays
  // queued for the next frame.
  m_pNextScene = nullptr;
  if (m_pRunningScene != nullptr) {
    m_pRunningScene->onExit();
    m_pRunningScene->release();
  }
  // When the running scene is also the next one (A runs, B is queued, then A is asked for again),
  // the stack's reference keeps it alive across the release above.
  next->retain();
  m_pRunningScene = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void CCDirector::purge() {
  CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
  if (m_pRunningScene != nullptr) {
    CCScene* running = m_pRunningScene;
    // Cleared first, so getRunningScene gives null to code called during the teardown.
    m_pRunningScene = nullptr;
    running->onExit();
    running->cleanup();
    running->release();
  }
  // Not released here: the reference belongs to the stack, which is emptied below.
  m_pNextScene = nullptr;
  std::vector<CCScene*> stack;
  // Emptied into a local, so a cleanup that touches m_sceneStack cannot disturb the loop.
  stack.swap(m_sceneStack);
  for (CCScene* scene : stack) {
    scene->cleanup();
    scene->release();
  }
  stopAnimation();
  CCBMFontConfiguration::purgeCachedData();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCActionManager::purgeSharedManager();
  CCScheduler::purgeSharedScheduler();
  CCTextureCache::purgeSharedTextureCache();
}

void CCDirector::shutdown() {
  CCDirector* director = g_director;
  if (director != nullptr) director->purge();
  CCUserDefault::purgeSharedUserDefault();
  CCTouchDispatcher::purgeSharedDispatcher();
  CCKeypadDispatcher::purgeSharedDispatcher();
  // These two calls matter when no director was ever created and purge therefore did not run.
  CCActionManager::purgeSharedManager();
  CCScheduler::purgeSharedScheduler();
  if (director != nullptr) {
    g_director = nullptr;
    director->release();
  }
  CCPoolManager::purgePoolManager();
}

}  // namespace cocos2d
