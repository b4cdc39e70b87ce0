/*
 * Checks how the growing buffers round their capacity up to whole steps, keep their contents when
 * a request cannot be met, and append counted or NUL-terminated text.
 */
#include "base/containers/CYGrowBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CYGrowBufferTest, StartsWithOneStepAndGrowsInWholeSteps) {
  struct Case {
    int step, reserve, capacity;
  } const cases[] = {{16, 10, 16}, {16, 17, 32}, {16, 32, 32}, {5, 11, 15}, {0, 3, 3}};
  for (const Case& c : cases) {
    CYGrowBufferT<int> buffer(c.step);
    // A step of 0 is taken as 1. With a step of 16, reserving 17 gives 32.
    EXPECT_EQ(c.step > 0 ? c.step : 1, buffer.GetCapacity());
    EXPECT_EQ(1, buffer.Reserve(c.reserve));
    EXPECT_EQ(c.capacity, buffer.GetCapacity()) << c.step << " " << c.reserve;
  }
}

TEST(CYGrowBufferTest, AppendCopiesAndResetKeepsTheStorage) {
  CYGrowBufferT<int> buffer(4);
  const int values[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(1, buffer.Append(values, 3));
  EXPECT_EQ(1, buffer.Append(values + 3, 3));
  ASSERT_EQ(6, buffer.GetCount());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], buffer.GetData()[i]);
  EXPECT_EQ(8, buffer.GetCapacity());
  buffer.Reset();
  EXPECT_EQ(0, buffer.GetCount());
  EXPECT_EQ(8, buffer.GetCapacity());
}

TEST(CYGrowBufferTest, AnImpossibleSizeFailsAndKeepsTheContents) {
  CYGrowBufferT<int> buffer(4);
  const int one = 1;
  buffer.Append(&one, 1);
  // 2^30 ints would need 4 GiB, more than an int can count in bytes.
  EXPECT_EQ(0, buffer.Reserve(1 << 30));
  // One element is already held, so the new count would overflow an int.
  EXPECT_EQ(0, buffer.Append(&one, 0x7fffffff));
  EXPECT_EQ(1, buffer.GetCount());
  EXPECT_EQ(4, buffer.GetCapacity());
}

TEST(CYTextBufferWTest, AppendsWholeTextsOrCountedParts) {
  CYTextBufferW text(8);
  EXPECT_EQ(1, text.Append(u"Ode to ", -1));
  EXPECT_EQ(1, text.Append(u"Joy!!!", 3));
  EXPECT_EQ(1, text.Append(u"\u6b22\u4e50\u9882", -1));
  EXPECT_EQ(std::u16string(u"Ode to Joy\u6b22\u4e50\u9882"),
            std::u16string(text.GetData(), static_cast<size_t>(text.GetCount())));
  // 7 + 3 + 3 = 13 units need two steps of 8.
  EXPECT_EQ(16, text.GetCapacity());
}

}  // namespace
