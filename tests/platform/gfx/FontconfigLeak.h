// fontconfig loses a few hundred bytes while it parses its configuration files (inside the
// library, before any of our calls return). Include this in exactly one source of a test program
// that draws text, so that the leak checker names only our own leaks.
#pragma once

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
