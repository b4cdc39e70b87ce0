/*
 * Works as a state machine over one fixed buffer. Feed copies in what fits and has Process use it
 * up: ReadHead looks for the head's end and picks the body mode, the bytes behind it go on through
 * Deliver, and End reports the outcome. A receiver may call Reset or Stop from inside a callback,
 * so counters are updated before the call, and a false return travels up to Feed to say that the
 * buffer must be left alone. A response needs Reset, then Begin, before Feed accepts bytes.
 */
#include "base/net/HttpResponseReader.h"

#include <climits>

#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"

namespace {

constexpr char kHeadEnd[] = "\r\n\r\n";
constexpr int kHeadEndLength = 4;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CYHttpResponseReader::CYHttpResponseReader() {
  m_buffer = static_cast<char*>(MemAlloc(kBufferSize + 1));
}

CYHttpResponseReader::~CYHttpResponseReader() { MemFree(m_buffer); }

bool CYHttpResponseReader::IsUsable() const { return m_buffer && m_head.IsAllocated(); }

void CYHttpResponseReader::Reset() {
  m_fill = 0;
  m_head.Clear();
  m_headLength = 0;
  m_headScanned = 0;
  m_mode = kNoBody;
  m_contentLength = -1;
  m_chunkSize = -1;
  m_chunkDelivered = 0;
  m_delivered = 0;
  m_active = false;
  ++m_generation;
}

void CYHttpResponseReader::Begin() { m_active = true; }

// For CR LF 1a CR LF, two digits give 26 and six bytes are used. The loop ends after eight digits,
// so the value fits 32 bits, and a ninth digit stands where the CR should be and gives -1.
int CYHttpResponseReader::ParseChunkSizeLine(const char* start, const char* end, uint32_t* size) {
  if (!start || !end || end - start < 4) return 0;
  if (start[0] != '\r' || start[1] != '\n') return -1;
  const char* p = start + 2;
  uint32_t value = 0;
  int digits = 0;
  for (; p < end && digits < 8; ++p, ++digits) {
    const int v = HexValue(*p);
    if (v < 0) break;
    value = (value << 4) | static_cast<uint32_t>(v);
  }
  if (end - p < 2) return 0;
  if (digits == 0 || p[0] != '\r' || p[1] != '\n') return -1;
  if (size) *size = value;
  return 2 + digits + 2;
}

int CYHttpResponseReader::ParseContentLength(const char* value) {
  if (!value) return -1;
  const char* p = value;
  while (IsBlank(*p)) ++p;
  if (*p < '0' || *p > '9') return -1;
  long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    // Checked after each digit, so the 64-bit number cannot overflow however long the value is:
    // 2147483648 is turned away here.
    if (number > INT_MAX) return -1;
  }
  while (IsBlank(*p)) ++p;
  if (*p != '\r' && *p != '\n' && *p != '\0') return -1;
  return static_cast<int>(number);
}

bool CYHttpResponseReader::StatusAllowsBody(int status) {
  return !(status >= 100 && status < 200) && status != 204 && status != 304;
}

void CYHttpResponseReader::Feed(const char* data, int length, Receiver* receiver) {
  if (!m_active || !data || length <= 0 || !receiver) return;
  if (!IsUsable()) {
    End(kErrorMalformed, receiver);
    return;
  }
  const unsigned generation = m_generation;
  // Every byte is looked at: what does not fit now goes in once the buffer has been used up.
  while (length > 0 && StillReading(generation)) {
    // At least 1 on every pass: Process returns true only with an empty buffer, a head shorter
    // than the buffer, or an unfinished chunk-size line of at most 11 bytes.
    const int room = kBufferSize - m_fill;
    const int take = length < room ? length : room;
    MemCopy(m_buffer + m_fill, data, static_cast<size_t>(take));
    m_fill += take;
    data += take;
    length -= take;
    if (!Process(receiver)) return;
  }
}

void CYHttpResponseReader::ConnectionEnded(bool orderly, Receiver* receiver) {
  if (!m_active) return;
  // The pieces of such a body were handed on as they came, so nothing is left to deliver here.
  if (orderly && IsHeadComplete() && m_mode == kUntilCloseBody) {
    End(0, receiver);
  } else {
    End(kErrorMalformed, receiver);
  }
}

bool CYHttpResponseReader::Process(Receiver* receiver) {
  if (!IsHeadComplete()) {
    if (!ReadHead(receiver)) return false;
    if (!IsHeadComplete()) {
      // A head that fills the whole buffer without ending can never be read.
      if (m_fill >= kBufferSize) {
        End(kErrorMalformed, receiver);
        return false;
      }
      return true;
    }
  }
  switch (m_mode) {
    case kLengthBody: {
      // With a length of 10, 8 bytes delivered and 5 in the buffer, rest is 2: two bytes are
      // handed on and three dropped. A length of 0 ends the response without any OnBody.
      const int64_t rest = m_contentLength - m_delivered;
      // Bytes past the announced length are not part of this response.
      const int count = rest < m_fill ? static_cast<int>(rest) : m_fill;
      if (count > 0 && !Deliver(m_buffer, count, receiver)) return false;
      m_fill = 0;
      if (m_delivered >= m_contentLength) {
        End(0, receiver);
        return false;
      }
      return true;
    }
    case kChunkedBody: return ReadChunks(receiver);
    case kUntilCloseBody:
      if (m_fill > 0 && !Deliver(m_buffer, m_fill, receiver)) return false;
      m_fill = 0;
      return true;
    case kNoBody: break;
  }
  m_fill = 0;
  End(0, receiver);
  return false;
}

bool CYHttpResponseReader::ReadHead(Receiver* receiver) {
  // Steps back three bytes, because the end mark may be split between two feeds: after 100 scanned
  // bytes the search resumes at 97.
  int from = m_headScanned > kHeadEndLength - 1 ? m_headScanned - (kHeadEndLength - 1) : 0;
  int found = -1;
  for (int i = from; i + kHeadEndLength <= m_fill; ++i) {
    if (MemCompare(m_buffer + i, kHeadEnd, kHeadEndLength) == 0) {
      found = i;
      break;
    }
  }
  m_headScanned = m_fill;
  if (found < 0) return true;

  m_headLength = found + kHeadEndLength;
  m_head.SetData(m_buffer, m_headLength);
  const int status = m_head.GetStatusCode();
  int bodyStart = m_headLength;
  if (!StatusAllowsBody(status)) {
    m_mode = kNoBody;
  } else if (const char* length = m_head.GetHeader(YHTTP_CONTENT_LENGTH)) {
    m_contentLength = ParseContentLength(length);
    if (m_contentLength < 0) {
      End(kErrorMalformed, receiver);
      return false;
    }
    m_mode = kLengthBody;
  } else if (const char* coding = m_head.GetHeader(YHTTP_TRANSFER_ENCODING);
             coding && StrCompareNoCaseNA(coding, "chunked", 7) == 0) {
    m_mode = kChunkedBody;
    // The head's last CR LF stays: every chunk-size line, the first too, starts with one.
    bodyStart -= 2;
  } else {
    m_mode = kUntilCloseBody;
  }
  Keep(bodyStart, m_fill - bodyStart);
  // Set before OnHead, which may reset the reader; after the call nothing more is written here.
  m_chunkSize = -1;
  m_chunkDelivered = 0;
  m_delivered = 0;

  const unsigned generation = m_generation;
  receiver->OnHead(status);
  return StillReading(generation);
}

// Alternates between size lines and data, with `at` as the read position. For CR LF 3 CR LF abc CR
// LF 0 CR LF, the first line moves it to 5, the data to 8, and the next line has size 0 and ends
// the response. A chunk cut off by the buffer's end keeps its size and count in the members, so
// the next feed goes on inside it.
bool CYHttpResponseReader::ReadChunks(Receiver* receiver) {
  int at = 0;
  for (;;) {
    if (m_chunkSize < 0) {
      uint32_t size = 0;
      const int used = ParseChunkSizeLine(m_buffer + at, m_buffer + m_fill, &size);
      if (used < 0) {
        End(kErrorMalformed, receiver);
        return false;
      }
      if (used == 0) {
        Keep(at, m_fill - at);
        return true;
      }
      at += used;
      if (size == 0) {
        // The last chunk: trailers and whatever follows are not read.
        m_fill = 0;
        End(0, receiver);
        return false;
      }
      // Held in 64 bits, so even the size FFFFFFFF stays positive and distinct from the -1 that
      // asks for a size line.
      m_chunkSize = size;
      m_chunkDelivered = 0;
    }
    const int available = m_fill - at;
    if (available == 0) {
      m_fill = 0;
      return true;
    }
    const int64_t rest = m_chunkSize - m_chunkDelivered;
    const int count = rest < available ? static_cast<int>(rest) : available;
    // Counted, and the chunk closed, before Deliver: writing these after a Reset in the callback
    // would spoil the state of the next response.
    m_chunkDelivered += count;
    if (m_chunkDelivered == m_chunkSize) m_chunkSize = -1;
    if (!Deliver(m_buffer + at, count, receiver)) return false;
    at += count;
  }
}

// The generation is noted before the call because a receiver that does Reset and then Begin leaves
// the reader active again; only the changed number shows that the current bytes are stale.
bool CYHttpResponseReader::Deliver(const char* data, int length, Receiver* receiver) {
  const unsigned generation = m_generation;
  m_delivered += length;
  receiver->OnBody(data, length);
  return StillReading(generation);
}

// The flag is cleared before OnEnd so that the receiver can Reset and Begin the next response from
// inside it; clearing it afterwards would switch that response off.
void CYHttpResponseReader::End(int code, Receiver* receiver) {
  m_active = false;
  if (receiver) receiver->OnEnd(code);
}

void CYHttpResponseReader::Keep(int from, int count) {
  // MemMove, since the kept bytes may overlap their new place.
  if (count > 0 && from > 0) MemMove(m_buffer, m_buffer + from, static_cast<size_t>(count));
  m_fill = count > 0 ? count : 0;
}
