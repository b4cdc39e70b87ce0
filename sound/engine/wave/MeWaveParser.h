// The wave parser component ('PRSR' class 'WAVP', media type 'aiff'): reads the description of
// one wave from a source stream, for the wave cache that loads the wave's samples.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeParser.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/wave/MeWaveFormat.h"

struct MeEngine;
struct MeRegistry;
struct MeResTree;

constexpr uint32_t ME_IID_SAMPLE_SOURCE = me_fourcc("SPsr");

// The reader twice: the walk that stops after the data chunk, and the whole walk.
struct MeSampleSourceOps {
  MeInterfaceOps base;
  int (*read_headers)(MeInterface* self, MeWaveFormat* format);
  int (*read)(MeInterface* self, MeWaveFormat* format);
};

inline const MeSampleSourceOps* me_sample_source_ops(MeInterface* i) {
  return reinterpret_cast<const MeSampleSourceOps*>(i->ops);
}

MeInterface* me_wave_parser_new(MeEngine* engine);
int me_register_wave_parser(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
