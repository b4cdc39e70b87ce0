// The song-server client: one transfer at a time over plain HTTP, a version check that tells
// whether a newer song list and a newer program exist, the download of the newest song list and
// the download of single songs. Songs and lists are data for the bounded readers; nothing
// downloaded is run. The main screen owns one and forwards its dialog results to it; everything
// runs on the UI thread.
#pragma once

#include <cstdint>

#include "base/files/CYFile.h"
#include "base/net/CYHttpNotify.h"
#include "base/net/CYHttpPkg.h"
#include "base/text/CYStringA.h"
#include "base/text/CYStringW.h"
#include "app/CSongServerScreen.h"

class CYHttpClient;
class SongInfo;
struct _YTimerItem;

class CSongServerClient : public CYHttpNotify {
 public:
  // Transfer states.
  enum : int { kIdle = 0, kVersionCheck = 1, kListDownload = 2, kSongDownload = 3 };
  // The program's version number for the server.
  static constexpr int kProgramVersion = 134;
  static constexpr int kProgressDialogId = 7602;
  // Dialog results: closed by the program, and its one button ("Cancel").
  static constexpr int kResultClosed = 2560;
  static constexpr int kResultButton = 2561;
  // Progress range while no length is known yet, and for a chunked body.
  static constexpr int kInitialRange = 10000;
  static constexpr int kChunkedRange = 10240;
  // Above this many help presses every URL names the server's test folder.
  static constexpr int kTestSetPresses = 10;
  // Bounds on what the server may send.
  static constexpr int kReplyKept = 64;
  static constexpr int kMaxSongBytes = 16 << 20;
  static constexpr int kMaxListBytes = 4 << 20;
  // Delays of the server's messages, in ms.
  static constexpr uint32_t kFailureToastDelay = 500;
  static constexpr uint32_t kNewVersionToastDelay = 1000;

  explicit CSongServerClient(CSongServerScreen* screen);
  ~CSongServerClient();
  CSongServerClient(const CSongServerClient&) = delete;
  CSongServerClient& operator=(const CSongServerClient&) = delete;

  // Entry 0-3 of the active URL set (the test set while the help-press counter is above 10).
  // Returns the length, 0 for an unknown entry or one that does not fit.
  int GetServerUrl(int entry, char* buffer, int bufferSize);
  // Makes the HTTP client when there is none and connects it; the result of its Connect.
  int ConnectServer(const char* host, int port);
  // Starts one GET of `url`, kept in memory (target null) or written to the target file. 1 when
  // it is on its way; 0 when it could not start, and then the transfer has ended.
  int StartRequest(const char* url, const YWCHAR* target);

  // The scheduled check; skipped unless idle.
  void StartVersionCheck();
  // The download of the newest song list into "tempdownlist.dat".
  void StartListDownload();
  // The song the next DownloadSong fetches (a record of the catalogue in use).
  void SetDownloadSong(SongInfo* song) { m_downloadSong = song; }
  SongInfo* GetDownloadSong() const { return m_downloadSong; }
  // Downloads the download song into "<name>.tmp"; a transfer still running ends first. A name
  // that is not a plain file name, or that holds a control character or a space, requests and
  // writes nothing and leaves the song marked.
  void DownloadSong();
  // Drops the HTTP client and closes the target file; state 0. The target path is kept.
  void EndTransfer();
  // Closes the progress dialog with result 2560 and `value` when one is open.
  void CloseProgressDialog(int value);
  // The progress dialog's result (command 7602). Installs a completed download when value is
  // 1, then ends the transfer. Results of a dialog that is no longer the client's are ignored.
  void OnProgressResult(void* dialog, int code, int value);

  int GetState() const { return m_state; }
  const char* GetReply() const { return m_reply.GetString(); }
  const YWCHAR* GetTargetPath() const { return m_targetPath.GetString(); }
  int GetBytesReceived() const { return m_bytesReceived; }
  int GetProgressRange() const { return m_progressRange; }
  int GetHttpStatus() const { return m_httpStatus; }
  const CYHttpPkg& GetRequestHead() const { return m_requestHead; }

  // CYHttpNotify.
  void OnRequestSent() override {}
  void OnResponse(int status) override;
  void OnData(const char* data, int length) override;
  void OnComplete(int code) override;
  void OnError(int code) override;

 private:
  bool WriteRequestHead(const char* url);
  // Ends whatever runs before a new transfer takes over: the file closes and the dialog closes
  // without installing.
  void AbandonTransfer();
  // A transfer that went wrong on the client's side (cap, write error): the file is closed and
  // deleted, the dialog closes with value 0, the transfer ends.
  void FailTransfer();
  bool IsCompleteBody(int code) const;
  int BodyLimit() const;
  void CloseTarget();
  void DeleteTarget();
  void Install();
  void PostToast(unsigned stringId, uint32_t delayMs);
  void CancelTimer(_YTimerItem** timer);
  static void ToastDue(void* self);
  static void RefusalDue(void* self);

  CSongServerScreen* m_screen;
  CYHttpClient* m_http = nullptr;
  CYHttpPkg m_requestHead;
  CYStringW m_targetPath;
  CYFile m_targetFile;
  CYStringA m_reply;
  SongInfo* m_downloadSong = nullptr;
  int m_state = kIdle;
  int m_bytesReceived = 0;
  int m_progressRange = 0;
  int m_httpStatus = 0;
  void* m_dialog = nullptr;
  bool m_dialogClosing = false;
  // Set by a download whose body arrived whole and was written; cleared when a transfer ends.
  bool m_completed = false;
  bool m_writeFailed = false;

  _YTimerItem* m_toastTimer = nullptr;
  YWCHAR m_toastText[128] = {};
  // Without a server address a transfer fails a moment later, as a refused connect does.
  _YTimerItem* m_refusalTimer = nullptr;
};
