/*
 * Converts wide strings to UTF-8 and hands the resulting links to the platform's shell, whose
 * answer becomes 1 or 0.
 */
#include "ui/app/AppShell.h"

#include <string>

#include "base/text/TextConvert.h"
#include "platform/shell/Shell.h"

namespace {

std::string ToUtf8(const YWCHAR* text) {
  if (!text) return std::string();
  const int n = WideToUtf8(text, -1, nullptr, 0);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideToUtf8(text, -1, out.data(), n);
  // Cuts at the first zero byte, which drops the terminator written by the conversion.
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

}  // namespace

int ShellOpen(const YWCHAR* link) { return plat::ShellOpen(ToUtf8(link).c_str()) ? 1 : 0; }

int OpenMailLink(const YWCHAR* address, const YWCHAR* subject, const YWCHAR* body) {
  const std::string s = ToUtf8(subject), b = ToUtf8(body);
  // A null subject or body stays null here, distinct from an empty one.
  const std::string link = plat::MakeMailLink(
      ToUtf8(address).c_str(), subject ? s.c_str() : nullptr, body ? b.c_str() : nullptr);
  return plat::ShellOpen(link.c_str()) ? 1 : 0;
}
