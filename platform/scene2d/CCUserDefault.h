// The engine's key-value store, kept by the host; values are texts.
#pragma once

#include <string>

namespace cocos2d {

class CCUserDefault {
 public:
  static CCUserDefault* sharedUserDefault();
  // Ends the store (the director's shutdown does this).
  static void purgeSharedUserDefault();

  // A key without a value gives the default.
  bool getBoolForKey(const char* key, bool defaultValue = false);
  int getIntegerForKey(const char* key, int defaultValue = 0);
  float getFloatForKey(const char* key, float defaultValue = 0);
  double getDoubleForKey(const char* key, double defaultValue = 0);
  std::string getStringForKey(const char* key, const std::string& defaultValue = std::string());

  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  void setFloatForKey(const char* key, float value);
  void setDoubleForKey(const char* key, double value);
  void setStringForKey(const char* key, const std::string& value);

 private:
  CCUserDefault() = default;
  const char* value(const char* key) const;
  void store(const char* key, const char* text);
};

}  // namespace cocos2d
