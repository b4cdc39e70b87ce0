// SAX parsing of the engine's XML files (property lists): the file is read through CCFileUtils and
// parsed by the host's XML parser, which reports to the delegate.
#pragma once

namespace cocos2d {

class CCSAXDelegator {
 public:
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  virtual void textHandler(void* ctx, const char* s, int len) = 0;

 protected:
  ~CCSAXDelegator() = default;
};

class CCSAXParser {
 public:
  bool init(const char* encoding);
  void setDelegator(CCSAXDelegator* delegator) { m_delegator = delegator; }
  // True when the file was read and handed to the parser, whatever the parse found.
  bool parse(const char* file);

 private:
  CCSAXDelegator* m_delegator = nullptr;
};

}  // namespace cocos2d
