// Hands the Back and Menu keys to every registered receiver; a key is taken when at least one
// receiver heard it. Receivers that are engine objects are retained while registered.
#pragma once

#include <vector>

namespace cocos2d {

class CCKeypadDelegate;
class CCObject;

enum ccKeypadMSGType {
  kTypeBackClicked = 1,
  kTypeMenuClicked = 2,
};

class CCKeypadDispatcher {
 public:
  static CCKeypadDispatcher* sharedDispatcher();
  static void purgeSharedDispatcher();

  void addDelegate(CCKeypadDelegate* delegate);
  void removeDelegate(CCKeypadDelegate* delegate);
  void removeAllDelegates();
  // True when a receiver took the key.
  bool dispatchKeypadMSG(ccKeypadMSGType type);

 private:
  struct Entry {
    CCKeypadDelegate* delegate;
    CCObject* object;
  };
  std::vector<Entry> m_entries;
};

}  // namespace cocos2d
