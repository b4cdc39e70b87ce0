// A rectangle in pixels: left and top inclusive, right and bottom exclusive.
#pragma once

struct YRect {
  int left;
  int top;
  int right;
  int bottom;
};
