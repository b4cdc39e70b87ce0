// An HTTP message head in one text buffer. A request head is written from its request line and
// header lines and always ends with the empty line, so that a header can be added in front of
// it; a received response head is copied in whole and read by field.
#pragma once

#include "base/core/CYObject.h"
#include "base/net/HttpNames.h"

class CYHttpPkg : public CYObject {
 public:
  // Longest head kept, in bytes: as much as the HTTP client accepts of a response head.
  static constexpr int kMaxLength = 8191;

  CYHttpPkg();
  ~CYHttpPkg() override;
  CYHttpPkg(const CYHttpPkg&) = delete;
  CYHttpPkg& operator=(const CYHttpPkg&) = delete;

  // Rewrites the head as "METHOD PATH VERSION" CR LF, then the closing CR LF. 1 on success; 0
  // (head unchanged) for an unknown name, text holding CR or LF, or a head that would not fit.
  int SetRequestLine(const char* path, YHttpName method, YHttpName version);
  // Adds "NAME: VALUE" CR LF in front of the closing empty line. 1 on success; 0 (head
  // unchanged) without a request line, for an unknown name, for CR or LF in name or value, or
  // when it would not fit.
  int AddHeader(YHttpName field, const char* value);

  static const char* GetMethodName(YHttpName method) { return HttpMethodName(method); }
  static const char* GetVersionName(YHttpName version) { return HttpVersionName(version); }
  static const char* GetFieldName(YHttpName field) { return HttpFieldName(field); }

  // Copies a received head (`length` bytes, at most kMaxLength) and terminates it. 1 on
  // success, 0 (head unchanged) when it does not fit.
  int SetData(const char* head, int length);
  // Empties the head.
  void Clear();

  // The number after "HTTP/1.0 " or "HTTP/1.1 " (either case) at the start; 0 for any other head.
  int GetStatusCode() const;
  // The value of the first line that starts with the field's name (either case) followed by ':'
  // or ' ': after the line's ':' and the blanks behind it. It runs to the line's end (CR, LF or
  // the terminator) and is not terminated there; GetValueLength tells its length. Null when no
  // such line exists.
  const char* GetHeader(YHttpName field) const;
  // Bytes of a value from GetHeader up to its line's end.
  static int GetValueLength(const char* value);

  // The terminated head text (never null) and its length.
  const char* GetText() const { return m_text ? m_text : ""; }
  int GetLength() const { return m_length; }
  // False when the buffer could not be allocated (every setter then fails).
  bool IsAllocated() const { return m_text != nullptr; }

 private:
  char* m_text = nullptr;  // kMaxLength + 1 bytes, or null when memory ran out
  int m_length = 0;
};
