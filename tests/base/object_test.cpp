#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "base/core/CYObject.h"
#include "base/core/Memory.h"

namespace {

int g_destroyed = 0;

class CTestAnimal : public CYObject {
  YDECLARE_CLASS(CTestAnimal)
 public:
  ~CTestAnimal() override { ++g_destroyed; }
};
class CTestDog : public CTestAnimal {
  YDECLARE_CLASS(CTestDog)
};
class CTestCat : public CTestAnimal {
  YDECLARE_CLASS(CTestCat)
};
// Declares no record of its own: answers with its base's.
class CTestPlain : public CYObject {};

YIMPLEMENT_CLASS(CTestAnimal, CYObject)
YIMPLEMENT_CREATABLE(CTestDog, CTestAnimal)
YIMPLEMENT_CLASS(CTestCat, CTestAnimal)

TEST(CYObjectTest, NotCountedObjectIgnoresReleaseAndAddRef) {
  g_destroyed = 0;
  auto* dog = new CTestDog;
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->GetRefCount(), -1);
  dog->AddRef();
  EXPECT_EQ(dog->GetRefCount(), -1);
  dog->Release();
  EXPECT_EQ(g_destroyed, 0);
  delete dog;
  EXPECT_EQ(g_destroyed, 1);
}

TEST(CYObjectTest, CountedObjectDiesOnLastRelease) {
  g_destroyed = 0;
  auto* dog = new CTestDog;
  dog->EnableRefCount();
  EXPECT_EQ(dog->GetRefCount(), 0);
  dog->Release();  // nobody holds it: nothing happens
  EXPECT_EQ(g_destroyed, 0);
  dog->AddRef();
  dog->AddRef();
  dog->EnableRefCount();  // a counted object is not changed
  EXPECT_EQ(dog->GetRefCount(), 2);
  dog->Release();
  EXPECT_EQ(g_destroyed, 0);
  dog->Release();
  EXPECT_EQ(g_destroyed, 1);
}

TEST(CYObjectTest, RuntimeClassChains) {
  CTestDog dog;
  CTestPlain plain;
  EXPECT_TRUE(dog.IsKindOf(YRUNTIME_CLASS(CTestDog)));
  EXPECT_TRUE(dog.IsKindOf(YRUNTIME_CLASS(CTestAnimal)));
  EXPECT_TRUE(dog.IsKindOf(YRUNTIME_CLASS(CYObject)));
  EXPECT_FALSE(dog.IsKindOf(YRUNTIME_CLASS(CTestCat)));
  EXPECT_EQ(plain.GetRuntimeClass(), YRUNTIME_CLASS(CYObject));
  EXPECT_STREQ(dog.GetRuntimeClass()->className, "CTestDog");
  EXPECT_EQ(dog.GetRuntimeClass()->objectSize, static_cast<int>(sizeof(CTestDog)));
  CTestCat cat;
  EXPECT_FALSE(cat.IsKindOf(YRUNTIME_CLASS(CTestDog)));
  for (const YRuntimeClass* cls : {YRUNTIME_CLASS(CTestDog), YRUNTIME_CLASS(CTestCat)}) {
    const YRuntimeClass* last = cls;
    while (last->baseClass) last = last->baseClass;
    EXPECT_EQ(last, YRUNTIME_CLASS(CYObject));
  }
}

TEST(CYObjectTest, CreateObjectOnlyWithACreateFunction) {
  CYObject* made = YRUNTIME_CLASS(CTestDog)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(YRUNTIME_CLASS(CTestDog)));
  delete made;
  EXPECT_EQ(YRUNTIME_CLASS(CTestCat)->CreateObject(), nullptr);
  EXPECT_EQ(YRUNTIME_CLASS(CYObject)->CreateObject(), nullptr);
}

TEST(MemoryTest, MoveMatchesMemmoveInBothDirections) {
  for (int shift : {-5, -1, 1, 5}) {
    std::vector<unsigned char> ours(32), ref(32);
    for (int i = 0; i < 32; ++i) ours[i] = ref[i] = static_cast<unsigned char>(i * 7);
    int src = 10, dst = 10 + shift;
    MemMove(ours.data() + dst, ours.data() + src, 12);
    std::memmove(ref.data() + dst, ref.data() + src, 12);
    EXPECT_EQ(ours, ref) << "shift " << shift;
  }
}

TEST(MemoryTest, CompareIsUnsignedAndEmptyIsEqual) {
  const unsigned char a[] = {1, 0x80}, b[] = {1, 0x7F};
  EXPECT_GT(MemCompare(a, b, 2), 0);
  EXPECT_LT(MemCompare(b, a, 2), 0);
  EXPECT_EQ(MemCompare(a, b, 1), 0);
  EXPECT_EQ(MemCompare(a, b, 0), 0);
}

TEST(MemoryTest, FillsAndFree) {
  uint32_t words[4];
  MemFill32(words, 0xDEADBEEF, 4);
  for (uint32_t w : words) EXPECT_EQ(w, 0xDEADBEEFu);
  unsigned char bytes[5];
  MemFill(bytes, 0x1AB, 5);  // only the low byte counts
  for (unsigned char c : bytes) EXPECT_EQ(c, 0xAB);
  MemZero(bytes, 5);
  for (unsigned char c : bytes) EXPECT_EQ(c, 0);
  MemFree(nullptr);
  void* p = MemRealloc(nullptr, 16);
  ASSERT_NE(p, nullptr);
  MemFree(p);
}

}  // namespace
