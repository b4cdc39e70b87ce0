// The memory stream: reads, writes and seeks inside the caller's block, reference counting and
// the interface query.
#include <gtest/gtest.h>

#include <cstring>

#include "base/files/YStream.h"

namespace {

TEST(YMemoryStream, WithoutABlockEveryCallFails) {
  YMemoryStream s(0);
  uint8_t buf[4];
  uint32_t n = 7;
  uint64_t pos;
  STATSTG st;
  EXPECT_EQ(s.Read(buf, 4, &n), E_HANDLE);
  EXPECT_EQ(s.Write(buf, 4, &n), E_HANDLE);
  EXPECT_EQ(s.Seek(0, STREAM_SEEK_SET, &pos), E_HANDLE);
  EXPECT_EQ(s.Stat(&st, 0), E_HANDLE);
  EXPECT_EQ(s.SetSize(10), E_NOTIMPL);
  EXPECT_EQ(s.Clone(nullptr), E_NOTIMPL);
}

TEST(YMemoryStream, ReadWriteSeekStayInsideTheBlock) {
  uint8_t block[10];
  for (int i = 0; i < 10; ++i) block[i] = static_cast<uint8_t>(i);
  YMemoryStream s(0x12);
  EXPECT_EQ(s.Attach(block, sizeof block), 1);

  uint8_t buf[16];
  uint32_t n = 0;
  EXPECT_EQ(s.Read(buf, 4, &n), S_OK);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(buf[3], 3);
  uint64_t pos = 99;
  EXPECT_EQ(s.Seek(0, STREAM_SEEK_END, &pos), S_OK);
  EXPECT_EQ(pos, 10u);
  EXPECT_EQ(s.Read(buf, 4, &n), S_OK);  // at the end: nothing, and no error
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(s.Seek(-3, STREAM_SEEK_CUR, &pos), S_OK);
  EXPECT_EQ(pos, 7u);
  EXPECT_EQ(s.Seek(-100, STREAM_SEEK_CUR, &pos), S_OK);  // clamped at 0
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(s.Seek(100, STREAM_SEEK_SET, &pos), S_OK);  // clamped at the size
  EXPECT_EQ(pos, 10u);
  // Only the low 32 bits of the offset count: 2^32 + 5 seeks to 5.
  EXPECT_EQ(s.Seek((int64_t{1} << 32) + 5, STREAM_SEEK_SET, &pos), S_OK);
  EXPECT_EQ(pos, 5u);

  const uint8_t data[8] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
  EXPECT_EQ(s.Write(data, 8, &n), S_OK);  // the block never grows
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(block[4], 4);
  EXPECT_EQ(block[5], 0xA0);
  EXPECT_EQ(block[9], 0xA4);
  EXPECT_EQ(s.Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(s.Read(buf, 16, nullptr), S_OK);

  STATSTG st;
  std::memset(&st, 0xFF, sizeof st);
  EXPECT_EQ(s.Stat(&st, 0), S_OK);
  EXPECT_EQ(st.type, STGTY_STREAM);
  EXPECT_EQ(st.size, 10u);
  EXPECT_EQ(st.mode, 0x12u);
  EXPECT_EQ(st.name, nullptr);
  EXPECT_EQ(st.modified, 0u);
  EXPECT_EQ(st.locksSupported, 0u);
}

TEST(YMemoryStream, CountingAndInterfaces) {
  auto* s = new YMemoryStream(0);
  void* out = nullptr;
  EXPECT_EQ(s->QueryInterface(IID_IStream, nullptr), E_POINTER);
  EXPECT_EQ(s->QueryInterface(IID_IStream, &out), S_OK);
  EXPECT_EQ(out, s);
  EXPECT_EQ(s->QueryInterface(IID_ISequentialStream, &out), S_OK);
  EXPECT_EQ(s->QueryInterface(IID_IUnknown, &out), S_OK);
  YGUID other = IID_IStream;
  other.data1 = 0x1234;
  EXPECT_EQ(s->QueryInterface(other, &out), E_NOINTERFACE);
  EXPECT_EQ(s->Release(), 3u);  // 1 + three successful queries - 1
  EXPECT_EQ(s->AddRef(), 4u);
  for (uint32_t left = 3; left > 0; --left) EXPECT_EQ(s->Release(), left);
  EXPECT_EQ(s->Release(), 0u);
  // Release never destroys: the holder still owns the object and deletes it.
  uint8_t block[2] = {1, 2};
  EXPECT_EQ(s->Attach(block, 2), 1);
  uint8_t b;
  EXPECT_EQ(s->Read(&b, 1, nullptr), S_OK);
  EXPECT_EQ(b, 1);
  delete s;
}

}  // namespace
