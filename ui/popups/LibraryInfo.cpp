/*
 * Builds a text of library and device facts piece by piece in a fixed stack buffer and shows it,
 * or a caller's message, in an alert with a single button.
 */
#include "ui/popups/LibraryInfo.h"

#include <cstdarg>

#include "base/core/Library.h"
#include "base/text/StrFormat.h"
#include "ui/DeviceMetrics.h"
#include "ui/popups/CYAlertDialog.h"

namespace {

constexpr int kInfoLength = 512;

int Append(YWCHAR* out, int used, const YWCHAR* format, ...) {
  if (used >= kInfoLength - 1) return used;
  va_list args;
  va_start(args, format);
  // The limit keeps one unit back for the zero written below: with 500 used, 11 more may follow,
  // and the zero lands at index 511 at the latest.
  const int n = StrFormatExW(out + used, kInfoLength - 1 - used, format, args);
  va_end(args);
  used += n;
  out[used] = 0;
  return used;
}

}  // namespace

void ShowLibraryInfo() {
  YWCHAR text[kInfoLength] = {};
  int used = Append(text, 0, u"Yorvel Version: %s\n\n", GetLibraryVersion());
  used = Append(text, used, u"Screen Size in Pixel: %d, %d\n\n", GetDeviceMetric(1),
                GetDeviceMetric(2));
  used =
      Append(text, used, u"Log Pixel in DPI: %d, %d\n\n", GetDeviceMetric(3), GetDeviceMetric(4));
  Append(text, used, u"Status & Title Bar: %d, %d\n\n", GetDeviceMetric(6), GetDeviceMetric(7));
  ShowAlertBox(text, u"Std Alert Info", u"OK", nullptr, nullptr, 0, nullptr);
}

void ShowOkAlert(const YWCHAR* message, const YWCHAR* title) {
  ShowAlertBox(message, title, u"OK", nullptr, nullptr, 0, nullptr);
}
