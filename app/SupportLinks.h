// Where the program's users find help: the support mail address and the program's web page, both
// settings of ours, and the links of the help page that name their domains.
#pragma once

#include "base/core/YTypes.h"

// The settings (UTF-8).
const char* GetSupportAddress();
const char* GetWebPage();
// The mail domain of the support address (after its '@') and the host of the web page.
const char* SupportAddressDomain();
const char* WebPageDomain();

// True when the text (length units, or up to the terminator when negative) holds the domain,
// ASCII letters compared without case. False for an empty domain.
bool TextNamesDomain(const YWCHAR* text, int length, const char* domain);

// Open the mail program on a "mailto:" link to the support address, and the web page in the
// browser; both go through the desktop's handler. False when it could not be started.
bool OpenSupportMail();
bool OpenWebPage();
