#include "base/net/CYHttpPkg.h"

#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"

namespace {

constexpr char kEnd[] = "\r\n";
constexpr int kEndLength = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// A text that may go into a head line: present, and with no line break that would start a
// line of its own.
bool IsLineSafe(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p) {
    if (*p == '\r' || *p == '\n') return false;
  }
  return true;
}

// Appends text at *at, keeping within kMaxLength; false when it would not fit.
bool Put(char* buffer, int* at, const char* text) {
  const int length = StrLenA(text);
  if (length > CYHttpPkg::kMaxLength - *at) return false;
  MemCopy(buffer + *at, text, static_cast<size_t>(length));
  *at += length;
  return true;
}

}  // namespace

CYHttpPkg::CYHttpPkg() {
  m_text = static_cast<char*>(MemAlloc(kMaxLength + 1));
  if (m_text) m_text[0] = '\0';
}

CYHttpPkg::~CYHttpPkg() { MemFree(m_text); }

void CYHttpPkg::Clear() {
  m_length = 0;
  if (m_text) m_text[0] = '\0';
}

int CYHttpPkg::SetRequestLine(const char* path, YHttpName method, YHttpName version) {
  const char* methodText = GetMethodName(method);
  const char* versionText = GetVersionName(version);
  if (!m_text || !IsLineSafe(path) || !IsLineSafe(methodText) || !IsLineSafe(versionText)) {
    return 0;
  }
  // Built in a scratch buffer first, so that a head that does not fit leaves the old one.
  char* scratch = static_cast<char*>(MemAlloc(kMaxLength + 1));
  if (!scratch) return 0;
  int at = 0;
  const bool fits = Put(scratch, &at, methodText) && Put(scratch, &at, " ") &&
                    Put(scratch, &at, path) && Put(scratch, &at, " ") &&
                    Put(scratch, &at, versionText) && Put(scratch, &at, kEnd) &&
                    Put(scratch, &at, kEnd);
  if (fits) {
    MemCopy(m_text, scratch, static_cast<size_t>(at));
    m_text[at] = '\0';
    m_length = at;
  }
  MemFree(scratch);
  return fits ? 1 : 0;
}

int CYHttpPkg::AddHeader(YHttpName field, const char* value) {
  const char* name = GetFieldName(field);
  if (!m_text || !IsLineSafe(name) || !IsLineSafe(value)) return 0;
  // Only a head that ends with its empty line takes another header.
  if (m_length < 2 * kEndLength ||
      MemCompare(m_text + m_length - 2 * kEndLength, "\r\n\r\n", 2 * kEndLength) != 0) {
    return 0;
  }
  const int nameLength = StrLenA(name);
  const int valueLength = StrLenA(value);
  const int start = m_length - kEndLength;  // over the closing CR LF
  const long long needed =
      static_cast<long long>(start) + nameLength + 2 + valueLength + 2 * kEndLength;
  if (needed > kMaxLength) return 0;
  int at = start;
  Put(m_text, &at, name);
  Put(m_text, &at, ": ");
  Put(m_text, &at, value);
  Put(m_text, &at, kEnd);
  Put(m_text, &at, kEnd);
  m_text[at] = '\0';
  m_length = at;
  return 1;
}

int CYHttpPkg::SetData(const char* head, int length) {
  if (!m_text || length < 0 || length > kMaxLength || (length > 0 && !head)) return 0;
  if (length > 0) MemMove(m_text, head, static_cast<size_t>(length));
  m_text[length] = '\0';
  m_length = length;
  return 1;
}

int CYHttpPkg::GetStatusCode() const {
  const char* text = GetText();
  if (StrCompareNoCaseNA(text, "HTTP/1.0 ", 9) != 0 &&
      StrCompareNoCaseNA(text, "HTTP/1.1 ", 9) != 0) {
    return 0;
  }
  const char* p = text + 9;
  while (IsBlank(*p)) ++p;
  int status = 0;
  // A status is three digits; more than nine could only overflow.
  for (int digits = 0; *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits) {
    status = status * 10 + (*p - '0');
  }
  return status;
}

const char* CYHttpPkg::GetHeader(YHttpName field) const {
  const char* name = GetFieldName(field);
  if (!name || !*name) return nullptr;
  const int nameLength = StrLenA(name);
  for (const char* line = GetText(); *line; line = StrNextLineA(line)) {
    if (StrCompareNoCaseNA(line, name, nameLength) != 0) continue;
    const char after = line[nameLength];
    if (after != ':' && after != ' ') continue;
    // The colon must be on this line; a line without one holds no value.
    const char* p = line + nameLength;
    while (!IsLineEnd(*p) && *p != ':') ++p;
    if (*p != ':') continue;
    ++p;
    while (IsBlank(*p)) ++p;
    return p;
  }
  return nullptr;
}

int CYHttpPkg::GetValueLength(const char* value) {
  if (!value) return 0;
  int length = 0;
  while (!IsLineEnd(value[length])) ++length;
  return length;
}
