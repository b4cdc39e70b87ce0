/*
 * Drives one transfer at a time through m_state and the HTTP callbacks. A starting method sets the
 * state and calls StartRequest; OnResponse, OnData and OnComplete then judge, store and finish the
 * body. An empty m_targetPath means the reply is kept in memory, otherwise the body goes to that
 * file. A finished download is not installed at once: OnComplete closes the progress dialog, and
 * Install runs when the dialog's result reaches OnProgressResult. The state and the target path
 * must therefore last until that result.
 */
#include "app/CSongServerClient.h"

#include <climits>

#include "app/SongServerAddress.h"
#include "app/SongServerInstall.h"
#include "base/files/AppPaths.h"
#include "base/files/FileFunctions.h"
#include "base/net/CYHttpClient.h"
#include "base/text/StrFormat.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/StringResource.h"
#include "base/threads/ThreadTimer.h"
#include "songs/SongCatalogue.h"
#include "songs/SongFiles.h"
#include "songs/SongInfo.h"

namespace {

const YWCHAR kListDownloadName[] = u"tempdownlist.dat";
const YWCHAR kInstalledListName[] = u"SongList.ini";
const YWCHAR kDownloadSuffix[] = u".tmp";
const char kUserAgent[] = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:28.0)";

// Server messages (string table ids).
constexpr unsigned kTextNewVersion = 3034;
constexpr unsigned kTextSongMissing = 3035;
constexpr unsigned kTextGetSongFailed = 3036;
constexpr unsigned kTextTransferError = 3037;
constexpr unsigned kTextCannotConnect = 3038;
constexpr unsigned kTextDownloading = 3039;
constexpr unsigned kTextSongUpdate = 3040;
constexpr unsigned kTextCancel = 3041;

// How soon a transfer without a server fails: the first poll of a refused connect.
constexpr uint32_t kRefusalDelayMs = 10;

}  // namespace

CSongServerClient::CSongServerClient(CSongServerScreen* screen) : m_screen(screen) {}

CSongServerClient::~CSongServerClient() {
  EndTransfer();
  // EndTransfer leaves this timer alone so that a message can outlast its transfer. Here it must
  // stop, because its callback holds a pointer to this object.
  CancelTimer(&m_toastTimer);
}

int CSongServerClient::GetServerUrl(int entry, char* buffer, int bufferSize) {
  const bool testSet = m_screen->GetHelpPressCount() > kTestSetPresses;
  return MakeSongServerUrl(entry, testSet, buffer, bufferSize);
}

int CSongServerClient::ConnectServer(const char* host, int port) {
  // An existing client is reused, as when a list download follows directly on the version check.
  if (!m_http) {
    CYHttpClient* http = CYHttpClient::Create(0);
    if (!http) return 0;
    http->AddRef();
    http->SetNotify(this);
    m_http = http;
  }
  return m_http->Connect(host, port);
}

int CSongServerClient::StartRequest(const char* url, const YWCHAR* target) {
  m_httpStatus = 0;
  const bool haveServer = GetSongServerHost()[0] != 0;
  // No name is looked up without a server; the transfer fails as a refused connect does.
  if (haveServer && !ConnectServer(GetSongServerHost(), GetSongServerPort())) {
    // The state has to be read before EndTransfer resets it to idle. Only a song download reports
    // the failure to the user.
    if (m_state == kSongDownload) PostToast(kTextCannotConnect, kFailureToastDelay);
    EndTransfer();
    return 0;
  }
  if (!WriteRequestHead(url)) {
    EndTransfer();
    return 0;
  }
  if (target) {
    if (!m_targetFile.Open(target, YFILE_CREATE)) {
      EndTransfer();
      return 0;
    }
    m_targetPath = target;
  } else {
    // A request with a target file leaves m_reply alone: during a list download it still holds the
    // version check's answer, which Install reads.
    m_reply.Empty();
    m_targetPath.Empty();
  }
  m_bytesReceived = 0;
  m_progressRange = 0;
  m_completed = false;
  m_writeFailed = false;
  if (target) {
    YWCHAR text[128], title[128], button[128];
    LoadStringResourceBuf(kTextDownloading, text, 128);
    LoadStringResourceBuf(kTextSongUpdate, title, 128);
    LoadStringResourceBuf(kTextCancel, button, 128);
    m_dialog =
        m_screen->ShowProgressDialog(text, title, button, 0, kInitialRange, kProgressDialogId);
    m_dialogClosing = false;
    if (!m_dialog) {
      // Without its dialog the user could neither follow nor stop the download.
      CloseTarget();
      DeleteTarget();
      EndTransfer();
      return 0;
    }
  }
  // The refusal timer stands in for the connection: RefusalDue calls OnComplete, which cleans up
  // as after any failed transfer.
  if (!haveServer) {
    CancelTimer(&m_refusalTimer);
    m_refusalTimer = ::StartTimer(kRefusalDelayMs, RefusalDue, this);
    if (m_refusalTimer) return 1;
    // With no timer nothing would ever finish this transfer, so it is undone here.
    CloseTarget();
    DeleteTarget();
    CloseProgressDialog(0);
    EndTransfer();
    return 0;
  }
  return m_http->SendRequest(&m_requestHead, nullptr, 0);
}

bool CSongServerClient::WriteRequestHead(const char* url) {
  const char* authority = GetSongServerAuthority();
  // The chain stops at the first part that cannot be added, and the caller then gives up the
  // request.
  return m_requestHead.SetRequestLine(url, YHTTP_GET, YHTTP_1_1) &&
         m_requestHead.AddHeader(YHTTP_HOST, authority) &&
         m_requestHead.AddHeader(YHTTP_USER_AGENT, kUserAgent) &&
         m_requestHead.AddHeader(YHTTP_ACCEPT, "*/*") &&
         m_requestHead.AddHeader(YHTTP_REFERER, authority) &&
         m_requestHead.AddHeader(YHTTP_CONNECTION, "keep-alive");
}

void CSongServerClient::StartVersionCheck() {
  if (m_state != kIdle) return;
  char format[kSongServerUrlSize];
  if (!GetServerUrl(1, format, kSongServerUrlSize)) return;
  // Two numbers of at most 11 characters each take the place of the two "%d".
  char url[kSongServerUrlSize + 24];
  StrFormatA(url, format, SongListVersion, kProgramVersion);
  // A dialog whose result is still on its way belongs to the transfer that ended.
  AbandonTransfer();
  m_state = kVersionCheck;
  StartRequest(url, nullptr);
}

void CSongServerClient::StartListDownload() {
  char url[kSongServerUrlSize];
  YWCHAR target[YMAX_PATH];
  if (!GetServerUrl(2, url, kSongServerUrlSize) ||
      !MakeAppPath(target, kListDownloadName, YMAX_PATH)) {
    return;
  }
  AbandonTransfer();
  m_state = kListDownload;
  // AbandonTransfer has already closed the previous target, which may be this same file.
  FileDelete(target);
  StartRequest(url, target);
}

void CSongServerClient::DownloadSong() {
  SongInfo* song = m_downloadSong;
  if (!song) return;
  char url[kSongServerUrlSize];
  if (!GetServerUrl(3, url, kSongServerUrlSize) ||
      !AppendSongFileToUrl(song->fileName, url, kSongServerUrlSize)) {
    return;
  }
  YWCHAR target[YMAX_PATH];
  const int length = MakeAppPath(target, song->fileName, YMAX_PATH);
  const int suffixLength = StrLenW(kDownloadSuffix);
  // The strict limit leaves room for the four characters of the suffix and the terminator.
  if (!length || length + suffixLength >= YMAX_PATH) return;
  StrCopyW(target + length, kDownloadSuffix);
  AbandonTransfer();
  m_state = kSongDownload;
  FileDelete(target);
  StartRequest(url, target);
}

void CSongServerClient::EndTransfer() {
  if (CYHttpClient* http = m_http) {
    // The member is cleared and the notify pointer removed before the disconnect, so that closing
    // the connection cannot call back into this object. The local pointer keeps the client
    // reachable for Release.
    m_http = nullptr;
    http->SetNotify(nullptr);
    http->Disconnect();
    http->Release();
  }
  m_state = kIdle;
  CloseTarget();
  CancelTimer(&m_refusalTimer);
  m_completed = false;
}

// Unlike EndTransfer, this keeps the HTTP client for the next request and leaves m_state for the
// caller to set.
void CSongServerClient::AbandonTransfer() {
  CloseTarget();
  CancelTimer(&m_refusalTimer);
  m_completed = false;
  if (m_dialog) {
    CloseProgressDialog(0);
    // Its result, when it comes, belongs to the transfer given up here.
    m_dialog = nullptr;
    m_dialogClosing = false;
  }
}

void CSongServerClient::FailTransfer() {
  CloseTarget();
  DeleteTarget();
  m_completed = false;
  // The dialog pointer survives EndTransfer, so the result is still matched later; with
  // m_completed false it installs nothing.
  CloseProgressDialog(0);
  EndTransfer();
}

void CSongServerClient::CloseProgressDialog(int value) {
  if (!m_dialog || m_dialogClosing) return;
  // Set before the screen is called, so a result delivered during that call finds the flag set and
  // can clear it. The flag also limits each dialog to one close request.
  m_dialogClosing = true;
  m_screen->CloseProgressDialog(m_dialog, kResultClosed, value);
}

void CSongServerClient::CloseTarget() {
  if (!m_targetPath.IsEmpty()) m_targetFile.Close();
}

void CSongServerClient::DeleteTarget() {
  if (!m_targetPath.IsEmpty()) FileDelete(m_targetPath);
}

// A song's listed size lowers the cap: 40000 in the catalogue allows 40000 bytes. A size of zero
// or less, or of 16 MiB or more, falls back to 16 MiB.
int CSongServerClient::BodyLimit() const {
  if (m_state != kSongDownload) return kMaxListBytes;
  if (m_downloadSong && m_downloadSong->size > 0 && m_downloadSong->size < kMaxSongBytes) {
    return m_downloadSong->size;
  }
  return kMaxSongBytes;
}

bool CSongServerClient::IsCompleteBody(int code) const {
  if (code != 0 || m_bytesReceived <= 0 || !m_http) return false;
  const int contentLength = m_http->GetContentLength();
  if (contentLength >= 0) {
    // With a declared length of 5000, a body of 4990 bytes counts as cut and is not installed.
    if (m_bytesReceived != contentLength) return false;
  } else {
    // Chunked bodies end with their last chunk; a body that runs to the close cannot tell a
    // finished transfer from a cut one.
    const char* coding = m_http->GetResponse().GetHeader(YHTTP_TRANSFER_ENCODING);
    if (!coding || StrCompareNoCaseNA(coding, "chunked", 7) != 0) return false;
  }
  // The catalogue has the last word: a song listed with 40000 bytes must arrive with exactly that
  // many, even when the HTTP length agrees with the body.
  if (m_state == kSongDownload && m_downloadSong && m_downloadSong->size > 0 &&
      m_bytesReceived != m_downloadSong->size) {
    return false;
  }
  return true;
}

void CSongServerClient::OnResponse(int status) {
  m_httpStatus = status;
  // A version check fails silently; OnComplete sees the stored status.
  if (m_state == kVersionCheck) return;
  if (status == 404) {
    PostToast(kTextSongMissing, kFailureToastDelay);
  } else if (status != 200) {
    PostToast(kTextGetSongFailed, kFailureToastDelay);
  } else if (!m_targetPath.IsEmpty() && m_http && m_http->GetContentLength() > BodyLimit()) {
    // Too large by its own declaration, so it ends before a byte is written. An unknown length of
    // -1 passes here and is held to the limit in OnData.
    FailTransfer();
  }
}

void CSongServerClient::OnData(const char* data, int length) {
  if (m_httpStatus != 200 || !data || length <= 0) return;
  if (!m_targetPath.IsEmpty()) {
    // Comparing with the room left avoids overflow in the sum. With a limit of 40000 and 39000
    // bytes received, a piece of 1001 bytes fails the transfer.
    if (length > BodyLimit() - m_bytesReceived) {
      FailTransfer();
      return;
    }
    if (m_targetFile.Write(data, length) != length) {
      m_writeFailed = true;
      FailTransfer();
      return;
    }
  } else if (m_reply.GetLength() < kReplyKept) {
    // Only the first 64 characters are kept; the rest is counted but dropped.
    const int room = kReplyKept - m_reply.GetLength();
    m_reply.Append(data, length < room ? length : room);
  }
  // The count stops at INT_MAX instead of wrapping, since replies kept in memory have no size
  // limit.
  m_bytesReceived = length > INT_MAX - m_bytesReceived ? INT_MAX : m_bytesReceived + length;
  if (m_dialog && !m_dialogClosing) {
    const int contentLength = m_http ? m_http->GetContentLength() : 0;
    m_progressRange = contentLength == -1 ? kChunkedRange : contentLength;
    m_screen->SetProgress(m_dialog, 0, m_progressRange, m_bytesReceived);
  }
}

void CSongServerClient::OnComplete(int code) {
  if (m_targetPath.IsEmpty() || m_state == kVersionCheck) {
    // The version check, kept in memory; a cut reply counts as none.
    const bool answered = m_httpStatus == 200 && code == 0;
    const int length = m_reply.GetLength();
    // The first character announces a newer list, the second a newer program. "10" starts the list
    // download, "01" only posts the message, and "11" starts the download and leaves the message
    // to Install.
    if (answered && m_state == kVersionCheck && length > 0 && m_reply.GetAt(0) == '1') {
      StartListDownload();
      return;
    }
    if (answered && length > 1 && m_reply.GetAt(1) == '1') {
      PostToast(kTextNewVersion, kNewVersionToastDelay);
    }
    EndTransfer();
    return;
  }
  // The file is closed before it is deleted or installed.
  CloseTarget();
  const bool completed = m_httpStatus == 200 && !m_writeFailed && IsCompleteBody(code);
  if (!completed) DeleteTarget();
  m_completed = completed;
  if (m_dialog) {
    CloseProgressDialog(completed ? 1 : 0);
  } else {
    // Without a dialog no result will come, so the transfer ends here and nothing is installed.
    EndTransfer();
  }
}

void CSongServerClient::OnError(int code) {
  (void)code;
  if (m_dialog && m_dialogClosing) {
    // The transfer is over and its result is on the way; only the connection goes.
    if (CYHttpClient* http = m_http) {
      m_http = nullptr;
      http->SetNotify(nullptr);
      http->Disconnect();
      http->Release();
    }
    return;
  }
  // Remembered because EndTransfer resets the state.
  const bool songDownload = m_state == kSongDownload;
  EndTransfer();
  if (songDownload) PostToast(kTextTransferError, kFailureToastDelay);
}

void CSongServerClient::OnProgressResult(void* dialog, int code, int value) {
  if (code != kResultClosed && code != kResultButton) return;
  if (!dialog || dialog != m_dialog) return;
  m_dialog = nullptr;
  m_dialogClosing = false;
  // Install depends on m_state, so it must run before EndTransfer.
  if (value == 1 && m_completed) Install();
  EndTransfer();
}

void CSongServerClient::Install() {
  if (m_state == kListDownload) {
    YWCHAR listPath[YMAX_PATH];
    if (!IsSongListFile(m_targetPath) || !MakeAppPath(listPath, kInstalledListName, YMAX_PATH) ||
        !InstallDownloadedFile(m_targetPath, listPath, kMaxListBytes)) {
      FileDelete(m_targetPath);
      return;
    }
    // The song records go with the catalogue.
    m_downloadSong = nullptr;
    // Reached only after the new list is in place; a rejected download leaves the loaded catalogue
    // untouched.
    FreeSongTree();
    m_screen->ReloadSongList();
    if (m_reply.GetLength() > 1 && m_reply.GetAt(1) == '1') {
      PostToast(kTextNewVersion, kNewVersionToastDelay);
    }
  } else if (m_state == kSongDownload) {
    SongInfo* song = m_downloadSong;
    YWCHAR songPath[YMAX_PATH];
    if (!song || !IsBareFileName(song->fileName) ||
        !MakeAppPath(songPath, song->fileName, YMAX_PATH) ||
        !InstallDownloadedFile(m_targetPath, songPath, kMaxSongBytes)) {
      FileDelete(m_targetPath);
      return;
    }
    // The mark goes only after a successful install, so a failed song can be fetched again.
    song->needsDownload = 0;
    CountSongsToDownload(nullptr);
    m_screen->RepaintSongBadges(song);
  }
}

void CSongServerClient::PostToast(unsigned stringId, uint32_t delayMs) {
  // One timer serves all messages: a new one replaces a message still waiting, and the delay
  // starts over.
  CancelTimer(&m_toastTimer);
  LoadStringResourceBuf(stringId, m_toastText, 128);
  m_toastTimer = ::StartTimer(delayMs, ToastDue, this);
}

void CSongServerClient::CancelTimer(_YTimerItem** timer) {
  // Takes the member's address so that it can be nulled as well; a second call then does nothing.
  if (*timer) ::StopTimer(*timer);
  *timer = nullptr;
}

void CSongServerClient::ToastDue(void* self) {
  auto* client = static_cast<CSongServerClient*>(self);
  // Cleared before the screen is called, so a message posted from there keeps its own timer.
  client->CancelTimer(&client->m_toastTimer);
  client->m_screen->ShowServerToast(client->m_toastText);
}

void CSongServerClient::RefusalDue(void* self) {
  auto* client = static_cast<CSongServerClient*>(self);
  client->CancelTimer(&client->m_refusalTimer);
  // m_httpStatus is still 0, so OnComplete treats the transfer as failed: a download loses its
  // file and its dialog closes with value 0.
  client->OnComplete(CYHttpClient::kErrorConnect);
}
