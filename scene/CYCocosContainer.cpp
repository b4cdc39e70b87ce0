/*
 * Passes the container's surface, frame, animation and pointer callbacks on to the cocos2d
 * director. m_director is null until the first OnSurfaceReady, and until then touches, Back and
 * frames do nothing in the engine. Drawing, resizing, pausing and resuming also wait for the
 * director's view-ready flag, which OnSurfaceReady sets and OnSurfaceLost clears. OnDestroy and
 * the destructor both end in ShutdownEngine.
 */
#include "scene/CYCocosContainer.h"

#include "platform/scene2d/cocos2d.h"
#include "ui/DeviceMetrics.h"

using cocos2d::CCDirector;

YIMPLEMENT_CREATABLE(CYCocosContainer, CYGLContainer)

namespace {

constexpr int kMetricOrientation = 5;
constexpr int kMetricDensity = 8;  // 2 at 160 dpi, one step per 80 dpi

}  // namespace

CYCocosContainer* CreateCocosContainer() { return new CYCocosContainer; }

CYCocosContainer::CYCocosContainer() {
  for (int i = 0; i < YCOCOS_TOUCHES; ++i) m_touches[i] = new cocos2d::CCTouch(i, 0, 0);
}

CYCocosContainer::~CYCocosContainer() {
  for (cocos2d::CCTouch*& touch : m_touches) CC_SAFE_RELEASE_NULL(touch);
  ShutdownEngine();
}

// Engine objects let go of their GL names in this container's context.
void CYCocosContainer::MakeContextCurrent() const {
  // Without a GL record the current context stays as it is.
  if (const YGLRecord* record = GetGLRecord()) plat::GlMakeCurrent(&record->gl);
}

void CYCocosContainer::ShutdownEngine() {
  // The null director makes a second call do nothing, as when the destructor runs after OnDestroy.
  if (!m_director) return;
  MakeContextCurrent();
  CCDirector::shutdown();
  m_director = nullptr;
}

bool CYCocosContainer::ViewReady() const { return m_director && m_director->getIsViewReady(); }

int CYCocosContainer::OnCreate() { return CYGLContainer::OnCreate() ? 1 : 0; }

void CYCocosContainer::OnDestroy() {
  ShutdownEngine();
  CYGLContainer::OnDestroy();
}

void CYCocosContainer::OnTouch(int code, int x, int y, int pointer) {
  CYGLContainer::OnTouch(code, x, y, pointer);
  if (!m_director || pointer < 0 || pointer >= YCOCOS_TOUCHES || !m_touches[pointer]) return;
  // Device pixels become engine points: at scale 2 a touch at (200, 100) arrives as (100, 50).
  const float scale = m_director->getContentScaleFactor();
  cocos2d::CCTouch* touch = m_touches[pointer];
  touch->SetTouchInfo(pointer, static_cast<float>(x) / scale, static_cast<float>(y) / scale);
  // The set holds just this pointer, so two fingers reach the engine as two calls.
  cocos2d::CCSet touches;
  touches.addObject(touch);
  cocos2d::CCTouchDispatcher* dispatcher = cocos2d::CCTouchDispatcher::sharedDispatcher();
  if (!dispatcher) return;
  switch (code) {
    case YTOUCH_PRESS:
    case YTOUCH_DOUBLE_CLICK: dispatcher->touchesBegan(&touches, nullptr); break;
    case YTOUCH_MOVE: dispatcher->touchesMoved(&touches, nullptr); break;
    case YTOUCH_RELEASE: dispatcher->touchesEnded(&touches, nullptr); break;
    case YTOUCH_CANCEL: dispatcher->touchesCancelled(&touches, nullptr); break;
    default: break;
  }
}

int CYCocosContainer::OnBack() {
  if (!m_director) return 0;
  cocos2d::CCKeypadDispatcher* keypad = cocos2d::CCKeypadDispatcher::sharedDispatcher();
  return keypad && keypad->dispatchKeypadMSG(cocos2d::kTypeBackClicked) ? 1 : 0;
}

void CYCocosContainer::OnSurfaceReady() {
  CYGLContainer::OnSurfaceReady();
  if (!m_director) m_director = CCDirector::sharedDirector();
  if (!m_director) return;
  // At 240 dpi the metric is 3 and the scale 1.5.
  m_director->setContentScaleFactor(static_cast<float>(GetDeviceMetric(kMetricDensity)) / 2.0f);
  m_director->setDeviceOrientation(GetDeviceMetric(kMetricOrientation));
  YRect client{};
  GetClientRect(&client);
  m_director->initViewSize(static_cast<float>(client.right - client.left),
                           static_cast<float>(client.bottom - client.top));
  // Comes after scale, orientation and size, because the flag lets frames, resizes and resume
  // through.
  m_director->setIsViewReady(true);
  // The new context knows none of the old one's texture names.
  cocos2d::CCTexture2D::reloadAll();
}

void CYCocosContainer::OnSurfaceLost() {
  if (m_director) {
    // The flag falls before the view is detached, so ViewReady already keeps the engine idle while
    // its textures are invalidated.
    m_director->setIsViewReady(false);
    m_director->detachView();
    cocos2d::CCTexture2D::invalidateAll();
  }
  CYGLContainer::OnSurfaceLost();
}

void CYCocosContainer::OnSurfaceSize(int width, int height) {
  CYGLContainer::OnSurfaceSize(width, height);
  // A size that comes too early is not lost, as OnSurfaceReady reads the client rectangle itself.
  if (ViewReady()) m_director->resizeView(static_cast<float>(width), static_cast<float>(height));
}

void CYCocosContainer::StartRendering(int reason) {
  CYGLContainer::StartRendering(reason);
  if (ViewReady()) m_director->resume();
}

void CYCocosContainer::StopRendering(int reason) {
  // Mirrors StartRendering: the director pauses before the base stops and resumes after the base
  // has started.
  if (ViewReady()) m_director->pause();
  CYGLContainer::StopRendering(reason);
}

void CYCocosContainer::OnDrawFrame() {
  CYGLContainer::OnDrawFrame();
  if (ViewReady()) m_director->mainLoop();
}

void CYCocosContainer::PurgeEngineScenes() {
  if (!m_director) return;
  MakeContextCurrent();
  // Unlike ShutdownEngine this keeps m_director, so later callbacks still reach the engine.
  m_director->purge();
}
