// The fixed names of HTTP requests: methods, versions and header fields by number. A name is
// given either by its number or as text; numbers of 255 and more are the text's address.
#pragma once

#include <cstdint>

struct YHttpName {
  uintptr_t value;
  // A number outside the tables' range names nothing (never a text).
  YHttpName(int id)
      : value(static_cast<uintptr_t>(id < 0 || id >= static_cast<int>(kFirstText) ? kNoName : id)) {
  }
  // Null text names nothing as well.
  YHttpName(const char* text)
      : value(text ? reinterpret_cast<uintptr_t>(text) : static_cast<uintptr_t>(kNoName)) {}
  // Below this a value is a table number, from it on a text.
  static constexpr uintptr_t kFirstText = 255;
  static constexpr uintptr_t kNoName = 254;
};

enum : int { YHTTP_GET = 0, YHTTP_HEAD, YHTTP_POST, YHTTP_PUT, YHTTP_DELETE };
enum : int { YHTTP_1_0 = 0, YHTTP_1_1 };
enum : int {
  YHTTP_ACCEPT = 1,
  YHTTP_CONNECTION = 10,
  YHTTP_CONTENT_LENGTH = 16,
  YHTTP_CONTENT_TYPE = 21,
  YHTTP_HOST = 27,
  YHTTP_REFERER = 43,
  YHTTP_TRANSFER_ENCODING = 51,
  YHTTP_USER_AGENT = 53,
};

// The text of a name: the table's entry, the given text itself, or null for a number the table
// does not have.
const char* HttpMethodName(YHttpName method);
const char* HttpVersionName(YHttpName version);
const char* HttpFieldName(YHttpName field);
