/*
 * Wraps a caller's bytes in a heap memory stream, once per object and for at most UINT32_MAX
 * bytes, and deletes that stream together with the wrapper.
 */
#include "ui/images/YImageStream.h"

#include <cstdint>

YImageStream::~YImageStream() {
  if (m_stream) {
    // The stream's own Release never deletes it; its holder does.
    m_stream->Release();
    delete m_stream;
  }
}

int YImageStream::Open(const void* data, size_t size) {
  if (m_stream || !data || size > UINT32_MAX) return 0;
  auto* stream = new YMemoryStream(0);
  if (!stream) return 0;
  if (!stream->Attach(const_cast<void*>(data), static_cast<uint32_t>(size))) {
    stream->Release();
    delete stream;
    return 0;
  }
  m_stream = stream;
  return 1;
}
