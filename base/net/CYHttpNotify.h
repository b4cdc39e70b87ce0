// How the HTTP client reports to its owner, on the UI thread. The owner may disconnect, connect
// again, send a new request or release the client from inside any of these calls.
#pragma once

class CYHttpNotify {
 public:
  // The whole request, head and body, has been handed to the socket.
  virtual void OnRequestSent() = 0;
  // The response head is complete; status is its code (0 when the head does not start with
  // "HTTP/1.0 " or "HTTP/1.1 ").
  virtual void OnResponse(int status) = 0;
  // A piece of the body, valid only during the call.
  virtual void OnData(const char* data, int length) = 0;
  // The request has ended: 0 success, else an error code of CYHttpClient.
  virtual void OnComplete(int code) = 0;
  // An error while no request was pending.
  virtual void OnError(int code) = 0;

 protected:
  ~CYHttpNotify() = default;
};
