/*
 * Checks the engine's small helpers group by group: string hashing, identity records, bounded and
 * owned text, the lists, and reference-counted objects. The hash is compared both with fixed
 * numbers and with a separate 64-bit recomputation, and the identity test leans on the same fixed
 * numbers (97 for "a", 1042721936 for "abc"). The tests are independent of one another, but the
 * object test reads gDestroyed as an absolute count, so another test that destroyed an object
 * through kCountOps could upset it.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/engine/util/MeIdentity.h"
#include "sound/engine/util/MeList.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeObject.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/util/MeText.h"

namespace {

// The hash computed in 64-bit arithmetic with each wrap made explicit.
int32_t ReferenceHash(const std::string& text) {
  // Both values start fixed, so "a" gives 0 * 31415 + 97 = 97. After that character the multiplier
  // is 31415 * 27183 = 853953945, still below 2^31.
  int64_t h = 0, b = 31415;
  // Going through uint32_t keeps the low 32 bits and reads them back as signed. The arithmetic
  // itself stays in 64 bits, where it cannot overflow, since signed overflow would be undefined.
  auto wrap = [](int64_t v) { return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v))); };
  for (char ch : text) {
    // Bytes above 0x7F count as negative on every platform, whatever the sign of plain char: 0xFF
    // adds -1, not 255.
    int64_t c = static_cast<signed char>(ch);
    h = wrap(wrap(h * b) + c) % 2147483647;
    // This modulus is one less than the one used for h; using the same one for both would change
    // the hashes of longer strings.
    b = wrap(b * 27183) % 2147483646;
  }
  // A remainder keeps the sign of the wrapped value and lies within 2147483646 of zero, so one
  // addition is enough to make it non-negative.
  if (h < 0) h += 2147483647;
  return static_cast<int32_t>(h);
}

}  // namespace

TEST(EngineHash, KnownValuesAndWrapAround) {
  EXPECT_EQ(me_hash_string(""), 0);
  EXPECT_EQ(me_hash_string(nullptr), 0);
  EXPECT_EQ(me_hash_string("a"), 97);
  EXPECT_EQ(me_hash_string("abc"), 1042721936);
  // These strings are long enough to wrap many times, and one holds bytes with the top bit set, so
  // sign extension is covered too.
  for (const char* text : {"file:///usr/share/sounds/bank.dls", "mem://0x7f12a4c0", "\xff\xfe\x80 high bytes",
                           "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}) {
    int32_t h = me_hash_string(text);
    EXPECT_GE(h, 0) << text;
    EXPECT_EQ(h, ReferenceHash(text)) << text;
  }
}

TEST(EngineIdentity, RecordOperations) {
  MeIdentity a, b;
  me_identity_init(&a, -1, "abc", 5, 6);
  EXPECT_EQ(a.id, -1);
  EXPECT_EQ(a.hash, 1042721936);
  EXPECT_EQ(a.third, 5u);
  EXPECT_EQ(a.fourth, 6u);
  me_identity_copy(&b, &a);
  EXPECT_TRUE(me_identity_equal(&a, &b));
  // Copying a record onto itself must be harmless. Setting the text afterwards replaces the hash
  // and also clears the fourth field, which was 6.
  me_identity_copy(&a, &a);
  me_identity_set_text(&b, "a");
  EXPECT_EQ(b.hash, 97);
  EXPECT_EQ(b.fourth, 0u);
  EXPECT_FALSE(me_identity_equal(&a, &b));
  me_identity_clear(&b);
  // The OR is zero only if both fields are zero.
  EXPECT_EQ(b.id | b.hash, 0);
}

TEST(EngineText, HelpersAreBounded) {
  char buf[8];
  // Eight bytes hold seven characters and the terminator, so "0123456789" is cut after the 6.
  EXPECT_STREQ(me_str_copy(buf, sizeof(buf), "0123456789"), "0123456");
  me_str_copy(buf, sizeof(buf), "ab");
  EXPECT_STREQ(me_str_cat(buf, sizeof(buf), "cdefghij"), "abcdefg");
  // The buffer is already full, so appending leaves it as it was instead of moving the terminator.
  EXPECT_STREQ(me_str_cat(buf, sizeof(buf), "x"), "abcdefg");
  EXPECT_EQ(me_str_length(nullptr), 0u);
  EXPECT_EQ(me_str_length("four"), 4u);

  const char* text = "sound bank";
  EXPECT_EQ(me_str_find(text, "bank"), text + 6);
  EXPECT_EQ(me_str_find(text, ""), text);
  EXPECT_EQ(me_str_find(text, "banks"), nullptr);
  // An empty needle matches at the start of a text that has characters, but gives null when the
  // text is empty as well.
  EXPECT_EQ(me_str_find("", ""), nullptr);

  // The value is a magnitude and the flag only puts a minus sign in front: 255 with the flag set
  // in radix 2 gives "-11111111".
  struct {
    uint32_t value;
    int negative;
    int radix;
    const char* text;
  } numbers[] = {{0, 0, 10, "0"},         {255, 0, 16, "ff"}, {255, 1, 2, "-11111111"}, {0xFFFFFFFF, 0, 36, "1z141z3"},
                 {12345, 0, 10, "12345"}, {35, 0, 36, "z"}};
  for (const auto& n : numbers) {
    char out[40];
    char* end = me_str_from_uint(n.value, n.negative, n.radix, out, sizeof(out));
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(out, n.text);
    // The returned pointer is the position of the terminator, so a caller can go on writing from
    // there.
    EXPECT_EQ(end, out + strlen(n.text));
  }
  char out[40];
  // The valid radixes run from 2 to 36; 1, 37 and 0 are refused with null.
  EXPECT_EQ(me_str_from_uint(5, 0, 1, out, sizeof(out)), nullptr);
  EXPECT_EQ(me_str_from_uint(5, 0, 37, out, sizeof(out)), nullptr);
  EXPECT_EQ(me_str_from_uint(5, 0, 0, out, sizeof(out)), nullptr);
  EXPECT_EQ(me_str_from_uint(12345, 0, 10, out, 5), nullptr);  // no room for the terminator
  // Five digits and the terminator need exactly six bytes.
  EXPECT_NE(me_str_from_uint(12345, 0, 10, out, 6), nullptr);
  EXPECT_NE(me_str_from_pointer(reinterpret_cast<void*>(uintptr_t{0xAB00}), out, sizeof(out)), nullptr);
  EXPECT_STREQ(out, "ab00");
}

TEST(EngineText, OwnedTextGrows) {
  // Each append returns the pointer to use from then on, so s is reassigned every time and only
  // the last value is freed.
  char* s = me_str_dup("mem");
  s = me_str_append(s, "://");
  s = me_str_append_char(s, 'x');
  EXPECT_STREQ(s, "mem://x");
  me_free(s);
  EXPECT_EQ(me_str_dup(nullptr), nullptr);
  char* t = me_str_append(nullptr, "tail");
  EXPECT_STREQ(t, "tail");
  me_free(t);
}

TEST(EngineList, PositionalInsertKeepsTheTail) {
  // The list stores the pointers it is given. The items live on the test's stack, so freeing the
  // list must not free them.
  MeList* list = me_list_new();
  int items[6] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(me_list_insert(list, &items[1], 3), 0);  // empty list: head
  EXPECT_EQ(me_list_append(list, &items[2]), 0);
  EXPECT_EQ(me_list_insert(list, &items[5], 5), 0);  // past the end: tail
  EXPECT_EQ(list->tail->item, &items[5]);
  EXPECT_EQ(me_list_insert(list, &items[0], 0), 0);
  // The list is 0, 1, 2, 5 at this point, so index 3 is the node of item 5 and the new node goes
  // in front of it.
  EXPECT_EQ(me_list_insert(list, &items[3], 3), 0);  // before the node at index 3
  const int* order[] = {&items[0], &items[1], &items[2], &items[3], &items[5]};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(me_list_at(list, i), order[i]) << i;
  EXPECT_EQ(me_list_at(list, 5), nullptr);
  EXPECT_EQ(me_list_at(list, -1), nullptr);
  // Removing the last node has to move the tail pointer back; otherwise the append below would
  // link to a node that is gone.
  EXPECT_EQ(me_list_remove(list, &items[5]), 0);
  EXPECT_EQ(list->tail->item, &items[3]);
  EXPECT_EQ(me_list_append(list, &items[4]), 0);
  EXPECT_EQ(me_list_at(list, 4), &items[4]);
  EXPECT_EQ(me_list_remove(list, &items[5]), ME_E_NOT_FOUND);
  EXPECT_EQ(me_list_count(list), 5);
  me_list_free(list);
}

TEST(EngineList, KeyedAndStack) {
  MeKeyedList* keyed = me_keyed_new();
  int a = 1, b = 2, c = 3;
  me_keyed_push(keyed, &a, 7);
  me_keyed_push(keyed, &c, 9);
  me_keyed_push(keyed, &b, 7);
  EXPECT_EQ(me_keyed_find(keyed, 7), &b);  // the newest of the key
  // Removal takes one entry, the newest of the key, so the older entry with key 7 becomes visible
  // again.
  EXPECT_EQ(me_keyed_remove(keyed, 7), 0);
  EXPECT_EQ(me_keyed_find(keyed, 7), &a);
  EXPECT_EQ(me_keyed_remove(keyed, 8), ME_E_NOT_FOUND);
  EXPECT_EQ(me_keyed_find(keyed, 8), nullptr);
  me_keyed_free(keyed);

  MeStack* stack = me_stack_new();
  me_stack_push(stack, &a);
  me_stack_push(stack, &b);
  EXPECT_EQ(stack->head->item, &b);
  // Removal goes by item and also reaches entries below the top: b was pushed last and stays.
  EXPECT_EQ(me_stack_remove(stack, &a), 0);
  EXPECT_EQ(me_stack_remove(stack, &a), ME_E_NOT_FOUND);
  me_stack_free(stack);
}

namespace {
// It is never reset, so the expected counts hold for a single run of the object test in a process.
int gDestroyed = 0;
void CountDestroy(MeObject*) { ++gDestroyed; }
const MeObjectOps kCountOps = {CountDestroy};
}  // namespace

TEST(EngineObject, LastReleaseDestroys) {
  MeObject o;
  me_obj_init(&o, &kCountOps);
  // Initialising takes no reference: the count starts at 0, and the two addrefs below are matched
  // by two releases, the second of which destroys.
  EXPECT_EQ(o.refs, 0);
  me_obj_addref(&o);
  me_obj_addref(&o);
  me_obj_release(&o);
  EXPECT_EQ(gDestroyed, 0);
  me_obj_release(&o);
  EXPECT_EQ(gDestroyed, 1);
  // Releasing null does nothing.
  me_obj_release(nullptr);
}
