// The in-place SAX parse shared by the wide and the narrow parser (internal to them).
//
// The parser is forgiving on purpose: it checks no nesting, reports no syntax error and stops
// quietly at the first construct it cannot complete. It writes terminators into the buffer and
// decodes entities over it. Every scan stops at the end of the data as well as at a zero, so
// a buffer that is not terminated, or holds stray zeros, is never read past its length.
#pragma once

#include "base/xml/CYXmlDelegator.h"

namespace xml_core {

template <typename C>
inline bool IsSpace(C c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

// Attr is YXmlAttrW or YXmlAttrA, Delegate the matching delegator; `middot` is what the entity
// for the middle dot decodes to.
template <typename C, typename Attr, typename Delegate>
class Parser {
 public:
  Parser(C* start, C* end, Delegate* delegate, C middot)
      : end_(end), start_(start), delegate_(delegate), middot_(middot) {}

  // 0 when a delegate operation returned 0, else 1.
  int Run() {
    flags_ = delegate_->GetFlags();
    C* p = SkipSpace(start_);
    while (p < end_) {
      C c = *p;
      if (c == '<') {
        C next = At(p + 1);
        if (next != '?' && next != '!') {
          int result = Tag(&p);
          if (result != kGoOn) return result;
          continue;
        }
        if (next == '!' && At(p + 2) == '-' && At(p + 3) == '-') {
          C* close = FindText(p + 4, "-->");
          if (!close) return 1;
          p = close + 3;
          continue;
        }
        // Processing instruction, declaration, DOCTYPE or CDATA opening: skipped to its '>'.
        C* close = FindChar(p + 2, '>');
        if (!close) return 1;
        p = close + 1;
        continue;
      }
      if (c == 0) {
        ++p;
        continue;
      }
      int result = TextRun(&p);
      if (result != kGoOn) return result;
    }
    return 1;
  }

 private:
  static constexpr int kGoOn = -1;

  C At(const C* p) const { return p < end_ ? *p : C(0); }

  C* SkipSpace(C* p) const {
    while (p < end_ && IsSpace(*p)) ++p;
    return p;
  }

  // Null when the end of the data or a zero comes first.
  C* FindChar(C* p, C wanted) const {
    for (; p < end_ && *p; ++p) {
      if (*p == wanted) return p;
    }
    return nullptr;
  }

  // Does the data at p start with the ASCII text `what`?
  bool StartsWith(const C* p, const char* what) const {
    for (; *what; ++p, ++what) {
      if (p >= end_ || *p != static_cast<C>(*what)) return false;
    }
    return true;
  }

  C* FindText(C* p, const char* what) const {
    for (; p < end_ && *p; ++p) {
      if (StartsWith(p, what)) return p;
    }
    return nullptr;
  }

  C* ScanName(C* p) const {
    while (p < end_) {
      C c = *p;
      if (c == 0 || IsSpace(c) || c == '=' || c == '/' || c == '<' || c == '>') break;
      ++p;
    }
    return p;
  }

  // From just after the element name; fills attrs (terminated) and returns where the attribute
  // list ended. A malformed attribute ends the list there.
  C* Attributes(C* p, Attr* attrs) const {
    int count = 0;
    attrs[0] = {nullptr, nullptr};
    for (;;) {
      p = SkipSpace(p);
      C c = At(p);
      if (p >= end_ || c == '/' || c == '<' || c == '>') break;
      C* name = p;
      C* nameEnd = ScanName(p);
      p = SkipSpace(nameEnd);
      if (At(p) != '=') break;
      p = SkipSpace(p + 1);
      if (At(p) != '"') break;
      C* value = p + 1;
      C* valueEnd = FindChar(value, '"');
      if (!valueEnd) break;
      *nameEnd = 0;
      *valueEnd = 0;
      if (count < YXML_MAX_ATTRS) {
        attrs[count++] = {name, value};
        attrs[count] = {nullptr, nullptr};
      }
      p = valueEnd + 1;
    }
    return p;
  }

  // *pp is at the '<' of a start or end tag.
  int Tag(C** pp) {
    C* p = SkipSpace(*pp + 1);
    bool endTag = false;
    if (At(p) == '/') {
      endTag = true;
      p = SkipSpace(p + 1);
    }
    C* name = p;
    C* nameEnd = ScanName(p);
    Attr attrs[YXML_MAX_ATTRS + 1];
    p = SkipSpace(Attributes(nameEnd, attrs));
    bool empty = false;
    if (At(p) == '/') {
      empty = true;
      p = SkipSpace(p + 1);
    }
    C* close = FindChar(p, '>');
    if (!close) return 1;
    *nameEnd = 0;
    *pp = close + 1;
    lastName_ = name;
    if (!endTag && !delegate_->OnStartElement(name, attrs)) return 0;
    if ((endTag || empty) && !delegate_->OnEndElement(name)) return 0;
    return kGoOn;
  }

  // Decodes one entity at p into *out; returns the number of units it took, 0 for none.
  int Entity(const C* p, C* out) const {
    struct Known {
      const char* text;
      int length;
      char value;
    };
    static constexpr Known kKnown[] = {
        {"&lt;", 4, '<'},   {"&gt;", 4, '>'},   {"&amp;", 5, '&'},  {"&apos;", 6, '\''},
        {"&quot;", 6, '"'}, {"&nbsp;", 6, ' '}, {"&middot;", 8, 0},
    };
    for (const Known& k : kKnown) {
      if (StartsWith(p, k.text)) {
        *out = k.value ? static_cast<C>(k.value) : middot_;
        return k.length;
      }
    }
    return 0;
  }

  // *pp is at the first unit of a text run.
  int TextRun(C** pp) {
    C* read = *pp;
    if (!(flags_ & YXML_KEEP_LEADING_SPACE)) read = SkipSpace(read);
    C* begin = read;
    C* write = read;
    for (;;) {
      // A run that the data ends before a '<' is never delivered.
      if (read >= end_ || *read == 0) return 1;
      if (*read == '<') break;
      if (*read == '&') {
        C decoded;
        int used = Entity(read, &decoded);
        if (used) {
          *write++ = decoded;
          read += used;
          continue;
        }
      }
      *write++ = *read++;
    }
    *pp = read;
    C* runEnd = write;
    if (!(flags_ & YXML_KEEP_TRAILING_SPACE)) {
      while (runEnd > begin && IsSpace(runEnd[-1])) --runEnd;
    }
    if (runEnd == begin) return kGoOn;
    // runEnd is at most the '<', so the terminator stays inside the data.
    C saved = *runEnd;
    *runEnd = 0;
    int goOn = delegate_->OnText(lastName_, begin, static_cast<int>(runEnd - begin));
    *runEnd = saved;
    return goOn ? kGoOn : 0;
  }

  C* const end_;
  C* const start_;
  Delegate* const delegate_;
  const C middot_;
  int flags_ = 0;
  const C* lastName_ = nullptr;
};

}  // namespace xml_core
