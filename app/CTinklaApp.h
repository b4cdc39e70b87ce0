// The program's application object: loads the user data, the instrument list and the skin list,
// opens the main window and sockets, and makes the main view (3000) and the play view (3001).
#pragma once

#include "ui/app/CYApplication.h"

constexpr uint32_t kMainViewId = 3000;

class CTinklaApp : public CYApplication {
 public:
  CTinklaApp(YHINSTANCE instance, const YWCHAR* commandLine);
  ~CTinklaApp() override;

  int InitInstance() override;
  void ExitInstance() override;
  void OnScreenChange(int type) override;
  // The main view and the play view, registered on the view stack.
  void CreateViews() override;
};
