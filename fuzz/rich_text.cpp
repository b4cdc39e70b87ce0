// Rich-text markup on a headless label: the bytes, as little-endian UTF-16 units, are read into
// the items and laid out and painted at widths 1, 60 and 480. A layout that never ends shows as
// a libFuzzer time-out (the CI runs pass -timeout).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/core/Library.h"
#include "base/core/Memory.h"
#include "base/files/AppPaths.h"
#include "base/threads/PostedCallback.h"
#include "base/xml/CYXmlParserW.h"
#include "platform/gfx/FontMatch.h"
#include "platform/window/TestPump.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/ImageCache.h"
#include "ui/richtext/CYRichLabel.h"
#include "ui/richtext/CYRichTextDelegator.h"
#include "ui/windows/WndModule.h"

void ShutdownGraphics();  // ui/graphics/Graphics.h, whose drawing types clash with the window layer's

// fontconfig loses a few hundred bytes inside the library while it reads its configuration;
// the leak checker should name only ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

struct Host {
  plat::VirtualClock clock{1000};
  plat::MessageQueue queue{&clock};
  plat::TestPump pump{queue, clock};
  plat::WindowSystem* system = nullptr;
  CYRichLabel* label = nullptr;
  int runs = 0;
};

Host* g_host = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_host = new Host;
  plat::SetUiQueue(&g_host->queue);
  g_host->system = plat::WindowSystem::Open({}, g_host->queue);
  if (!g_host->system || !plat::RegisterWindowClass("FuzzMain", MainProc, 0)) std::abort();
  InstallWindowModule();
  InstallImageModule();
  LibraryInit(nullptr);
  plat::WindowHandle main = plat::CreateMainWindow("FuzzMain", "fuzz", 480, 320);
  if (!main) std::abort();
  SetUiCallbackWindow(main);
  plat::SetCaptionFamily("DejaVu Sans Mono");
  SetDefaultDeviceMetrics();
  // Image names are looked up in an empty folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tinkla_fuzz_rich_text";
  std::filesystem::create_directories(folder / "AppRes");
  const std::u16string wide = folder.u16string();
  SetAppFolder(reinterpret_cast<const YWCHAR*>(wide.c_str()));
  g_host->label = new CYRichLabel;
  if (!g_host->label->Create(0, 1, nullptr, YWF_STATIC_CONTROL | YWS_VSCROLL)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t count = size / 2;
  if (count > 0x100000) return 0;
  auto* text = static_cast<YWCHAR*>(MemAlloc((count ? count : 1) * sizeof(YWCHAR)));
  if (!text) return 0;
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<YWCHAR>(data[2 * i] | data[2 * i + 1] << 8);
  CYRichLabel* label = g_host->label;
  label->SetRedraw(0);
  label->Clear();
  {
    CYRichTextDelegator reader(label);
    CYXmlParserW parser(&reader);
    parser.Parse(text, static_cast<int>(count));
  }
  MemFree(text);
  label->SetRedraw(1);
  for (int width : {1, 60, 480}) {
    const YRect r{0, 0, width, 320};
    label->Move(&r);
    label->Layout();
    label->HitTestLink(width / 2, 10);
    label->SetScrollPos(0, label->GetContentHeight() / 2);
    g_host->pump.RunUntilIdle();
  }
  label->Clear();
  // Every size a file names makes a cached font; start the cache afresh now and then.
  if (++g_host->runs % 64 == 0) ShutdownGraphics();
  return 0;
}
