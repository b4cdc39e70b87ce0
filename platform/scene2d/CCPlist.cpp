/*
 * Turns an XML property list into a tree of owned values and reads coordinates out of such texts.
 * The parser reports elements to a builder, which hangs each container on its parent as soon as it
 * opens and each text value when its element closes. The reading function then checks the
 * builder's state and moves the root out to the caller. Lookups return pointers into the finished
 * tree, good only while that tree lives unchanged.
 */
#include "platform/scene2d/CCPlist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/scene2d/CCSAXParser.h"

namespace cocos2d {
namespace {

// Deeper nesting than any frame list has is refused rather than followed.
constexpr size_t kMaxDepth = 64;

// Builds the tree from the parser's reports: containers on a stack, the last key waiting for its
// value, text gathered until a value element ends.
class PlistBuilder : public CCSAXDelegator {
 public:
  std::unique_ptr<CCPlistValue> root;
  bool failed = false;

  void startElement(void*, const char* name, const char**) override {
    // Drops the white space gathered since the last tag, so it cannot get into this element's
    // value.
    m_text.clear();
    if (failed) return;
    bool dict = std::strcmp(name, "dict") == 0, array = std::strcmp(name, "array") == 0;
    if (!dict && !array) return;
    // With 64 containers open, one more sets failed: both element handlers then ignore the rest
    // and CCReadPlistFile returns null.
    if (m_stack.size() >= kMaxDepth) {
      failed = true;
      return;
    }
    auto value = std::make_unique<CCPlistValue>();
    value->kind = dict ? CCPlistValue::kDictionary : CCPlistValue::kArray;
    // Taken before the move. The tree owns the container and the stack only points at it; the
    // pointer survives growth of the parent's vector, because that moves the unique_ptr and not
    // the value.
    CCPlistValue* raw = value.get();
    if (!attach(std::move(value))) return;
    m_stack.push_back(raw);
  }

  void endElement(void*, const char* name) override {
    if (failed) return;
    if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
      if (!m_stack.empty()) m_stack.pop_back();
    } else if (std::strcmp(name, "key") == 0) {
      // Waits here until attach uses it; of two keys in a row the later one wins.
      m_key = m_text;
      m_haveKey = true;
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 ||
               std::strcmp(name, "real") == 0 || std::strcmp(name, "true") == 0 ||
               std::strcmp(name, "false") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
      auto value = std::make_unique<CCPlistValue>();
      // The boolean elements are told apart by name alone, so the name becomes the text.
      if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) value->text = name;
      else value->text = m_text;
      attach(std::move(value));
    }
    m_text.clear();
  }

  void textHandler(void*, const char* s, int len) override {
    // One run of text may arrive in several pieces, hence the append; the copy is needed because
    // the pointer is valid only during the call.
    if (s != nullptr && len > 0) m_text.append(s, static_cast<size_t>(len));
  }

 private:
  // Gives the value to the innermost open container, or makes it the root when none is open. On
  // false the value has been refused and is destroyed with the parameter.
  bool attach(std::unique_ptr<CCPlistValue> value) {
    if (m_stack.empty()) {
      if (root == nullptr && value->kind != CCPlistValue::kText) {
        root = std::move(value);
        return true;
      }
      return false;  // texts outside every container, or a second root
    }
    CCPlistValue* parent = m_stack.back();
    if (parent->kind == CCPlistValue::kArray) {
      parent->items.push_back(std::move(value));
    } else {
      if (!m_haveKey) return false;  // a dictionary value needs its key first
      parent->entries.emplace_back(m_key, std::move(value));
      // The key is used up, so the next value needs a new one.
      m_haveKey = false;
    }
    return true;
  }

  std::vector<CCPlistValue*> m_stack;
  std::string m_text;
  std::string m_key;
  bool m_haveKey = false;
};

// Exactly `count` numbers, the text made of braces, commas, spaces and the numbers only.
bool NumbersOf(const char* text, float* out, int count) {
  if (text == nullptr) return false;
  int found = 0;
  const char* p = text;
  while (*p != 0) {
    // Separators are skipped wherever they stand, so "{1,2}" and "1 2" both give 1 and 2.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // end == p means no number starts here, as at a letter. The count is tested before the store,
    // so a surplus number fails instead of being written past out. strtod also accepts "inf" and
    // "nan", which isfinite refuses.
    if (end == p || found == count || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out[found++] = static_cast<float>(v);
    p = end;
  }
  return found == count;
}

}  // namespace

// Searches in file order, so the first of two equal keys wins.
const CCPlistValue* CCPlistValue::find(const char* key) const {
  if (kind != kDictionary || key == nullptr) return nullptr;
  for (const auto& entry : entries)
    if (entry.first == key) return entry.second.get();
  return nullptr;
}

const char* CCPlistValue::textOf(const char* key) const {
  const CCPlistValue* v = find(key);
  return v != nullptr && v->kind == kText ? v->text.c_str() : nullptr;
}

std::unique_ptr<CCPlistValue> CCReadPlistFile(const char* path) {
  PlistBuilder builder;
  CCSAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&builder);
  // parse only tells that the file was handed over, so the builder decides whether there is a
  // usable tree.
  if (!parser.parse(path) || builder.failed || builder.root == nullptr ||
      builder.root->kind != CCPlistValue::kDictionary)
    return nullptr;
  // The move must be spelled out because root is a member, not a local variable that return would
  // move by itself.
  return std::move(builder.root);
}

bool CCPointFromPlistText(const char* text, CCPoint* out) {
  // Numbers land in a local array first, so *out keeps its old value when the text is refused.
  float v[2];
  if (!NumbersOf(text, v, 2)) return false;
  *out = {v[0], v[1]};
  return true;
}

bool CCSizeFromPlistText(const char* text, CCSize* out) {
  float v[2];
  if (!NumbersOf(text, v, 2)) return false;
  *out = {v[0], v[1]};
  return true;
}

bool CCRectFromPlistText(const char* text, CCRect* out) {
  float v[4];
  // The inner braces are separators too: "{{2,4},{30,40}}" is read as 2, 4, 30, 40.
  if (!NumbersOf(text, v, 4)) return false;
  *out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace cocos2d
