// The easing curves of the dialog frame animation, in single precision: a progress in per mille
// goes in, the eased progress in per mille comes out (the elastic kinds overshoot both ends).
#pragma once

enum YDialogEasing {
  YDE_LINEAR = 0,
  YDE_CUBIC_IN = 0x100,
  YDE_CUBIC_OUT = 0x200,  // cube root
  YDE_CUBIC_IN_OUT = 0x300,
  YDE_ELASTIC_IN = 0x400,
  YDE_ELASTIC_OUT = 0x500,
  YDE_ELASTIC_IN_OUT = 0x600,
};

// 0 and 1000 and anything outside them pass unchanged, as does an unknown kind.
int EaseDialogProgress(int kind, int perMille);
