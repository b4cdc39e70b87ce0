/*
 * Checks how the engine finds things by code: the registry, which leads from an interface and a
 * class, or a type, to a factory, and the resource directory, which finds entries by kind and then
 * by id or index. The registry test creates Twin, a small counted object with two interfaces, and
 * a global counter tells when one is destroyed. That counter runs on through the test, so its
 * expected values depend on the order of the steps. The directory test adds entries, packs them
 * into variable-length form and looks them up again.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/sound/engine/EngineHolders.h"

namespace {

// A component with two interfaces, counting its destruction.
struct Twin {
  // Has to stay the first member: QueryTwin casts the owner back to a Twin, and DestroyTwin frees
  // the object's address as the whole block.
  MeObject object;
  MeInterface first;
  MeInterface second;
};
int gTwinsDestroyed = 0;
constexpr uint32_t kFirst = me_fourcc("ONE ");
constexpr uint32_t kSecond = me_fourcc("TWO ");

// Goes by the owner, so it works from either interface. A found interface carries a new reference
// that the caller must release; otherwise the result is null and the count is unchanged.
int QueryTwin(MeInterface* self, uint32_t iid, MeInterface** out) {
  auto* twin = reinterpret_cast<Twin*>(self->owner);
  MeInterface* found = iid == kFirst || iid == ME_IID_COMPONENT ? &twin->first
                       : iid == kSecond                         ? &twin->second
                                                                : nullptr;
  *out = found;
  if (!found) return ME_E_NO_INTERFACE;
  me_obj_addref(&twin->object);
  return ME_OK;
}
const MeInterfaceOps kTwinOps = {QueryTwin};
// The two interfaces lie inside the block, so they go with it.
void DestroyTwin(MeObject* o) {
  ++gTwinsDestroyed;
  me_free(o);
}
const MeObjectOps kTwinObjectOps = {DestroyTwin};
// Both interfaces name the same owner, so a reference taken through one keeps the other alive as
// well.
MeInterface* MakeTwin(MeEngine*) {
  auto* t = static_cast<Twin*>(me_alloc(sizeof(Twin), 1));
  me_obj_init(&t->object, &kTwinObjectOps);
  t->first = MeInterface{&kTwinOps, &t->object};
  t->second = MeInterface{&kTwinOps, &t->object};
  return &t->first;
}
// A factory that produces nothing, which me_registry_create reports as ME_E_NO_MEMORY.
MeInterface* MakeNothing(MeEngine*) { return nullptr; }

}  // namespace

TEST(EngineFourcc, CodesAndValidity) {
  // The first character goes into the highest byte: R is 0x52, S 0x53, F 0x46 and L 0x4C.
  EXPECT_EQ(me_fourcc("RSFL"), 0x5253464Cu);
  EXPECT_TRUE(me_fourcc_is_valid(me_fourcc("DLS ")));
  // 0x20 and 0x7E are the lowest and highest bytes allowed; the next two codes each have one byte
  // just outside.
  EXPECT_TRUE(me_fourcc_is_valid(0x20207E7E));
  EXPECT_FALSE(me_fourcc_is_valid(0x1F414141));
  EXPECT_FALSE(me_fourcc_is_valid(0x4141417F));
  EXPECT_FALSE(me_fourcc_is_valid(0));
}

TEST(EngineRegistry, FactoriesTypesAndCreation) {
  int status = -1;
  engine_test::Registry r(me_registry_new(nullptr, &status));
  ASSERT_NE(r, nullptr);
  const uint32_t iid = me_fourcc("TEST"), a = me_fourcc("CLSA"), b = me_fourcc("CLSB");
  EXPECT_EQ(me_registry_add_factory(r, iid, a, MakeTwin), 0);
  // Interface and class together form the key: the same pair is refused, another class under the
  // same interface is not.
  EXPECT_EQ(me_registry_add_factory(r, iid, a, MakeTwin), ME_E_DUPLICATE_FACTORY);
  EXPECT_EQ(me_registry_add_factory(r, iid, b, MakeNothing), 0);

  uint32_t cls = 0;
  // With no type mapped yet the error differs from the one for an unknown type once a mapping
  // exists.
  EXPECT_EQ(me_registry_lookup(r, &cls, iid, me_fourcc("TYPE")), ME_E_NO_TYPE_MAP);
  EXPECT_EQ(me_registry_map_type(r, me_fourcc("TYPE"), iid, b), 0);
  EXPECT_EQ(me_registry_map_type(r, me_fourcc("TYPE"), iid, a), 0);  // the later one wins
  EXPECT_EQ(me_registry_lookup(r, &cls, iid, me_fourcc("TYPE")), 0);
  EXPECT_EQ(cls, a);
  EXPECT_EQ(me_registry_lookup(r, &cls, iid, me_fourcc("NONE")), ME_E_NO_INTERFACE);

  engine_test::Interface made;
  EXPECT_EQ(me_registry_create(r, iid, me_fourcc("CLSZ"), made.place(), 0), ME_E_NO_FACTORY);
  EXPECT_EQ(me_registry_create(r, iid, b, made.place(), 0), ME_E_NO_MEMORY);
  ASSERT_EQ(me_registry_create(r, iid, a, made.place(), 0), 0);
  EXPECT_EQ(made->owner->refs, 1);
  engine_test::Interface second;
  // Another interface, but the count belongs to the shared owner: 1 + 1 = 2, and both holders must
  // let go before the Twin is destroyed.
  ASSERT_EQ(me_interface_query(made, kSecond, second.place()), 0);
  EXPECT_EQ(made->owner->refs, 2);
  second.reset();
  made.reset();
  EXPECT_EQ(gTwinsDestroyed, 1);

  // A wanted interface: answered, or the new object is destroyed.
  ASSERT_EQ(me_registry_create(r, iid, a, made.place(), kSecond), 0);
  // The query for the wanted interface added a reference and the registry dropped the factory's
  // own, so the caller holds the only one.
  EXPECT_EQ(made->owner->refs, 1);
  made.reset();
  EXPECT_EQ(me_registry_create(r, iid, a, made.place(), me_fourcc("NOPE")), ME_E_NO_INTERFACE);
  EXPECT_EQ(made, nullptr);
  // One from before, one for the reset, and one for the new object that lacked the wanted
  // interface.
  EXPECT_EQ(gTwinsDestroyed, 3);

  // The type leads to class a, so MakeTwin runs; under the earlier mapping to b nothing would have
  // been made.
  EXPECT_EQ(me_registry_create_for_type(r, made.place(), iid, me_fourcc("TYPE"), 0), 0);
  made.reset();
  EXPECT_EQ(me_registry_create_for_type(r, made.place(), me_fourcc("NOIF"), me_fourcc("TYPE"), 0), ME_E_NO_INTERFACE);
  EXPECT_EQ(me_registry_create_for_type(r, made.place(), iid, me_fourcc("NONE"), 0), ME_E_NO_INTERFACE);
}

TEST(EngineResDir, VariableLengthEntries) {
  // Each byte carries seven bits, so the length grows at 2^7, 2^14, 2^21 and 2^28. The values
  // stand on both sides of each limit.
  const struct {
    uint32_t value;
    int bytes;
  } sizes[] = {{0, 1},        {127, 1},      {128, 2},       {0x3FFF, 2},     {0x4000, 3},
               {0x1FFFFF, 3}, {0x200000, 4}, {0xFFFFFFF, 4}, {0x10000000, 5}, {0xFFFFFFFF, 5}};
  for (const auto& s : sizes) {
    EXPECT_EQ(me_varnum_size(s.value), s.bytes) << s.value;
    uint8_t buf[5];
    EXPECT_EQ(me_varnum_write(buf, s.value) - buf, s.bytes);
    // A set top bit means that more bytes follow, so the last byte must have it clear.
    EXPECT_EQ(buf[s.bytes - 1] & 0x80, 0);
  }
  uint8_t buf[5];
  me_varnum_write(buf, 0x4000);
  // 0x4000 is 1 << 14, so its groups of seven bits are 1, 0, 0. The length is given because the
  // zero byte would otherwise end the literal.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), std::string("\x81\x80\x00", 3));

  engine_test::ResDir dir(me_resdir_new());
  for (int32_t i = 0; i < 300; ++i) {
    // The offsets reach 299 x 0x123457 = 356721053, which is above 2^28, so the entries need from
    // one to five bytes for them.
    ASSERT_EQ(me_resdir_add(dir, 8, 1000 + i, uint32_t(i) * 1000u, uint32_t(i) * 0x123457u), 0);
  }
  // The extremes: a negative id, which has to keep its sign, and the largest size and offset.
  ASSERT_EQ(me_resdir_add(dir, 16, -5, 0xFFFFFFFF, 0xFFFFFFFF), 0);
  MeResDirInfo before;
  // Read before packing, to be compared with the same entry afterwards.
  ASSERT_EQ(me_resdir_find_index(dir, &before, 8, 299), 0);
  ASSERT_EQ(me_resdir_pack(dir), 0);
  EXPECT_EQ(me_resdir_count(dir, 8), 300);
  EXPECT_EQ(me_resdir_count(dir, 0x800008), 300);  // kinds compare without each byte's top bit
  EXPECT_EQ(me_resdir_count(dir, 4), 0);
  MeResDirInfo info;
  ASSERT_EQ(me_resdir_find_id(dir, &info, 8, 1200), 0);
  EXPECT_EQ(info.index, 200);
  EXPECT_EQ(info.size, 200000u);
  EXPECT_EQ(info.offset, 200u * 0x123457u);
  ASSERT_EQ(me_resdir_find_index(dir, &info, 8, 299), 0);
  EXPECT_EQ(info.id, before.id);
  EXPECT_EQ(info.offset, before.offset);
  // The index counts within a kind: this entry was added after 300 others but is number 0 of kind
  // 16.
  ASSERT_EQ(me_resdir_find_index(dir, &info, 16, 0), 0);
  EXPECT_EQ(info.id, -5);
  EXPECT_EQ(info.size, 0xFFFFFFFFu);
  EXPECT_EQ(me_resdir_find_id(dir, &info, 8, 999), ME_E_NOT_FOUND);
  EXPECT_EQ(me_resdir_find_index(dir, &info, 8, 300), ME_E_NOT_FOUND);
  // Entries added after packing are found too, after the packed ones.
  ASSERT_EQ(me_resdir_add(dir, 8, 7, 1, 2), 0);
  ASSERT_EQ(me_resdir_find_index(dir, &info, 8, 300), 0);
  EXPECT_EQ(info.id, 7);
  // Packing again joins the late entry to those already packed: 300 + 1 = 301.
  ASSERT_EQ(me_resdir_pack(dir), 0);
  EXPECT_EQ(me_resdir_count(dir, 8), 301);
}
