// The chunk tags the engine's readers look for: the group chunks, the DLS collection and its
// instruments, and the wave chunks. One list, so that no reader spells a tag of its own.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"

// Group chunks: they carry a form type and children.
constexpr uint32_t ME_TAG_AIFF = me_fourcc("aiff");  // the outermost chunk of a file
constexpr uint32_t ME_TAG_LIST = me_fourcc("LIST");
constexpr uint32_t ME_TAG_FORM = me_fourcc("FORM");
constexpr uint32_t ME_TAG_CAT = me_fourcc("CAT ");

// DLS collection.
constexpr uint32_t ME_TAG_COLH = me_fourcc("colh");
constexpr uint32_t ME_TAG_LINS = me_fourcc("lins");
constexpr uint32_t ME_TAG_PTBL = me_fourcc("ptb1");
constexpr uint32_t ME_TAG_WVPL = me_fourcc("wvpl");
constexpr uint32_t ME_TAG_PGAL = me_fourcc("pgal");
constexpr uint32_t ME_TAG_CDL = me_fourcc("cdl ");

// DLS instrument.
constexpr uint32_t ME_TAG_INS = me_fourcc("ins ");
constexpr uint32_t ME_TAG_INSH = me_fourcc("insh");
constexpr uint32_t ME_TAG_LART = me_fourcc("lart");
constexpr uint32_t ME_TAG_LAR2 = me_fourcc("lar2");
constexpr uint32_t ME_TAG_LRGN = me_fourcc("lrgn");
constexpr uint32_t ME_TAG_RGN = me_fourcc("rgn ");
constexpr uint32_t ME_TAG_RGN2 = me_fourcc("rgn2");
constexpr uint32_t ME_TAG_RGNH = me_fourcc("rgnh");
constexpr uint32_t ME_TAG_WLNK = me_fourcc("wlnk");
constexpr uint32_t ME_TAG_ART1 = me_fourcc("art1");
constexpr uint32_t ME_TAG_ART2 = me_fourcc("art2");

// Waves (a wave file, or one entry of a collection's pool).
constexpr uint32_t ME_TAG_WAVE_FILE = me_fourcc("WAVE");
constexpr uint32_t ME_TAG_WAVE_ENTRY = me_fourcc("wave");
constexpr uint32_t ME_TAG_FMT = me_fourcc("fmt ");
constexpr uint32_t ME_TAG_FACT = me_fourcc("fact");
constexpr uint32_t ME_TAG_DATA = me_fourcc("data");
constexpr uint32_t ME_TAG_WSMP = me_fourcc("wsmp");
constexpr uint32_t ME_TAG_SMPL = me_fourcc("smpl");
constexpr uint32_t ME_TAG_INST = me_fourcc("inst");
constexpr uint32_t ME_TAG_CUE = me_fourcc("cue ");
constexpr uint32_t ME_TAG_ADTL = me_fourcc("adtl");
constexpr uint32_t ME_TAG_LABL = me_fourcc("labl");
constexpr uint32_t ME_TAG_NOTE = me_fourcc("note");
