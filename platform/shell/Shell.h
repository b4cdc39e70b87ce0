// Opening links with the desktop's default handler: xdg-open started directly with the link as
// its one argument (never through a shell). Only http, https and mailto links are opened.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// True for a link with the scheme http, https or mailto (any case) and no control characters.
bool IsOpenableLink(const char* linkUtf8);
// Starts xdg-open (found on PATH) for the link. False when the link is refused or the program
// cannot be started. Without `exitStatus` the program is reaped in the background; with it the
// call waits and stores the exit status.
bool ShellOpen(const char* linkUtf8, int* exitStatus = nullptr);
// "mailto:" + address, "?subject=" + subject when given, "&body=" (or "?body=") + body when
// given, each part percent-encoded (RFC 3986 unreserved characters stay; "@" stays in the
// address).
std::string MakeMailLink(const char* addressUtf8, const char* subjectUtf8, const char* bodyUtf8);

}  // namespace plat
