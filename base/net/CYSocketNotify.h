// How a socket reports to its owner. Every call comes on the UI thread, from the socket's poll or
// its name look-up; the owner may close, reconnect or drop the socket from inside any of them.
#pragma once

class CYSocketNotify {
 public:
  // 0 connected; 1 the connection could not be made (look-up failed, refused, or a polling
  // error while connecting).
  virtual void OnConnect(int status) = 0;
  // 0 the socket can take data (once connected, and after a Send once its data has gone);
  // 3 a polling error while sending.
  virtual void OnSend(int status) = 0;
  // Status 0 with up to 4096 received bytes, valid only during the call.
  virtual void OnReceive(int status, const char* data, int length) = 0;
  // -1 after a polling or receive error, 7 when the peer closed, 0 when the socket is closed
  // (an error or a peer close is followed by a second call with 0).
  virtual void OnClose(int code) = 0;
  // Nothing happened for more than a second (and at the first quiet poll after a connect starts).
  virtual void OnIdle() = 0;

 protected:
  ~CYSocketNotify() = default;
};
