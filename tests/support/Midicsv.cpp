/*
 * Splits one record in a single pass, with a flag that tells whether the current character lies
 * inside quotes, where commas and blanks are kept as text.
 */
#include "tests/support/Midicsv.h"

namespace testing_support {

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

}  // namespace

std::vector<std::string> SplitMidicsvRecord(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Tested before the closing quote, or a doubled quote would end the string.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
        field += '\\';
        ++i;
      } else if (c == '\\' && i + 3 < line.size() && IsOctal(line[i + 1]) && IsOctal(line[i + 2]) &&
                 IsOctal(line[i + 3])) {
        // For example, \101 gives 64 + 0 + 1 = 65, the letter A.
        field += static_cast<char>((line[i + 1] - '0') * 64 + (line[i + 2] - '0') * 8 + (line[i + 3] - '0'));
        i += 3;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c != ' ' || !field.empty()) {
      field += c;
    }
  }
  // No comma follows the last field; an empty line gives one empty field.
  fields.push_back(field);
  return fields;
}

}  // namespace testing_support
