// The window fixture with the image cache and the drawable registry started by the library's
// start-up (the default drawables come from the built-in res/ files), and DejaVu Sans Mono as
// the caption face so that text sizes are simple multiples.
#pragma once

#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/images/ImageCache.h"

namespace wndtest {

class ControlTest : public WndTest {
 protected:
  ControlTest() {
    InstallImageModule();
    InstallDrawableModules();
  }
  void SetUp() override {
    RegisterBuiltInResources();
    WndTest::SetUp();
    plat::SetCaptionFamily("DejaVu Sans Mono");
  }
};

}  // namespace wndtest
