#include "base/containers/CYMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int CompareInt(const int* a, const int* b) { return *a - *b; }

using Pairs = std::vector<std::pair<int, int>>;

void RecordPair(int* key, int* value, void* user) { static_cast<Pairs*>(user)->push_back({*key, *value}); }

TEST(CYMapTTest, SetAtAppendsAndLookupFindsTheOldestEntry) {
  CYMapT<int, int> map(&CompareInt, 4);
  *map.SetAt(7, 100) += 1;  // the slot is the stored value
  map.SetAt(7, 200);
  map.SetAt(3, 300);
  EXPECT_EQ(3, map.GetCount());
  ASSERT_NE(nullptr, map.Lookup(7));
  EXPECT_EQ(101, *map.Lookup(7));
  int three = 3;
  EXPECT_EQ(300, *map.LookupSlot(&three));
  EXPECT_EQ(nullptr, map.Lookup(8));
  int nine = 9;
  int* slot = map.AddKey(&nine);
  EXPECT_EQ(0, *slot);
  EXPECT_EQ(slot, map.Lookup(9));
}

TEST(CYMapTTest, RemovalsPassKeyAndValue) {
  CYMapT<int, int> map(&CompareInt, 4);
  for (int i = 1; i <= 4; ++i) map.SetAt(i, i * 10);
  Pairs seen;
  map.RemoveLast(&RecordPair, &seen);
  EXPECT_EQ((Pairs{{4, 40}}), seen);
  EXPECT_EQ(nullptr, map.Lookup(4));
  map.RemoveAll(&RecordPair, &seen);
  EXPECT_EQ((Pairs{{4, 40}, {1, 10}, {2, 20}, {3, 30}}), seen);
  EXPECT_EQ(0, map.GetCount());
  map.RemoveLast(&RecordPair, &seen);  // empty: nothing happens
  EXPECT_EQ(4u, seen.size());
}

struct Drawable {
  int id;
};

void RecordValue(Drawable** value, void* user) { static_cast<std::vector<int>*>(user)->push_back((*value)->id); }

// The string maps keep their own key copies; both widths behave alike.
template <class Ch>
std::basic_string<Ch> Text(const char* ascii) {
  std::basic_string<Ch> s;
  for (const char* p = ascii; *p; ++p) s.push_back(static_cast<Ch>(*p));
  return s;
}

template <class Ch>
class CYMapStrTest : public testing::Test {};
using Widths = testing::Types<char, YWCHAR>;
TYPED_TEST_SUITE(CYMapStrTest, Widths);

TYPED_TEST(CYMapStrTest, KeysAreIndependentCopies) {
  using Ch = TypeParam;
  Drawable d1{1}, d2{2};
  CYMapStrT<Ch, Drawable*> map(8);
  std::basic_string<Ch> key = Text<Ch>("file:Face");
  map.SetAt(key.c_str(), &d1);
  key[0] = 'X';  // the caller's text changes after insertion
  EXPECT_EQ(&d1, *map.Lookup(Text<Ch>("file:Face").c_str()));
  EXPECT_EQ(nullptr, map.Lookup(key.c_str()));
  map.SetAt(Text<Ch>("file:Face").c_str(), &d2);
  EXPECT_EQ(&d1, *map.Lookup(Text<Ch>("file:Face").c_str()));
  EXPECT_EQ(nullptr, map.Lookup(Text<Ch>("file:face").c_str()));  // ordinal: case matters
  EXPECT_EQ(nullptr, map.Lookup(Text<Ch>("file:Fac").c_str()));
}

TYPED_TEST(CYMapStrTest, RemovalsPassValuesAndFreeTheKeys) {
  using Ch = TypeParam;
  Drawable d[3] = {{1}, {2}, {3}};
  CYMapStrT<Ch, Drawable*> map(4);
  map.SetAt(Text<Ch>("a").c_str(), &d[0]);
  map.SetAt(Text<Ch>("b").c_str(), &d[1]);
  map.SetAt(Text<Ch>("c").c_str(), &d[2]);
  std::vector<int> seen;
  map.RemoveLast(&RecordValue, &seen);
  map.RemoveLast(nullptr, nullptr);
  map.SetAt(Text<Ch>("d").c_str(), &d[2]);
  map.RemoveAll(&RecordValue, &seen);
  EXPECT_EQ((std::vector<int>{3, 1, 3}), seen);
  EXPECT_EQ(0, map.GetCount());
  // Keys left in the map at destruction are freed too (the leak checker would say otherwise).
  map.SetAt(Text<Ch>("left over").c_str(), &d[0]);
}

TEST(CYMapStrTest, NamedFormsUseTheirTextWidths) {
  Drawable d{5};
  CYMapStrAT<Drawable*> narrow(4);
  CYMapStrWT<Drawable*> wide(4);
  narrow.SetAt("res/x.xml:DefButtonFace", &d);
  wide.SetAt(u"\u56fe\u7247.png", &d);
  EXPECT_EQ(&d, *narrow.Lookup("res/x.xml:DefButtonFace"));
  EXPECT_EQ(&d, *wide.Lookup(u"\u56fe\u7247.png"));
  EXPECT_EQ(nullptr, wide.Lookup(u"\u56fe"));
}

}  // namespace
