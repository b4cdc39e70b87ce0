// A moving effect attached to one window: stepped every 10 ms by posted callbacks on the UI thread,
// with a progress in per mille from the tick count, for 200 ms. A window runs at most one at a
// time (CYWindow::StartAnimation replaces a running one, finishing it first).
//
// Steps: the first calls the window's OnAnimationStart and OnBegin; each later one OnFrame
// (progress) until the duration has passed (the last gets 1000); the step after that OnFinish and
// the window's OnAnimationEnd. Stop finishes at once; the step already posted then ends the chain.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"

class CYWindow;

class CYAnimate : public CYObject {
  YDECLARE_CLASS(CYAnimate)

 public:
  static constexpr uint32_t kDefaultDuration = 200;
  static constexpr uint32_t kStepMs = 10;

  CYAnimate() = default;
  explicit CYAnimate(CYWindow* window) : m_window(window) {}
  ~CYAnimate() override = default;

  virtual void OnBegin() {}
  virtual void OnFrame(int perMille) { (void)perMille; }
  virtual void OnFinish() {}

  // Starts stepping (a reference held by the step chain); 0 when the first step cannot be posted.
  int Start();
  // Finishes now: OnFinish, then the window's OnAnimationEnd. Nothing when not running.
  void Stop();
  // Marks a running animation finished without calling anything (a replacement has run OnFinish).
  void ClearRunning() { m_running = false; }

  bool IsRunning() const { return m_running; }
  CYWindow* GetWindow() const { return m_window; }
  void SetWindow(CYWindow* window) { m_window = window; }
  uint32_t GetDuration() const { return m_duration; }
  uint64_t GetStartTick() const { return m_startTick; }
  uint64_t GetLastTick() const { return m_lastTick; }

 protected:
  // v = start + p x (end - start) / 1000, in integers.
  static int Interpolate(int start, int end, int perMille) {
    return start + static_cast<int>(static_cast<int64_t>(perMille) * (end - start) / 1000);
  }

 private:
  static void Step(void* target, uintptr_t generation, uintptr_t);
  void EndChain();

  CYWindow* m_window = nullptr;
  uint32_t m_duration = kDefaultDuration;
  uint64_t m_startTick = 0;
  uint64_t m_lastTick = 0;
  // Tick 0 is a time like any other, so whether the animation runs and whether its first step came
  // are flags of their own.
  bool m_running = false;
  bool m_begun = false;
  // A restart before the old chain's pending step ran must not leave two chains stepping.
  uintptr_t m_generation = 0;
};
