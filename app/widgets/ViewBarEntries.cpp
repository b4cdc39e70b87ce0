#include "app/widgets/ViewBarEntries.h"

namespace {

struct ViewBarEntry {
  uint32_t viewId;  // 0 ends the table
  YViewBarRow row;
};

// The command ids are also the string ids of the buttons' texts ("Back").
constexpr int kBackKind = 1;
const ViewBarEntry kViewBars[] = {
    {3000, {5, {0, 0}, {0, 0}}},
    {3001, {3, {0, 0}, {0, 0}}},
    {3002, {0, {3003, kBackKind}, {0, 0}}},
    {3004, {0, {3005, kBackKind}, {0, 0}}},
    {3006, {0, {3007, kBackKind}, {0, 0}}},
    {0, {0, {0, 0}, {0, 0}}},
};

}  // namespace

const YViewBarRow* FindViewBarEntry(uint32_t viewId) {
  for (const ViewBarEntry* e = kViewBars; e->viewId != 0; ++e) {
    if (e->viewId == viewId) return &e->row;
  }
  return nullptr;
}
