// Ready-made alerts: the library's facts, and a message with one "OK" button for the hooks of the
// scene engine and the play screen.
#pragma once

#include "base/core/YTypes.h"

// The library version, the screen size, its DPI and the status and title bar heights.
void ShowLibraryInfo();
// No listener: nobody hears the result.
void ShowOkAlert(const YWCHAR* message, const YWCHAR* title);
