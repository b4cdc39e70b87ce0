// The application's title-bar table: for each of its view ids the bar style and the title bar's
// buttons. Installed as the toolkit's view-bar lookup.
#pragma once

#include <cstdint>

#include "ui/views/ViewBarTable.h"

// The first row for the view id, or null when the id has no row.
const YViewBarRow* FindViewBarEntry(uint32_t viewId);
