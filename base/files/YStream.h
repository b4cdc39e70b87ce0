// A stream over a memory block that the caller owns, in the shape of the COM stream interface
// that image decoders take: reference counting, interface query, read, write, seek and stat in
// the interface's slot order, with the same result codes. It never grows, copies or frees the
// block.
#pragma once

#include "base/core/YTypes.h"

using YHRESULT = int32_t;

constexpr YHRESULT S_OK = 0;
constexpr YHRESULT E_NOTIMPL = static_cast<YHRESULT>(0x80004001u);
constexpr YHRESULT E_NOINTERFACE = static_cast<YHRESULT>(0x80004002u);
constexpr YHRESULT E_POINTER = static_cast<YHRESULT>(0x80004003u);
constexpr YHRESULT E_HANDLE = static_cast<YHRESULT>(0x80070006u);

struct YGUID {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};

inline bool operator==(const YGUID& a, const YGUID& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.data4[i] != b.data4[i]) return false;
  }
  return true;
}

// The interface ids a stream answers to.
extern const YGUID IID_IUnknown;
extern const YGUID IID_ISequentialStream;
extern const YGUID IID_IStream;

enum YStreamSeek { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

constexpr uint32_t STGTY_STREAM = 2;

// What Stat reports.
struct STATSTG {
  YWCHAR* name;  // always null: a memory stream has no name
  uint32_t type;
  uint64_t size;
  uint64_t modified, created, accessed;  // file times; 0 for memory
  uint32_t mode;
  uint32_t locksSupported;
  YGUID classId;
  uint32_t stateBits;
  uint32_t reserved;
};

class YStream {
 public:
  explicit YStream(uint32_t mode) : refCount_(1), mode_(mode) {}

  virtual YHRESULT QueryInterface(const YGUID& iid, void** out);
  virtual uint32_t AddRef();
  // Drops one reference and returns the count left; at 0 calls OnFinalRelease. It never
  // destroys the stream: its holder deletes it after releasing.
  virtual uint32_t Release();
  virtual YHRESULT Read(void* buffer, uint32_t n, uint32_t* read) = 0;
  virtual YHRESULT Write(const void* data, uint32_t n, uint32_t* written) = 0;
  virtual YHRESULT Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) = 0;
  virtual YHRESULT SetSize(uint64_t size);
  virtual YHRESULT CopyTo(YStream* target, uint64_t n, uint64_t* read, uint64_t* written);
  virtual YHRESULT Commit(uint32_t flags);
  virtual YHRESULT Revert();
  virtual YHRESULT LockRegion(uint64_t offset, uint64_t n, uint32_t lockType);
  virtual YHRESULT UnlockRegion(uint64_t offset, uint64_t n, uint32_t lockType);
  virtual YHRESULT Stat(STATSTG* out, uint32_t flags) = 0;
  virtual YHRESULT Clone(YStream** out);
  virtual ~YStream() = default;

  static void* operator new(size_t size);
  static void operator delete(void* p);

 protected:
  virtual void OnFinalRelease() {}
  uint32_t mode() const { return mode_; }

 private:
  uint32_t refCount_;
  uint32_t mode_;
};

class YMemoryStream : public YStream {
 public:
  explicit YMemoryStream(uint32_t mode) : YStream(mode) {}

  // Takes the caller's block (which must outlive the stream's use) and rewinds; returns 1.
  int Attach(void* block, uint32_t size);

  YHRESULT Read(void* buffer, uint32_t n, uint32_t* read) override;
  YHRESULT Write(const void* data, uint32_t n, uint32_t* written) override;
  // Uses the low 32 bits of the offset; the result is clamped to 0..size.
  YHRESULT Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) override;
  YHRESULT Stat(STATSTG* out, uint32_t flags) override;

 private:
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
  uint32_t position_ = 0;
};
