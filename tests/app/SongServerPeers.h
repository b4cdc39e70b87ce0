// Peers of the song-server client's suites: the scripted song server (a child process on
// 127.0.0.1 that records every raw request head), and a stand-in main screen that records what
// the client asks of it and answers dialog closes as the toolkit does, 10 ms later.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CSongServerClient.h"
#include "app/CSongServerScreen.h"
#include "base/threads/PostedCallback.h"
#include "base/threads/TimeFunctions.h"
#include "songs/SongCatalogue.h"
#include "tests/base/NetTestPeers.h"
#include "tests/support/TestSupport.h"

namespace song_server_test {

// One answer of the server: see tests/app/fixtures/song_server.py.
struct Route {
  int status = 200;
  std::string mode = "length";
  std::string body;
  int repeat = 1;
};

inline std::string JsonString(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

class SongServer {
 public:
  // `folder` holds the routes and the request log; it is not the program folder.
  bool Start(const std::string& folder) {
    m_routes = folder + "/routes.json";
    m_log = folder + "/requests.log";
    // The routes and an empty log are in place before the child starts, so its first request can
    // be answered and Requests returns nothing from an earlier run.
    SetRoutes({});
    std::ofstream(m_log).close();
    if (!m_child.Start({testing_support::kPython, testing_support::SourcePath("tests/app/fixtures/song_server.py"),
                        m_routes, m_log},
                       true)) {
      return false;
    }
    // The child reports its port in its first line: "PORT 8123" gives 8123 from the sixth
    // character on. Other text means the start failed.
    const std::string line = m_child.ReadLine();
    if (line.rfind("PORT ", 0) != 0) return false;
    m_port = std::stoi(line.substr(5));
    return m_port > 0;
  }
  int port() const { return m_port; }

  // Replaces the whole table: a path that is not in the map loses its earlier route.
  void SetRoutes(const std::map<std::string, Route>& routes) {
    std::string json = "{";
    for (const auto& [path, route] : routes) {
      // A size above 1 means that an entry already follows the opening brace.
      if (json.size() > 1) json += ",";
      json += JsonString(path) + ":{\"status\":" + std::to_string(route.status) +
              ",\"mode\":" + JsonString(route.mode) + ",\"body\":" + JsonString(route.body) +
              ",\"repeat\":" + std::to_string(route.repeat) + "}";
    }
    // The temporary stream closes at the end of this statement, so the text is complete before the
    // rename. The rename swaps the file in one step, and a reader sees either the old table or the
    // new one.
    std::ofstream(m_routes + ".new", std::ios::binary) << json << "}";
    std::rename((m_routes + ".new").c_str(), m_routes.c_str());
  }

  // The raw request heads received so far, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    std::ifstream in(m_log);
    std::string line;
    while (std::getline(in, line)) {
      std::string bytes;
      // Two hex digits make one byte: the line "474554" gives "GET". A lone last digit is ignored.
      for (size_t i = 0; i + 1 < line.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
      }
      out.push_back(bytes);
    }
    return out;
  }

 private:
  net_test::Child m_child;
  std::string m_routes;
  std::string m_log;
  int m_port = 0;
};

// The main screen as the client sees it.
class ScreenRecorder : public CSongServerScreen {
 public:
  struct Dialog {
    std::string text, title, button;
    int minimum = 0, maximum = 0, id = 0;
    // Stays -1 until the first SetProgress.
    int position = -1;
    bool closed = false;
    int result = 0, value = -1;
    uint64_t closedAt = 0;
  };
  struct Toast {
    std::string text;
    uint64_t at;
  };

  CSongServerClient* client = nullptr;
  int helpPresses = 0;
  std::vector<Dialog> dialogs;
  std::vector<Toast> toasts;
  int reloads = 0;
  std::vector<SongInfo*> badgeRepaints;

  int GetHelpPressCount() override { return helpPresses; }
  void* ShowProgressDialog(const YWCHAR* text, const YWCHAR* title, const YWCHAR* button, int minimum, int maximum,
                           int dialogId) override {
    Dialog d;
    d.text = testing_support::Narrow(text);
    d.title = testing_support::Narrow(title);
    d.button = testing_support::Narrow(button);
    d.minimum = minimum;
    d.maximum = maximum;
    d.id = dialogId;
    dialogs.push_back(d);
    // The handle is the index plus 1 and not an address, because the vector may move its elements
    // as it grows. The first dialog gets 1, so no handle is null.
    return Handle(dialogs.size() - 1);
  }
  void SetProgress(void* dialog, int minimum, int maximum, int position) override {
    Dialog& d = dialogs.at(Index(dialog));
    EXPECT_FALSE(d.closed) << "progress on a closed dialog";
    d.minimum = minimum;
    d.maximum = maximum;
    d.position = position;
  }
  void CloseProgressDialog(void* dialog, int result, int value) override { Close(dialog, result, value); }
  void ShowServerToast(const YWCHAR* text) override {
    toasts.push_back({testing_support::Narrow(text), TimeGetTickCount()});
  }
  void ReloadSongList() override {
    ++reloads;
    LoadSongList();
    CountSongsToDownload(nullptr);
  }
  void RepaintSongBadges(SongInfo* song) override { badgeRepaints.push_back(song); }

  // While set, dialog results wait until ReleaseResults.
  bool holdResults = false;
  // Posts the held results in the order of their closes; their 10 ms count from the release, not
  // from the close.
  void ReleaseResults() {
    holdResults = false;
    for (const auto& [dialog, packed] : m_held) {
      PostUiCallback(this, dialog, packed, Deliver, 10);
    }
    m_held.clear();
  }

  // The user presses "Cancel" on the open dialog.
  void PressCancel() { Close(Handle(dialogs.size() - 1), CSongServerClient::kResultButton, 0); }
  // A result still held or on its way counts as not done, even though its dialog is closed.
  bool AllDialogsDone() const { return !dialogs.empty() && dialogs.back().closed && m_pending == 0; }

 private:
  static void* Handle(size_t index) { return reinterpret_cast<void*>(index + 1); }
  static size_t Index(void* handle) { return reinterpret_cast<uintptr_t>(handle) - 1; }

  // The toolkit destroys the dialog first and hands its result over 10 ms later.
  void Close(void* dialog, int result, int value) {
    Dialog& d = dialogs.at(Index(dialog));
    // The first close wins, so a dialog yields one result even if Cancel and the client both close
    // it.
    if (d.closed) return;
    d.closed = true;
    d.result = result;
    d.value = value;
    d.closedAt = TimeGetTickCount();
    ++m_pending;
    // Both numbers travel in one word, which Deliver splits with / 2 and % 2, so the value must be
    // 0 or 1. Result 3 with value 1 is packed as 7 and comes out as 3 and 1 again.
    const uintptr_t packed = static_cast<uintptr_t>(result) * 2 + static_cast<uintptr_t>(value);
    if (holdResults) {
      m_held.push_back({reinterpret_cast<uintptr_t>(dialog), packed});
    } else {
      PostUiCallback(this, reinterpret_cast<uintptr_t>(dialog), packed, Deliver, 10);
    }
  }
  static void Deliver(void* self, uintptr_t dialog, uintptr_t packed) {
    auto* screen = static_cast<ScreenRecorder*>(self);
    // Counted down before the client is called, since the client may close another dialog in its
    // answer. A null client drops the result, but the count still settles.
    --screen->m_pending;
    if (screen->client) {
      screen->client->OnProgressResult(reinterpret_cast<void*>(dialog), static_cast<int>(packed / 2),
                                       static_cast<int>(packed % 2));
    }
  }
  // Results of closed dialogs that Deliver has not handed over yet, those in m_held included.
  int m_pending = 0;
  std::vector<std::pair<uintptr_t, uintptr_t>> m_held;
};

}  // namespace song_server_test
