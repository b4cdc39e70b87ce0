// The play screen's error messages: an alert with a message, a title and one button "OK". The
// pop-up dialogs set the hook; until then an alert is written to standard error only.
#pragma once

#include "base/core/YTypes.h"

using YAppAlertFn = void (*)(const YWCHAR* message, const YWCHAR* title);
void SetAppAlertHook(YAppAlertFn hook);
void ShowAppAlert(const YWCHAR* message, const YWCHAR* title);
