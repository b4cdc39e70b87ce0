#include "base/net/CYHttpClient.h"

#include "base/net/CYSocket.h"

YIMPLEMENT_CLASS(CYHttpClient, CYObject)

namespace {

// Keeps the client alive for the length of a notification: its owner may release it inside.
class SelfHold {
 public:
  explicit SelfHold(CYObject* object) : m_object(object) { m_object->AddRef(); }
  ~SelfHold() { m_object->Release(); }
  SelfHold(const SelfHold&) = delete;
  SelfHold& operator=(const SelfHold&) = delete;

 private:
  CYObject* m_object;
};

}  // namespace

CYHttpClient* CYHttpClient::Create(intptr_t userValue) {
  auto* client = new CYHttpClient(userValue);
  if (!client) return nullptr;
  if (!client->m_reader.IsUsable()) {
    delete client;
    return nullptr;
  }
  client->EnableRefCount();
  return client;
}

CYHttpClient::~CYHttpClient() {
  m_notify = nullptr;
  Disconnect();
}

int CYHttpClient::Connect(const char* host, int port) {
  m_host = host;
  m_port = port;
  Disconnect();
  CYSocket* socket = CYSocket::Create(m_userValue);
  if (!socket) return 0;
  socket->AddRef();
  m_socket = socket;
  socket->SetNotify(this);
  m_flags = kConnecting;
  m_failed = false;
  m_idleCount = 0;
  return socket->Connect(host, port);
}

int CYHttpClient::SendRequest(const CYHttpPkg* request, const void* body, int length) {
  if (m_flags & (kSending | kAwaiting)) return 0;
  if (!request || length < 0 || (length > 0 && !body)) return 0;
  ResetTransfer();
  m_request = request;
  m_body = static_cast<const char*>(body);
  m_bodyLength = body ? length : 0;
  m_flags |= kSending | kAwaiting;
  m_reader.Begin();
  return SendPending();
}

void CYHttpClient::Disconnect() {
  if (CYSocket* socket = m_socket) {
    m_socket = nullptr;
    socket->SetNotify(nullptr);
    socket->Close();
    socket->Release();
  }
  m_flags = 0;
  m_reader.Stop();
}

int CYHttpClient::GetContentLength() const {
  switch (m_reader.GetBodyMode()) {
    case CYHttpResponseReader::kLengthBody: return m_reader.GetContentLength();
    case CYHttpResponseReader::kChunkedBody:
    case CYHttpResponseReader::kUntilCloseBody: return -1;
    case CYHttpResponseReader::kNoBody: break;
  }
  return 0;
}

void CYHttpClient::ResetTransfer() {
  m_request = nullptr;
  m_body = nullptr;
  m_bodyLength = 0;
  m_headSent = 0;
  m_bodySent = 0;
  m_idleCount = 0;
  m_failed = false;
  m_reader.Reset();
}

int CYHttpClient::SendPending() {
  if (!m_socket) return 0;
  if (!(m_flags & kSending) || !(m_flags & kConnected)) return 1;
  const int headLength = m_request ? m_request->GetLength() : 0;
  // As much as the socket takes now; the rest goes at its next OnSend(0).
  for (;;) {
    const char* piece;
    int rest;
    int* sent;
    if (m_headSent < headLength) {
      piece = m_request->GetText() + m_headSent;
      rest = headLength - m_headSent;
      sent = &m_headSent;
    } else if (m_bodySent < m_bodyLength) {
      piece = m_body + m_bodySent;
      rest = m_bodyLength - m_bodySent;
      sent = &m_bodySent;
    } else {
      break;
    }
    const int accepted = m_socket->Send(piece, rest);
    if (accepted < 0) {
      Fail(kErrorSend);
      return 0;
    }
    *sent += accepted;
    if (accepted < rest) return 1;
  }
  m_flags &= ~kSending;
  m_idleCount = 0;
  if (m_notify) m_notify->OnRequestSent();
  return 1;
}

void CYHttpClient::Fail(int code) {
  if (m_failed) return;
  m_failed = true;
  m_reader.Stop();
  if (!m_notify) {
    Disconnect();
    return;
  }
  if (m_flags & kAwaiting) {
    m_notify->OnComplete(code);
  } else {
    m_notify->OnError(code);
  }
}

void CYHttpClient::OnConnect(int status) {
  SelfHold hold(this);
  m_idleCount = 0;
  m_flags &= ~kConnecting;
  if (status != 0) {
    Fail(kErrorConnect);
    return;
  }
  m_flags |= kConnected;
}

void CYHttpClient::OnSend(int status) {
  SelfHold hold(this);
  m_idleCount = 0;
  if (status == 3) {
    Fail(kErrorSend);
    return;
  }
  SendPending();
}

void CYHttpClient::OnReceive(int status, const char* data, int length) {
  SelfHold hold(this);
  m_idleCount = 0;
  if (status != 0) {
    Fail(kErrorReceive);
    return;
  }
  // Bytes that come while no response is awaited are dropped.
  if ((m_flags & kAwaiting) && !m_failed) m_reader.Feed(data, length, this);
}

void CYHttpClient::OnClose(int code) {
  SelfHold hold(this);
  m_idleCount = 0;
  // A response still being read ends with the connection: completed when it runs to the
  // close, failed at once otherwise.
  if ((m_flags & kAwaiting) && !m_failed && m_reader.IsActive()) {
    m_reader.ConnectionEnded(code == 7, this);
  }
}

void CYHttpClient::OnIdle() {
  SelfHold hold(this);
  int pending;
  if (m_flags & kConnecting) {
    pending = kErrorConnectTimeout;
  } else if (m_flags & kSending) {
    pending = kErrorSendTimeout;
  } else if (m_flags & kAwaiting) {
    pending = kErrorResponseTimeout;
  } else {
    return;
  }
  if (++m_idleCount > kIdleLimit) {
    m_idleCount = 0;
    Fail(pending);
  }
}

void CYHttpClient::OnHead(int status) {
  if (m_notify) m_notify->OnResponse(status);
}

void CYHttpClient::OnBody(const char* data, int length) {
  if (m_notify) m_notify->OnData(data, length);
}

void CYHttpClient::OnEnd(int code) {
  if (code != 0) {
    Fail(code);
    return;
  }
  m_flags &= ~kAwaiting;
  if (m_notify) m_notify->OnComplete(0);
}
