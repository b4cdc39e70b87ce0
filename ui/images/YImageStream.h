// Image bytes held in memory, handed to the decoder as a memory stream over the caller's bytes.
#pragma once

#include <cstddef>

#include "base/files/YStream.h"

class YImageStream {
 public:
  YImageStream() = default;
  ~YImageStream();
  YImageStream(const YImageStream&) = delete;
  YImageStream& operator=(const YImageStream&) = delete;

  // Keeps a stream over the bytes (which must outlive it). 0, with nothing kept, when the
  // stream cannot be made.
  int Open(const void* data, size_t size);
  YMemoryStream* GetStream() const { return m_stream; }

 private:
  YMemoryStream* m_stream = nullptr;
};
