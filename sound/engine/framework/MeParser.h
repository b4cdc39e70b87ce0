// The parser interface: a component made for a media type (through the registry's 'PRSR'
// interface) that is given the stream it reads through 'IPAR'. What it then reads is asked
// through an interface of its own (the wave parser's sample source, the DLS instrument reader).
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/io/MeStream.h"

constexpr uint32_t ME_IID_PARSER_KIND = me_fourcc("PRSR");  // the registry's interface
constexpr uint32_t ME_IID_PARSER = me_fourcc("IPAR");

struct MeParserOps {
  MeInterfaceOps base;
  int (*set_source)(MeInterface* self, MeStream* stream);  // holds the stream; 3 for null
};

inline const MeParserOps* me_parser_ops(MeInterface* i) { return reinterpret_cast<const MeParserOps*>(i->ops); }
inline int me_parser_set_source(MeInterface* parser, MeStream* stream) {
  return me_parser_ops(parser)->set_source(parser, stream);
}
