#include "base/files/YStream.h"

#include "base/core/Memory.h"

// The well-known ids of the three interfaces, as the decoders that take a stream compare them.
const YGUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const YGUID IID_ISequentialStream = {
    0x0c733a30, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};
const YGUID IID_IStream = {0x0000000c, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

void* YStream::operator new(size_t size) { return MemAlloc(size); }
void YStream::operator delete(void* p) { MemFree(p); }

YHRESULT YStream::QueryInterface(const YGUID& iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
    *out = this;
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

uint32_t YStream::AddRef() { return ++refCount_; }

uint32_t YStream::Release() {
  if (refCount_ == 0) return 0;  // released more often than referenced: stay at 0
  if (--refCount_ == 0) OnFinalRelease();
  return refCount_;
}

YHRESULT YStream::SetSize(uint64_t) { return E_NOTIMPL; }
YHRESULT YStream::CopyTo(YStream*, uint64_t, uint64_t*, uint64_t*) { return E_NOTIMPL; }
YHRESULT YStream::Commit(uint32_t) { return E_NOTIMPL; }
YHRESULT YStream::Revert() { return E_NOTIMPL; }
YHRESULT YStream::LockRegion(uint64_t, uint64_t, uint32_t) { return E_NOTIMPL; }
YHRESULT YStream::UnlockRegion(uint64_t, uint64_t, uint32_t) { return E_NOTIMPL; }
YHRESULT YStream::Clone(YStream**) { return E_NOTIMPL; }

int YMemoryStream::Attach(void* block, uint32_t size) {
  block_ = static_cast<uint8_t*>(block);
  size_ = block ? size : 0;
  position_ = 0;
  return 1;
}

YHRESULT YMemoryStream::Read(void* buffer, uint32_t n, uint32_t* read) {
  if (!block_) return E_HANDLE;
  uint32_t count = n < size_ - position_ ? n : size_ - position_;
  if (count) MemCopy(buffer, block_ + position_, count);
  position_ += count;
  if (read) *read = count;
  return S_OK;
}

YHRESULT YMemoryStream::Write(const void* data, uint32_t n, uint32_t* written) {
  if (!block_) return E_HANDLE;
  uint32_t count = n < size_ - position_ ? n : size_ - position_;
  if (count) MemCopy(block_ + position_, data, count);
  position_ += count;
  if (written) *written = count;
  return S_OK;
}

YHRESULT YMemoryStream::Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) {
  if (!block_) return E_HANDLE;
  int64_t low = static_cast<int32_t>(static_cast<uint32_t>(offset));
  int64_t base = origin == STREAM_SEEK_CUR ? position_ : origin == STREAM_SEEK_END ? size_ : 0;
  int64_t target = base + low;
  if (target < 0) target = 0;
  if (target > size_) target = size_;
  position_ = static_cast<uint32_t>(target);
  if (newPosition) *newPosition = position_;
  return S_OK;
}

YHRESULT YMemoryStream::Stat(STATSTG* out, uint32_t) {
  if (!block_) return E_HANDLE;
  if (!out) return E_POINTER;
  MemZero(out, sizeof *out);
  out->name = nullptr;
  out->type = STGTY_STREAM;
  out->size = size_;
  out->mode = mode();
  return S_OK;
}
