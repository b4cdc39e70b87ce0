/*
 * Turns typed values into texts and back, and passes them to the host's functions in the port
 * backend. Every getter goes through value and every setter ends in store. A null key or an absent
 * host function makes reads give the default and drops writes.
 */
#include "platform/scene2d/CCUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/scene2d/CCPortBackend.h"

namespace cocos2d {
namespace {
CCUserDefault* g_userDefault = nullptr;
}

CCUserDefault* CCUserDefault::sharedUserDefault() {
  if (g_userDefault == nullptr) g_userDefault = new CCUserDefault();
  return g_userDefault;
}

void CCUserDefault::purgeSharedUserDefault() {
  if (g_userDefault == nullptr) return;
  delete g_userDefault;
  g_userDefault = nullptr;
  // The host is told only if the store object existed; a purge before first use does nothing.
  if (CCGetPortBackend().purgeUserValues != nullptr) CCGetPortBackend().purgeUserValues();
}

const char* CCUserDefault::value(const char* key) const {
  if (key == nullptr || CCGetPortBackend().getUserValue == nullptr) return nullptr;
  return CCGetPortBackend().getUserValue(key);
}

void CCUserDefault::store(const char* key, const char* text) {
  if (key != nullptr && CCGetPortBackend().setUserValue != nullptr)
    CCGetPortBackend().setUserValue(key, text);
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue) {
  const char* text = value(key);
  // Only the exact text "true" counts. Another stored text such as "1" gives false, not the
  // default.
  return text ? std::strcmp(text, "true") == 0 : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue) {
  const char* text = value(key);
  // Reads the leading number: "12abc" gives 12, and a text without a number gives 0 rather than
  // the default.
  return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* key, float defaultValue) {
  const char* text = value(key);
  return text ? static_cast<float>(std::strtod(text, nullptr)) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* key, double defaultValue) {
  const char* text = value(key);
  return text ? std::strtod(text, nullptr) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
  const char* text = value(key);
  return text ? std::string(text) : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* key, bool v) { store(key, v ? "true" : "false"); }

void CCUserDefault::setIntegerForKey(const char* key, int v) {
  // The longest 32-bit value, "-2147483648", takes 11 characters and a terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  store(key, text);
}

void CCUserDefault::setFloatForKey(const char* key, float v) {
  setDoubleForKey(key, static_cast<double>(v));
}

void CCUserDefault::setDoubleForKey(const char* key, double v) {
  // %f writes large values in full: the greatest double has 309 digits, plus a sign, the point and
  // six decimals, 317 characters.
  char text[400];
  std::snprintf(text, sizeof text, "%f", v);
  store(key, text);
}

void CCUserDefault::setStringForKey(const char* key, const std::string& v) {
  store(key, v.c_str());
}

}  // namespace cocos2d
