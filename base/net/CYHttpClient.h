// Sends one HTTP/1.x request at a time over a CYSocket and hands the response to its owner
// through CYHttpNotify: the status, the body as it arrives, completion, and errors, with
// time-outs counted in the socket's idle ticks. Everything runs on the UI thread.
#pragma once

#include <cstdint>

#include "base/net/CYHttpNotify.h"
#include "base/net/CYHttpPkg.h"
#include "base/core/CYObject.h"
#include "base/net/CYSocketNotify.h"
#include "base/text/CYStringA.h"
#include "base/net/HttpResponseReader.h"

class CYSocket;

class CYHttpClient : public CYObject,
                     public CYSocketNotify,
                     private CYHttpResponseReader::Receiver {
  YDECLARE_CLASS(CYHttpClient)

 public:
  enum : unsigned {
    kConnecting = 1,
    kConnected = 2,
    kSending = 0x10,   // the request is still going out
    kAwaiting = 0x100  // a response is awaited
  };
  // Error codes of OnComplete and OnError.
  enum : int {
    kErrorConnect = 1,
    kErrorConnectTimeout = 2,
    kErrorSend = 3,
    kErrorSendTimeout = 4,
    kErrorReceive = 5,  // also a malformed response, or one the connection cut short
    kErrorResponseTimeout = 6
  };
  // Quiet idle ticks in a row that are borne; the next one fails the pending step.
  static constexpr int kIdleLimit = 16;

  // A new client, counted with no holders (the owner takes its reference with AddRef), or null
  // when memory ran out.
  static CYHttpClient* Create(intptr_t userValue);
  ~CYHttpClient() override;

  void SetNotify(CYHttpNotify* notify) { m_notify = notify; }

  // Drops any connection and starts a new one to host:port. The result of the socket's Connect:
  // 1 started, 0 not.
  int Connect(const char* host, int port);
  // Sends `request` (kept by the caller until the request has ended) and `length` bytes of
  // `body` (may be null). 0 while a request is being sent or answered; else the result of the
  // first send step (0 when it failed). A request given before the connection is made goes out
  // once it is.
  int SendRequest(const CYHttpPkg* request, const void* body, int length);
  // Detaches, closes and releases the socket; all flags clear.
  void Disconnect();
  // The Content-Length of the response being read; -1 when its length is not known in advance
  // (chunked, or up to the close); 0 otherwise.
  int GetContentLength() const;
  // Clears everything about the current request and response.
  void ResetTransfer();

  unsigned GetFlags() const { return m_flags; }
  const char* GetHost() const { return m_host.GetString(); }
  int GetPort() const { return m_port; }
  // The response head read so far (empty until complete).
  const CYHttpPkg& GetResponse() const { return m_reader.GetHead(); }

  // The socket's side.
  void OnConnect(int status) override;
  void OnSend(int status) override;
  void OnReceive(int status, const char* data, int length) override;
  void OnClose(int code) override;
  void OnIdle() override;

 private:
  explicit CYHttpClient(intptr_t userValue) : m_userValue(userValue) {}

  int SendPending();
  void Fail(int code);

  // The reader's side.
  void OnHead(int status) override;
  void OnBody(const char* data, int length) override;
  void OnEnd(int code) override;

  intptr_t m_userValue;
  CYSocket* m_socket = nullptr;
  unsigned m_flags = 0;
  CYStringA m_host;
  int m_port = 0;
  int m_idleCount = 0;
  // Set once the current request has failed: a failure is reported once.
  bool m_failed = false;

  const CYHttpPkg* m_request = nullptr;
  const char* m_body = nullptr;
  int m_bodyLength = 0;
  int m_headSent = 0;
  int m_bodySent = 0;

  CYHttpResponseReader m_reader;
  CYHttpNotify* m_notify = nullptr;
};
