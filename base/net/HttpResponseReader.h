// Reads one HTTP/1.x response from the bytes of a connection as they arrive: finds the head,
// then hands the body on piece by piece, by Content-Length, in chunks, or up to the close of the
// connection. The receiver may start over (Reset) or stop the reader from inside any of its
// calls; the reader then touches nothing more of the bytes it was given.
#pragma once

#include <cstdint>

#include "base/net/CYHttpPkg.h"

class CYHttpResponseReader {
 public:
  // What the reader tells its receiver, in order: the head once, body pieces, then the end.
  class Receiver {
   public:
    virtual void OnHead(int status) = 0;
    // A piece of the body, valid only during the call.
    virtual void OnBody(const char* data, int length) = 0;
    // 0 when the response is complete, else the error code (5: malformed or cut short).
    virtual void OnEnd(int code) = 0;

   protected:
    ~Receiver() = default;
  };

  enum BodyMode : int {
    kNoBody = 0,         // nothing follows the head
    kLengthBody = 1,     // Content-Length bytes follow
    kChunkedBody = 2,    // chunks follow, the last of size 0
    kUntilCloseBody = 3  // everything up to the close of the connection
  };
  // Buffered bytes at most (a head must end within them).
  static constexpr int kBufferSize = 8191;
  static constexpr int kErrorMalformed = 5;

  CYHttpResponseReader();
  ~CYHttpResponseReader();
  CYHttpResponseReader(const CYHttpResponseReader&) = delete;
  CYHttpResponseReader& operator=(const CYHttpResponseReader&) = delete;

  // False when the buffers could not be allocated; the reader then ends every response at once
  // with an error.
  bool IsUsable() const;

  // Forgets everything about the response: nothing is awaited until Begin.
  void Reset();
  // Starts awaiting a response (after Reset).
  void Begin();
  // Stops reading: later bytes are dropped.
  void Stop() { m_active = false; }
  bool IsActive() const { return m_active; }

  // Takes the next bytes of the connection. Bytes that arrive while nothing is awaited are
  // dropped.
  void Feed(const char* data, int length, Receiver* receiver);
  // The connection has ended: `orderly` when the peer closed it, false after an error. A
  // response that runs to the close completes; any other unfinished one fails.
  void ConnectionEnded(bool orderly, Receiver* receiver);

  bool IsHeadComplete() const { return m_headLength > 0; }
  const CYHttpPkg& GetHead() const { return m_head; }
  BodyMode GetBodyMode() const { return m_mode; }
  // The Content-Length (kLengthBody only), else -1.
  int GetContentLength() const { return m_contentLength; }
  // Body bytes handed on so far.
  int64_t GetDelivered() const { return m_delivered; }

  // Reads a chunk-size line: CR LF (the end of the previous chunk's data, or of the head), one
  // to eight hexadecimal digits, CR LF. Returns the bytes it takes and stores the size; 0 when
  // more bytes are needed; -1 when malformed (no digit, a ninth digit, an extension, or
  // anything else in place of the line breaks).
  static int ParseChunkSizeLine(const char* start, const char* end, uint32_t* size);
  // Parses a Content-Length value up to its line's end: decimal digits only, blanks around them
  // allowed, at most 2^31 - 1. -1 when it is not such a number.
  static int ParseContentLength(const char* value);
  // Statuses whose responses never carry a body (1xx, 204, 304).
  static bool StatusAllowsBody(int status);

 private:
  // Handles the buffer after new bytes came; false when the receiver started over or stopped
  // the reader meanwhile, or the response ended.
  bool Process(Receiver* receiver);
  bool ReadHead(Receiver* receiver);
  bool ReadChunks(Receiver* receiver);
  // Hands on a piece of the body; false when the receiver reset or stopped the reader.
  bool Deliver(const char* data, int length, Receiver* receiver);
  void End(int code, Receiver* receiver);
  // Keeps the `count` bytes from `from` at the start of the buffer.
  void Keep(int from, int count);
  bool StillReading(unsigned generation) const { return m_active && generation == m_generation; }

  char* m_buffer = nullptr;  // kBufferSize + 1 bytes
  int m_fill = 0;
  CYHttpPkg m_head;
  int m_headLength = 0;   // 0 until the head is complete
  int m_headScanned = 0;  // bytes already searched for the head's end
  BodyMode m_mode = kNoBody;
  int m_contentLength = -1;
  int64_t m_chunkSize = -1;  // -1: a chunk-size line comes next
  int64_t m_chunkDelivered = 0;
  int64_t m_delivered = 0;
  bool m_active = false;
  // Moves on at every Reset, so a loop in progress sees that its bytes belong to the past.
  unsigned m_generation = 0;
};
