#include "ui/views/ViewBarTable.h"

namespace {
YViewBarLookupFn g_lookup = nullptr;
}

void SetViewBarLookup(YViewBarLookupFn fn) { g_lookup = fn; }

const YViewBarRow* LookupViewBar(uint32_t viewId) { return g_lookup ? g_lookup(viewId) : nullptr; }
