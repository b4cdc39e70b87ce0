// Components: engine objects whose interfaces are named by four-character codes. An object is the
// engine object header followed by one or more interface records {operations, owner}; slot 0 of
// every interface table is query_interface. References taken through an interface count on its
// owner.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeObject.h"

// 'RSFL' is 0x5253464C: the first character is the most significant byte.
constexpr uint32_t me_fourcc(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
         uint32_t(uint8_t(code[3]));
}
// Every byte printable (0x20 to 0x7E).
int me_fourcc_is_valid(uint32_t code);

constexpr uint32_t ME_IID_COMPONENT = me_fourcc("icmp");  // every component answers it

struct MeInterface;

struct MeInterfaceOps {
  // 0 with a reference added to the owner and the matching interface in *out; 35 otherwise.
  int (*query_interface)(MeInterface* self, uint32_t iid, MeInterface** out);
};

struct MeInterface {
  const MeInterfaceOps* ops;
  MeObject* owner;
};

int me_interface_query(MeInterface* self, uint32_t iid, MeInterface** out);
void me_interface_addref(MeInterface* self);
void me_interface_release(MeInterface* self);
// For components with one interface: answers `iid` and 'icmp' with `self`.
int me_interface_answer(MeInterface* self, uint32_t iid, uint32_t ownIid, MeInterface** out);
