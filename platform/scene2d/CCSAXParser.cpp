/*
 * Reads a whole XML file and runs the host's parser over it, passing each report on to the
 * delegate. The delegate must be set before parse and outlive that call, during which the reports
 * arrive.
 */
#include "platform/scene2d/CCSAXParser.h"

#include <climits>

#include "platform/scene2d/CCFileUtils.h"
#include "platform/scene2d/CCPortBackend.h"

namespace cocos2d {
namespace {

// Forwards the host parser's reports to the delegate with the parser as context.
class Forwarder : public CCXmlHandler {
 public:
  Forwarder(CCSAXParser* parser, CCSAXDelegator* delegator)
      : m_parser(parser), m_delegator(delegator) {}
  void startElement(const char* name, const char** attributes) override {
    // Without a delegate the file is still parsed and the reports are dropped.
    if (m_delegator != nullptr) m_delegator->startElement(m_parser, name, attributes);
  }
  void endElement(const char* name) override {
    if (m_delegator != nullptr) m_delegator->endElement(m_parser, name);
  }
  void textHandler(const char* text, int length) override {
    if (m_delegator != nullptr) m_delegator->textHandler(m_parser, text, length);
  }

 private:
  CCSAXParser* m_parser;
  CCSAXDelegator* m_delegator;
};

}  // namespace

bool CCSAXParser::init(const char*) { return true; }

bool CCSAXParser::parse(const char* file) {
  CCFileData data(file, "rt");
  // The host takes the length as an int, so a larger size would not survive the cast below. An
  // empty file counts as unread.
  if (data.getBuffer() == nullptr || data.getSize() == 0 || data.getSize() > INT_MAX) return false;
  const CCPortBackend& port = CCGetPortBackend();
  if (port.parseXml == nullptr) return false;
  Forwarder forwarder(this, m_delegator);
  // The parser works in place and may overwrite the buffer, so its text must not be used
  // afterwards.
  port.parseXml(reinterpret_cast<char*>(data.getBuffer()), static_cast<int>(data.getSize()),
                &forwarder);
  return true;
}

}  // namespace cocos2d
