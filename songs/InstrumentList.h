// The instrument list "Program.ini" (a data file): one section per instrument family, in the
// order of the icons of "Program.png"; each key an instrument's name, its value the General MIDI
// program (128 and 129 for the percussion and mixed entries).
#pragma once

#include "base/ini/YIniList.h"
#include "base/core/YTypes.h"

// Once: reads the list. A missing file leaves it empty (no names).
int LoadInstrumentList();
// The name for a program on a channel, and the index of its family (out may be null): on the
// percussion channel 9 with program 0 the name of the family whose first entry is program 112;
// otherwise the first entry whose value is the program. Null when nothing matches.
const YWCHAR* GetInstrumentName(int channel, int program, int* familyIndex);
// The first family (walk on through `next`), or null.
YIniSectionW* GetInstrumentFamilies();
void FreeInstrumentList();
