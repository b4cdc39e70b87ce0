// How a selection screen hands its result to the main screen.
#pragma once

#include <cstdint>

// OnCommand (id, code, param) to the content of view 3000; nothing while no such view is
// registered.
void ReportToMainScreen(uint32_t id, int code, intptr_t param);
