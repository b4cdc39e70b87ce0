// A delegate for both parsers that writes what it is told as a log of lines, narrow text:
//   S name a="v" b="w"    start element with its attributes
//   E name                end element
//   T name|text           text run (name "-" before the first tag); CR, LF and '\' escaped
#pragma once

#include <string>

#include "base/xml/CYXmlDelegator.h"
#include "tests/support/TestSupport.h"

namespace xml_log {

inline std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

inline std::string ToNarrow(const char* text) { return text ? text : "-"; }
inline std::string ToNarrow(const YWCHAR* text) { return text ? testing_support::Narrow(std::u16string(text)) : "-"; }

template <typename C, typename Attr, typename Base>
class Recorder : public Base {
 public:
  explicit Recorder(int flags = 0) : flags_(flags) {}

  int OnStartElement(const C* name, const Attr* attrs) override {
    log += "S " + ToNarrow(name);
    for (; attrs->name; ++attrs) {
      log += " " + ToNarrow(attrs->name) + "=\"" + Escape(ToNarrow(attrs->value)) + "\"";
    }
    log += "\n";
    ++starts;
    return starts != stopAtStart;
  }
  int OnEndElement(const C* name) override {
    log += "E " + ToNarrow(name) + "\n";
    return 1;
  }
  int OnText(const C* name, const C* text, int length) override {
    std::basic_string<C> run(text, static_cast<size_t>(length));
    // The run must be terminated exactly at its length.
    if (text[length] != 0) log += "!unterminated\n";
    log += "T " + ToNarrow(name) + "|" + Escape(ToNarrow(run.c_str())) + "\n";
    lengths += std::to_string(length) + " ";
    return 1;
  }
  int GetFlags() override { return flags_; }

  std::string log;
  std::string lengths;
  int starts = 0;
  int stopAtStart = -1;  // return 0 from this start element (1-based)

 private:
  int flags_;
};

using RecorderA = Recorder<char, YXmlAttrA, CYXmlDelegatorA>;
using RecorderW = Recorder<YWCHAR, YXmlAttrW, CYXmlDelegatorW>;

}  // namespace xml_log
