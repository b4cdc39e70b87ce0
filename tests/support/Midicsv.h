// Reading the listings that Debian's midicsv writes.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// One midicsv record split into its fields, with the quotes and escapes of strings undone
// ("" is a quote, \\ a backslash, \ddd an octal byte) and the blanks after commas dropped.
std::vector<std::string> SplitMidicsvRecord(const std::string& line);

}  // namespace testing_support
