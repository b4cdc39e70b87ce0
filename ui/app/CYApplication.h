// The application object: one per program, made after the library's start-up. Run drives the
// UI thread's message loop between InitInstance and ExitInstance.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"

class CYApplication {
 public:
  CYApplication(YHINSTANCE instance, const YWCHAR* commandLine);
  virtual ~CYApplication();
  CYApplication(const CYApplication&) = delete;
  CYApplication& operator=(const CYApplication&) = delete;

  // InitInstance, the loop, ExitInstance. Returns the quit code, or 0 when InitInstance failed.
  int Run();
  // Destroys the main window and asks the loop to end with 0.
  int QuitApp();

  // Makes the main window; 0 when it cannot be made.
  virtual int InitInstance();
  virtual void ExitInstance() {}
  // Registers the application's views; the start-up view calls it before handing over.
  virtual void CreateViews() {}
  // Thread messages from 0x1000 up, and callbacks posted for the application.
  virtual intptr_t OnUserMessage(uintptr_t message, uintptr_t wparam, intptr_t lparam);
  // 1 colours or theme, 2 the main window was made, 3 size or orientation: the back buffer is
  // rebuilt for 2 and 3 and every view with a window hears of it.
  virtual void OnScreenChange(int type);

  YHINSTANCE GetInstance() const { return m_instance; }
  const YWCHAR* GetCommandLine() const { return m_commandLine; }

 private:
  YHINSTANCE m_instance;
  const YWCHAR* m_commandLine;
};

// The one application object (null before it is made and after it is gone).
CYApplication* GetApp();
