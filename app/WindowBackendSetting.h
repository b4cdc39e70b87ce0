// Which window backend the program opens: TINKLA_WINDOW from the environment, read once at
// start ("x11", the default, or "headless" for tests that run the program without a display).
#pragma once

// The backend's name; the string lives as long as the program.
const char* ReadWindowBackendSetting();
