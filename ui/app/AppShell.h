// The application's shell functions over wide text.
#pragma once

#include "base/core/YTypes.h"

// Opens an http, https or mailto link with the desktop's handler; 0 when refused or not started.
int ShellOpen(const YWCHAR* link);
// Opens "mailto:" with the percent-encoded address, subject and body (either may be null).
int OpenMailLink(const YWCHAR* address, const YWCHAR* subject, const YWCHAR* body);
