// The application's table of title-bar buttons by view id. The toolkit only looks rows up.
#pragma once

#include <cstdint>

struct YViewBarButton {
  uint32_t commandId;  // 0: no button
  int kind;            // 0 plain, 1 back, 2 forward
};

struct YViewBarRow {
  int barStyle;
  YViewBarButton left;
  YViewBarButton right;
};

// Returns the row for the view id, or null when there is none.
using YViewBarLookupFn = const YViewBarRow* (*)(uint32_t viewId);
void SetViewBarLookup(YViewBarLookupFn fn);
const YViewBarRow* LookupViewBar(uint32_t viewId);
