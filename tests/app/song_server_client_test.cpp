// The song-server client against a scripted server on 127.0.0.1, on the virtual clock, with a
// stand-in main screen. The program folder is a temporary folder.
#include "app/CSongServerClient.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/SongServerAddress.h"
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/net/CYHttpClient.h"
#include "base/threads/TimeFunctions.h"
#include "songs/SongCatalogue.h"
#include "songs/SongInfo.h"
#include "songs/UserData.h"
#include "tests/app/SongServerPeers.h"
#include "tests/base/NetLoop.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/TestSupport.h"

using song_server_test::Route;
using song_server_test::ScreenRecorder;
using song_server_test::SongServer;
using songs_test::Utf16File;
using testing_support::Narrow;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// Drives the song-server client through version checks, list updates and song downloads, and
// checks what it sends, shows and leaves on disk. A test gives the server its routes, starts a
// transfer, runs the virtual loop until the client is idle, and then compares the recorded
// requests, dialogs, toasts and files. A song is received into a ".tmp" file and gets its own name
// when it is installed; a new list replaces the loaded song tree. The address, the tree, the user
// data and the list version are global, so the fixture sets them up before each test and resets
// them afterwards.
constexpr int kTuneSize = 30000;
constexpr int kChunkySize = 25000;

// Song bytes with every byte value in them.
std::string SongBytes(int n, int seed) {
  std::string s(static_cast<size_t>(n), '\0');
  for (int i = 0; i < n; ++i) {
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is the seed, but
    // byte 256 is the seed plus 1. A block that is lost, doubled or written at the wrong offset
    // therefore shows in a comparison.
    s[static_cast<size_t>(i)] = static_cast<char>((i * 7 + seed + i / 251) % 256);
  }
  return s;
}

std::string SongXml(const std::string& file, int size, const std::string& title) {
  return "<song chn=\"1\" track=\"0\" prg=\"0\"><file name=\"" + file + "\" size=\"" + std::to_string(size) +
         "\"/><title lang=\"default\" value=\"" + title + "\"/></song>\n";
}

// The text declares itself UTF-16, so the callers pass it through Utf16File before it is written
// or served. The version given here is the one that ends up in SongListVersion.
std::string ListXml(int version, const std::string& songs) {
  return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<SongList version=\"1\">\n"
         "<header version=\"" +
         std::to_string(version) +
         "\">\n"
         "<SongFolder><FolderTitle lang=\"default\" value=\"Cloud\"/>\n" +
         songs + "</SongFolder>\n</SongList>\n";
}

// "free.mid" is listed with size 0, so the client has no size to hold the body to. "here.mid" is
// put on disk by SetUp with its 5 bytes, so it does not count as a song to download; the other
// three do.
const std::string kBuiltinSongs = SongXml("tune.mid", kTuneSize, "Tune") +
                                  SongXml("chunky.mid", kChunkySize, "Chunky") + SongXml("free.mid", 0, "Free") +
                                  SongXml("here.mid", 5, "Here");
// "fresh.mid" is in the new list but not in the built-in one, so finding it in the tree proves
// that the new list was loaded.
const std::string kNewListSongs = kBuiltinSongs + SongXml("fresh.mid", 10, "Fresh");

const char kVersionPath[] = "/vexlo133/tn.php";
const char kListPath[] = "/vexlo133/tnsl.dat";

class SongServerClientTest : public ::testing::Test {
 protected:
  // The order matters. The built-in list and "here.mid" must be on disk before LoadSongList reads
  // them, and the server must be running before its port can go into the address. The baseline is
  // taken last, so that it includes the files made here.
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir.path() + "/app").c_str()), 1);
    AppResRegisterTable(nullptr, 0);
    RegisterBuiltInStringTable();
    // The built-in list lies in AppRes. A downloaded list is installed as SongList.ini directly in
    // the app folder, so the two can be told apart.
    dir.Write("app/AppRes/SongList.ini", Utf16File(ListXml(100, kBuiltinSongs)));
    dir.Write("app/AppRes/default/here.mid", "HERE!");
    ASSERT_EQ(LoadUserData(), 1);
    ASSERT_EQ(LoadSongList(), 1);
    ASSERT_EQ(SongListVersion, 100);
    ASSERT_EQ(::mkdir((dir.path() + "/server").c_str(), 0700), 0);
    ASSERT_TRUE(server.Start(dir.path() + "/server"));
    UseServer(server.port());
    client = std::make_unique<CSongServerClient>(&screen);
    // Client and screen point at each other, so TearDown has to clear this pointer when the client
    // goes.
    screen.client = client.get();
    baseline = Files();
  }
  // The client goes first, while the loop and the song tree still exist. The loop then runs
  // another 50 ms of virtual time, so that work already queued is handled before the tree and the
  // user data are freed.
  void TearDown() override {
    client.reset();
    screen.client = nullptr;
    loop.pump.RunFor(50);
    FreeSongTree();
    FreeUserData();
    SetSongServerAddress("");
    SongListVersion = -1;
    UseBuiltinSongList = 1;
  }

  // Keeps the authority as well, because Url() and Head() build the expected text from it. A test
  // that calls SetSongServerAddress itself leaves that text as it was.
  void UseServer(int port) {
    authority = "127.0.0.1:" + std::to_string(port);
    ASSERT_EQ(SetSongServerAddress(authority.c_str()), 1);
  }
  std::string Url(const std::string& path) const { return "http://" + authority + path; }
  // The head every request must have.
  std::string Head(const std::string& url) const {
    // The request line carries the absolute URL, while Host and Referer carry the bare authority
    // without a scheme. The comparison is byte for byte, so the order of the header lines counts
    // too.
    return "GET " + url + " HTTP/1.1\r\nHost: " + authority +
           "\r\nUser-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:28.0)\r\nAccept: */*\r\n"
           "Referer: " +
           authority + "\r\nConnection: keep-alive\r\n\r\n";
  }

  // Searches the songs directly inside the top-level folders and returns null when there is no
  // tree or no match. The lists used here have a single folder.
  SongInfo* Song(const std::string& fileName) {
    SongTree* tree = GetSongTree();
    for (SongInfo** folder = tree ? tree->GetFirst() : nullptr; folder; folder = tree->GetNext(folder)) {
      for (SongInfo** s = tree->GetFirstChild(folder); s; s = tree->GetNext(s)) {
        if (Narrow((*s)->fileName) == fileName) return *s;
      }
    }
    return nullptr;
  }
  // A failed ASSERT here leaves this helper but not the test that called it, so the caller still
  // runs on to its own checks.
  void Download(const std::string& fileName) {
    SongInfo* song = Song(fileName);
    ASSERT_NE(song, nullptr) << fileName;
    client->SetDownloadSong(song);
    client->DownloadSong();
  }
  // Runs until the transfer is over and every dialog result has been handled. A step that took
  // in bytes is followed by the next without the loop's real pause, so that bodies of many MiB
  // pass in moments; a quiet step pauses as the loop's own Settle does.
  bool SettleIdle(int maxSteps = 3000) {
    // An idle client is not enough: a dialog's result arrives after the transfer has ended, and
    // the install depends on it. A version check that opens no dialog is done as soon as the
    // client is idle.
    const auto done = [&] {
      return client->GetState() == CSongServerClient::kIdle && (screen.dialogs.empty() || screen.AllDialogsDone());
    };
    int pauses = 0;
    int seen = client->GetBytesReceived();
    // Each step moves the virtual clock on by 10 ms, so the default of 3000 steps gives up after
    // 30 virtual seconds and 8000 steps after 80.
    for (int i = 0; i < maxSteps && !done(); ++i) {
      if (client->GetBytesReceived() == seen) {
        // This pause is in real time, because the socket's peer does not run on the virtual clock.
        // The first 50 quiet steps wait 1 ms each and later ones 10 ms, which keeps short
        // transfers quick.
        std::this_thread::sleep_for(std::chrono::milliseconds(pauses++ < 50 ? 1 : 10));
      }
      // Noted before the step, so that the next round sees whether this step brought in bytes.
      seen = client->GetBytesReceived();
      loop.pump.RunFor(10);
    }
    return done();
  }

  // Every file below the temporary folder, relative to it, sorted.
  std::vector<std::string> Files() const {
    // Folders are left out and contents are not compared: equal lists mean that no file appeared
    // or vanished, not that none was rewritten.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir.path()));
    }
    // Directory iteration has no defined order, so the lists are sorted to make them comparable.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string AppFile(const std::string& name) const { return dir.path() + "/app/" + name; }
  bool AppFileExists(const std::string& name) const { return std::filesystem::exists(AppFile(name)); }

  // Declared first and so destroyed last: the server, the screen and the client are gone before
  // the loop is.
  net_test::VirtualNetLoop loop;
  songs_test::ScopedLocale locale{"en_GB.UTF-8"};
  TempDir dir;
  SongServer server;
  std::string authority;
  ScreenRecorder screen;
  std::unique_ptr<CSongServerClient> client;
  std::vector<std::string> baseline;
};

TEST_F(SongServerClientTest, EveryRequestKindHasTheExactHead) {
  server.SetRoutes({{kVersionPath, {200, "length", "1"}},
                    {kListPath, {200, "length", Utf16File(ListXml(200, kNewListSongs))}},
                    {"/vexlo133/song/tune.mid", {200, "length", SongBytes(kTuneSize, 1)}}});
  client->StartVersionCheck();
  EXPECT_EQ(client->GetState(), CSongServerClient::kVersionCheck);
  ASSERT_TRUE(SettleIdle());
  Download("tune.mid");
  ASSERT_TRUE(SettleIdle());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // v1 is the version of the loaded list: 100 from SetUp here, and 200 in the second check,
  // because the first one installed a list of version 200. The reply "1" is what makes the client
  // ask for the list in the next request.
  EXPECT_EQ(requests[0], Head(Url("/vexlo133/tn.php?v1=100&v2=134")));
  EXPECT_EQ(requests[1], Head(Url("/vexlo133/tnsl.dat")));
  EXPECT_EQ(requests[2], Head(Url("/vexlo133/song/tune.mid")));
  // The target path still names the temporary file after the song has been installed.
  EXPECT_EQ(Narrow(client->GetTargetPath()), AppFile("tune.mid.tmp"));

  // Ten extra presses of the help tab keep the release folder; the eleventh turns to the test
  // folder, for every kind of request.
  server.SetRoutes({{"/vexlotest/tn.php", {200, "length", "1"}},
                    {"/vexlotest/tnsl.dat", {200, "length", Utf16File(ListXml(300, kNewListSongs))}},
                    {"/vexlotest/song/fresh.mid", {200, "length", SongBytes(10, 2)}}});
  screen.helpPresses = 10;
  char url[kSongServerUrlSize];
  // The folder is chosen when the URL is made, from the number of presses at that moment, so the
  // same client can change folders between two calls.
  ASSERT_GT(client->GetServerUrl(2, url, sizeof(url)), 0);
  EXPECT_EQ(std::string(url), Url("/vexlo133/tnsl.dat"));
  screen.helpPresses = 11;
  client->StartVersionCheck();
  ASSERT_TRUE(SettleIdle());
  Download("fresh.mid");
  ASSERT_TRUE(SettleIdle());
  const auto later = server.Requests();
  // The server's record keeps growing when the routes are replaced, so the second round starts at
  // index 3.
  ASSERT_EQ(later.size(), 6u);
  EXPECT_EQ(later[3], Head(Url("/vexlotest/tn.php?v1=200&v2=134")));
  EXPECT_EQ(later[4], Head(Url("/vexlotest/tnsl.dat")));
  EXPECT_EQ(later[5], Head(Url("/vexlotest/song/fresh.mid")));
  EXPECT_EQ(SongListVersion, 300);
  EXPECT_EQ(ReadFileBytes(AppFile("fresh.mid")), SongBytes(10, 2));
}

TEST_F(SongServerClientTest, VersionRepliesDecideListAndNewVersionToast) {
  const std::string newVersion = "Tinkla has new version! Check it in App Store";
  struct Case {
    const char* reply;
    bool listInstalled;
    bool toast;
  };
  // The first character decides on the list and the second on the toast, and only '1' means yes:
  // "01" shows the toast without fetching a list, and "2" does neither, like an empty reply.
  for (const Case& c : {Case{"11", true, true}, Case{"01", false, true}, Case{"1", true, false}, Case{"", false, false},
                        Case{"10", true, false}, Case{"2", false, false}}) {
    SCOPED_TRACE(c.reply);
    // An earlier case may have installed version 200. Removing that file and loading again brings
    // back the built-in list, so each case starts at version 100.
    std::filesystem::remove(AppFile("SongList.ini"));
    FreeSongTree();
    ASSERT_EQ(LoadSongList(), 1);
    screen.dialogs.clear();
    screen.toasts.clear();
    screen.reloads = 0;
    const size_t before = server.Requests().size();
    server.SetRoutes({{kVersionPath, {200, "length", c.reply}},
                      {kListPath, {200, "length", Utf16File(ListXml(200, kNewListSongs))}}});
    client->StartVersionCheck();
    // Keeps the first moment at which the client was seen idle, for the toast check below. Zero
    // means not seen yet.
    uint64_t idleAt = 0;
    ASSERT_TRUE(loop.Settle([&] {
      if (client->GetState() == CSongServerClient::kIdle && !idleAt) idleAt = TimeGetTickCount();
      return idleAt && (screen.dialogs.empty() || screen.AllDialogsDone());
    }));
    // Long enough for the toast, which is due after one second, and for a toast that must not come
    // to give itself away.
    loop.pump.RunFor(2000);
    // A list that is fetched costs one request more than the version check alone.
    EXPECT_EQ(server.Requests().size() - before, c.listInstalled ? 2u : 1u);
    EXPECT_EQ(screen.reloads, c.listInstalled ? 1 : 0);
    EXPECT_EQ(SongListVersion, c.listInstalled ? 200 : 100);
    EXPECT_EQ(Song("fresh.mid") != nullptr, c.listInstalled);
    EXPECT_FALSE(AppFileExists("tempdownlist.dat"));
    ASSERT_EQ(screen.toasts.size(), c.toast ? 1u : 0u);
    if (c.listInstalled) {
      ASSERT_EQ(screen.dialogs.size(), 1u);
      EXPECT_EQ(screen.dialogs[0].value, 1);
      EXPECT_EQ(ReadFileBytes(AppFile("SongList.ini")), Utf16File(ListXml(200, kNewListSongs)));
    }
    if (c.toast) {
      EXPECT_EQ(screen.toasts[0].text, newVersion);
      if (c.listInstalled) {
        // A second after the list went in (the dialog's result comes 10 ms after its close).
        EXPECT_EQ(screen.toasts[0].at - (screen.dialogs[0].closedAt + 10), 1000u);
      } else {
        // The idle state is noticed between two loop steps and so perhaps a little late. The
        // measured gap may then fall short of 1000 ms by up to 10 ms, but cannot exceed it.
        EXPECT_GE(screen.toasts[0].at - idleAt, 990u);
        EXPECT_LE(screen.toasts[0].at - idleAt, 1000u);
      }
    }
  }
}

TEST_F(SongServerClientTest, SongsInstallWithTheirProgressRange) {
  struct Case {
    const char* file;
    const char* mode;
    int size;
    int range;
  };
  // Three of the four listed songs are missing; "here.mid" is already on disk.
  int toDownload = CountSongsToDownload(nullptr);
  ASSERT_EQ(toDownload, 3);
  // A reply with a length sets the progress range to that length. A chunked reply announces no
  // total, so the range is kChunkedRange, even for "chunky.mid", whose size is in the list.
  for (const Case& c : {Case{"tune.mid", "length", kTuneSize, kTuneSize},
                        Case{"chunky.mid", "chunked", kChunkySize, CSongServerClient::kChunkedRange},
                        Case{"free.mid", "chunked", 777, CSongServerClient::kChunkedRange}}) {
    SCOPED_TRACE(c.file);
    screen.dialogs.clear();
    screen.badgeRepaints.clear();
    const std::string bytes = SongBytes(c.size, c.size);
    server.SetRoutes({{std::string("/vexlo133/song/") + c.file, {200, c.mode, bytes}}});
    SongInfo* song = Song(c.file);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(song->needsDownload, 1);
    Download(c.file);
    EXPECT_EQ(client->GetState(), CSongServerClient::kSongDownload);
    ASSERT_EQ(screen.dialogs.size(), 1u);
    const auto& shown = screen.dialogs[0];
    EXPECT_EQ(shown.text, "Donwloading...");
    EXPECT_EQ(shown.title, "Song Update");
    EXPECT_EQ(shown.button, "Cancel");
    EXPECT_EQ(shown.id, 7602);
    // Nothing has been received yet, so this is the range the dialog opens with. The range that
    // fits the reply is checked after the transfer.
    EXPECT_EQ(shown.maximum, 10000);
    ASSERT_TRUE(SettleIdle());
    const auto& d = screen.dialogs[0];
    // The client closed the dialog itself. A press of Cancel would give kResultButton instead.
    EXPECT_EQ(d.result, CSongServerClient::kResultClosed);
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(d.minimum, 0);
    EXPECT_EQ(d.maximum, c.range);
    // The position counts the bytes received, whichever range is set.
    EXPECT_EQ(d.position, c.size);
    EXPECT_EQ(ReadFileBytes(AppFile(c.file)), bytes);
    EXPECT_FALSE(AppFileExists(std::string(c.file) + ".tmp"));
    EXPECT_EQ(song->needsDownload, 0);
    // The expected count drops by one with each installed song, from 3 to 0, so a song counted
    // twice or not at all fails here.
    EXPECT_EQ(CountSongsToDownload(nullptr), --toDownload);
    EXPECT_EQ(screen.badgeRepaints, std::vector<SongInfo*>{song});
    EXPECT_TRUE(screen.toasts.empty());
  }
}

TEST_F(SongServerClientTest, AFailedStatusShowsItsToastAndInstallsNothing) {
  struct Case {
    int status;
    const char* toast;
  };
  // 404 has a text of its own, while other failures share one. A redirect counts as a failure too
  // and is not followed.
  for (const Case& c :
       {Case{404, "Song doesnot exist in cloud!"}, Case{500, "Get song failed!"}, Case{302, "Get song failed!"}}) {
    SCOPED_TRACE(c.status);
    screen.dialogs.clear();
    screen.toasts.clear();
    server.SetRoutes({{"/vexlo133/song/tune.mid", {c.status, "length", "<html>error</html>"}}});
    Download("tune.mid");
    ASSERT_TRUE(SettleIdle());
    // The toast comes 500 ms after the dialog closes, so the client being idle does not mean that
    // it has been shown.
    loop.pump.RunFor(1000);
    ASSERT_EQ(screen.dialogs.size(), 1u);
    EXPECT_EQ(screen.dialogs[0].value, 0);
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].text, c.toast);
    // The status and the end of the empty body arrive together; the toast waits 500 ms.
    EXPECT_EQ(screen.toasts[0].at - screen.dialogs[0].closedAt, 500u);
    EXPECT_EQ(Song("tune.mid")->needsDownload, 1);
    EXPECT_EQ(Files(), baseline);
  }
}

TEST_F(SongServerClientTest, CancelLeavesThePartThenTheSameSongStartsOver) {
  const std::string first = SongBytes(kTuneSize, 3);
  // This route sends half of the body and then holds the connection open, which leaves the
  // transfer running with 15000 of 30000 bytes received.
  server.SetRoutes({{"/vexlo133/song/tune.mid", {200, "stall", first}}});
  Download("tune.mid");
  // A check asked for while a transfer runs is skipped.
  client->StartVersionCheck();
  EXPECT_EQ(client->GetState(), CSongServerClient::kSongDownload);
  ASSERT_TRUE(loop.Settle([&] { return screen.dialogs.at(0).position >= kTuneSize / 2; }));
  // The dialog's button ends the transfer. The part received so far stays in the ".tmp" file, and
  // the song keeps its download mark.
  screen.PressCancel();
  ASSERT_TRUE(SettleIdle());
  EXPECT_EQ(screen.dialogs[0].result, CSongServerClient::kResultButton);
  EXPECT_EQ(ReadFileBytes(AppFile("tune.mid.tmp")), first.substr(0, kTuneSize / 2));
  EXPECT_FALSE(AppFileExists("tune.mid"));
  EXPECT_EQ(Song("tune.mid")->needsDownload, 1);

  // The next try starts from an empty file: only its own bytes are in it.
  const std::string second = SongBytes(kTuneSize, 4);
  server.SetRoutes({{"/vexlo133/song/tune.mid", {200, "stall", second}}});
  Download("tune.mid");
  ASSERT_TRUE(loop.Settle([&] { return screen.dialogs.at(1).position >= kTuneSize / 2; }));
  EXPECT_EQ(ReadFileBytes(AppFile("tune.mid.tmp")), second.substr(0, kTuneSize / 2));
  // The stalled request has already been answered, so these routes serve the next request, which
  // gets the complete body.
  server.SetRoutes({{"/vexlo133/song/tune.mid", {200, "length", second}}});
  // A new download ends the one that runs: its dialog closes without installing.
  Download("tune.mid");
  ASSERT_TRUE(SettleIdle());
  ASSERT_EQ(screen.dialogs.size(), 3u);
  // The replaced transfer closes its dialog with 0. The one that took its place closes with 1 and
  // is the one that installs, so the badge is repainted once.
  EXPECT_EQ(screen.dialogs[1].value, 0);
  EXPECT_EQ(screen.dialogs[2].value, 1);
  EXPECT_EQ(ReadFileBytes(AppFile("tune.mid")), second);
  EXPECT_FALSE(AppFileExists("tune.mid.tmp"));
  EXPECT_EQ(Song("tune.mid")->needsDownload, 0);
  EXPECT_EQ(screen.badgeRepaints.size(), 1u);
  // Three downloads make three requests; the version check that was skipped sent none.
  EXPECT_EQ(server.Requests().size(), 3u);
}

// The result of a closed dialog can arrive when another transfer is already running. The client
// must not take it for the result of the new one, or the version check would end early and its
// toast would be lost.
TEST_F(SongServerClientTest, TheResultOfAnEndedTransfersDialogLeavesTheNextTransferAlone) {
  SongInfo small;
  // Ten units are the nine characters of the name and its terminator.
  std::copy_n(u"small.mid", 10, small.fileName);
  small.size = 5;
  small.needsDownload = 1;
  server.SetRoutes(
      {{"/vexlo133/song/small.mid", {200, "length", std::string(100, 's')}}, {kVersionPath, {200, "length", "01"}}});
  // Holds dialog results back until ReleaseResults, which opens the gap in which the second
  // transfer starts.
  screen.holdResults = true;
  client->SetDownloadSong(&small);
  client->DownloadSong();
  // Over its listed size: the transfer ends at once, its dialog's result still to come.
  ASSERT_TRUE(loop.Settle([&] { return screen.dialogs.at(0).closed; }));
  EXPECT_EQ(client->GetState(), CSongServerClient::kIdle);
  client->StartVersionCheck();
  // The old result arrives now, while the version check is the current transfer.
  screen.ReleaseResults();
  ASSERT_TRUE(SettleIdle());
  loop.pump.RunFor(1100);
  // One request for the song and one for the version; the reply "01" asks for no list.
  EXPECT_EQ(server.Requests().size(), 2u);
  ASSERT_EQ(screen.toasts.size(), 1u);
  EXPECT_EQ(screen.toasts[0].text, "Tinkla has new version! Check it in App Store");
  EXPECT_EQ(small.needsDownload, 1);
  EXPECT_EQ(Files(), baseline);
  // The song lives on this test's stack, while the client lives until TearDown, so the client has
  // to let go of the pointer first.
  client->SetDownloadSong(nullptr);
}

TEST_F(SongServerClientTest, AnInstallThatCannotBeWrittenLeavesTheSongMarked) {
  // A folder in the way of the song's file name.
  ASSERT_EQ(::mkdir(AppFile("tune.mid").c_str(), 0700), 0);
  server.SetRoutes({{"/vexlo133/song/tune.mid", {200, "length", SongBytes(kTuneSize, 6)}}});
  Download("tune.mid");
  ASSERT_TRUE(SettleIdle());
  // The value tells whether the transfer completed, not whether the install worked. What shows the
  // failure is the download mark that stays set and the badge that is not repainted.
  EXPECT_EQ(screen.dialogs.at(0).value, 1);
  EXPECT_TRUE(std::filesystem::is_directory(AppFile("tune.mid")));
  EXPECT_EQ(Song("tune.mid")->needsDownload, 1);
  EXPECT_TRUE(screen.badgeRepaints.empty());
  // The temporary file has to be gone after the failed install. The folder made above does not
  // count, because Files() lists regular files.
  EXPECT_EQ(Files(), baseline);
}

TEST_F(SongServerClientTest, ARefusedConnectClosesTheDialogWithoutAToast) {
  // Nothing listens on this port, so the connect is refused. The refusal arrives after the call
  // has returned, which is why the dialog is already open.
  UseServer(net_test::FreeLoopbackPort());
  Download("tune.mid");
  ASSERT_EQ(screen.dialogs.size(), 1u);
  ASSERT_TRUE(SettleIdle());
  // Leaves time for a delayed toast, so that its absence means something.
  loop.pump.RunFor(2000);
  EXPECT_EQ(screen.dialogs[0].value, 0);
  EXPECT_TRUE(screen.toasts.empty());
  EXPECT_EQ(Song("tune.mid")->needsDownload, 1);
  EXPECT_EQ(Files(), baseline);
}

TEST_F(SongServerClientTest, WithoutAServerEveryTransferFailsAsARefusedConnectDoes) {
  ASSERT_EQ(SetSongServerAddress(""), 1);
  client->StartVersionCheck();
  ASSERT_TRUE(SettleIdle());
  // A version check fails silently, without a dialog or a toast. The song download after it does
  // open a dialog and then closes it with 0.
  EXPECT_TRUE(screen.dialogs.empty());
  Download("tune.mid");
  ASSERT_EQ(screen.dialogs.size(), 1u);
  ASSERT_TRUE(SettleIdle());
  loop.pump.RunFor(2000);
  EXPECT_EQ(screen.dialogs[0].value, 0);
  EXPECT_TRUE(screen.toasts.empty());
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Files(), baseline);
}

TEST_F(SongServerClientTest, AConnectThatFailsAtOnceShowsTheNetworkToast) {
  // The kernel refuses a connect to the broadcast address in the call itself.
  ASSERT_EQ(SetSongServerAddress("255.255.255.255"), 1);
  client->StartVersionCheck();
  // The failure is known before the call returns, so the client is idle again at once and, for the
  // song below, no dialog opens.
  EXPECT_EQ(client->GetState(), CSongServerClient::kIdle);
  Download("tune.mid");
  EXPECT_EQ(client->GetState(), CSongServerClient::kIdle);
  EXPECT_TRUE(screen.dialogs.empty());
  const uint64_t failedAt = TimeGetTickCount();
  loop.pump.RunFor(1000);
  // Two transfers failed but there is one toast: the download reports the failure and the version
  // check does not.
  ASSERT_EQ(screen.toasts.size(), 1u);
  EXPECT_EQ(screen.toasts[0].text, "Cannot connect to the server, please check your network configuration.");
  EXPECT_EQ(screen.toasts[0].at - failedAt, 500u);
  EXPECT_EQ(Files(), baseline);
}

// A request line as HTTP wants it: "GET", one absolute target of visible characters, the version.
bool WellFormed(const std::string& head, const std::string& prefix) {
  const size_t end = head.find("\r\n");
  if (end == std::string::npos) return false;
  const std::string line = head.substr(0, end);
  if (line.rfind("GET " + prefix, 0) != 0) return false;
  // "GET " and " HTTP/1.1" take up 4 + 9 = 13 characters. A shorter line would make the lengths
  // below wrap around.
  if (line.size() < 13 || line.substr(line.size() - 9) != " HTTP/1.1") return false;
  const std::string target = line.substr(4, line.size() - 13);
  // Read as unsigned, so that bytes from 0x80 up count as large values and are rejected, not taken
  // for negative numbers.
  for (unsigned char c : target) {
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  // The first blank line must also be the end of the head. A file name that brought its own line
  // breaks into the request would put something after it.
  return head.find("\r\n\r\n") == head.size() - 4;
}

TEST_F(SongServerClientTest, AHostileServerGetsNothingInstalled) {
  const std::string song = SongBytes(kTuneSize, 5);
  const std::string listPath = kListPath;
  struct Case {
    const char* name;
    std::map<std::string, Route> routes;
    const char* download;  // a song of the list, a fabricated entry, or null for a version check
    int advanceMs;         // virtual time to let pass after the start
  };
  // Each case has one thing wrong. The size limits are passed by a single byte: (4 << 20) + 1 is
  // 4194305 for a list and (16 << 20) + 1 is 16777217 for a song without a listed size. The last
  // five use file names that must be refused before any request is made.
  const std::vector<Case> cases = {
      {"truncated body", {{"/vexlo133/song/tune.mid", {200, "truncate", song}}}, "tune.mid", 0},
      {"close-delimited body", {{"/vexlo133/song/tune.mid", {200, "close", song}}}, "tune.mid", 0},
      {"head over 8191 bytes", {{"/vexlo133/song/tune.mid", {200, "longhead", song}}}, "tune.mid", 0},
      {"bad chunk line", {{"/vexlo133/song/tune.mid", {200, "badchunk", song}}}, "tune.mid", 0},
      {"more than the listed size", {{"/vexlo133/song/tune.mid", {200, "length", song + "x"}}}, "tune.mid", 0},
      {"less than the listed size", {{"/vexlo133/song/tune.mid", {200, "chunked", song.substr(1)}}}, "tune.mid", 0},
      {"stall past the idle limit", {{"/vexlo133/song/tune.mid", {200, "stall", song}}}, "tune.mid", 20000},
      {"10 MB version reply", {{kVersionPath, {200, "length", "x", 10 << 20}}}, nullptr, 0},
      {"list that does not parse",
       {{kVersionPath, {200, "length", "1"}}, {listPath, {200, "length", "<SongList><header version=\"9\"><so"}}},
       nullptr,
       0},
      {"list that is not XML",
       {{kVersionPath, {200, "length", "1"}}, {listPath, {200, "length", std::string(5000, '\x01')}}},
       nullptr,
       0},
      {"list over 4 MiB",
       {{kVersionPath, {200, "length", "1"}}, {listPath, {200, "chunked", " ", (4 << 20) + 1}}},
       nullptr,
       0},
      {"song without a size over 16 MiB",
       {{"/vexlo133/song/free.mid", {200, "chunked", " ", (16 << 20) + 1}}},
       "free.mid",
       0},
      {"entry ../x", {}, "../x", 0},
      {"entry a b", {}, "a b", 0},
      {"entry x\\r\\nHost: y", {}, "x\r\nHost: y", 0},
      {"entry with a backslash", {}, "..\\x", 0},
      {"entry with a colon", {}, "c:x", 0},
  };
  // A refused list must leave the loaded tree in place, so the pointer itself is compared after
  // each case.
  SongTree* const treeInUse = GetSongTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.dialogs.clear();
    // Each case on its own, whatever an earlier one left.
    std::filesystem::remove(AppFile("tune.mid"));
    Song("tune.mid")->needsDownload = 1;
    const size_t before = server.Requests().size();
    server.SetRoutes(c.routes);
    SongInfo fabricated;
    if (!c.download) {
      client->StartVersionCheck();
    } else if (Song(c.download)) {
      // The name is in the loaded list, so the ordinary download is used. Names that no list entry
      // has go into a record made here.
      Download(c.download);
    } else {
      const std::u16string name = Wide(c.download);
      std::copy(name.begin(), name.end(), fabricated.fileName);
      fabricated.needsDownload = 1;
      client->SetDownloadSong(&fabricated);
      client->DownloadSong();
      // A bad name is refused inside the call: no dialog opens, no transfer starts, and the record
      // keeps its mark.
      EXPECT_TRUE(screen.dialogs.empty());
      EXPECT_EQ(client->GetState(), CSongServerClient::kIdle);
      EXPECT_EQ(fabricated.needsDownload, 1);
      // The record ends with this round of the loop, while the client goes on to the next case.
      client->SetDownloadSong(nullptr);
    }
    if (c.advanceMs) loop.pump.RunFor(static_cast<uint64_t>(c.advanceMs));
    // The bodies of many MiB need more steps than usual.
    ASSERT_TRUE(SettleIdle(8000));
    loop.pump.RunFor(100);
    // A list may arrive whole and still be refused; a song transfer here never completes.
    if (c.download) {
      for (const auto& d : screen.dialogs) EXPECT_EQ(d.value, 0);
    }
    EXPECT_EQ(Files(), baseline);
    EXPECT_EQ(GetSongTree(), treeInUse);
    EXPECT_EQ(SongListVersion, 100);
    EXPECT_EQ(screen.reloads, 0);
    EXPECT_EQ(Song("tune.mid")->needsDownload, 1);
    // Null for a version check and for a fabricated name; those have no list entry to look at.
    if (SongInfo* wanted = c.download ? Song(c.download) : nullptr) {
      EXPECT_EQ(wanted->needsDownload, 1);
    }
    // Whatever the length of the body, as with the 10 MB version reply, the kept text stays within
    // kReplyKept.
    EXPECT_LE(std::string(client->GetReply()).size(), static_cast<size_t>(CSongServerClient::kReplyKept));
    const auto requests = server.Requests();
    // Looks at the requests of this case alone, since the server keeps the earlier ones.
    for (size_t i = before; i < requests.size(); ++i) {
      EXPECT_TRUE(WellFormed(requests[i], "http://" + authority + "/vexlo133/")) << requests[i];
    }
    if (c.download && !Song(c.download)) {
      EXPECT_EQ(requests.size(), before);
    }
  }
}

TEST_F(SongServerClientTest, ANameOutsideAsciiGoesIntoTheUrlPercentEncoded) {
  SongInfo song;
  const std::u16string name = u"小夜曲 no.mid";
  std::copy(name.begin(), name.end(), song.fileName);
  client->SetDownloadSong(&song);
  client->DownloadSong();
  EXPECT_TRUE(server.Requests().empty());  // the space refuses it

  const std::u16string plain = u"小夜曲#1&x=%.mid";
  // The copy below writes no terminator, so the array is cleared to end the new name and to remove
  // the old one.
  std::fill(std::begin(song.fileName), std::end(song.fileName), 0);
  std::copy(plain.begin(), plain.end(), song.fileName);
  // The reserved characters are encoded as well: '#' becomes %23, '&' %26, '=' %3D and '%' %25. A
  // bare '#' would start a fragment and cut the file name short.
  server.SetRoutes({{"/vexlo133/song/%E5%B0%8F%E5%A4%9C%E6%9B%B2%231%26x%3D%25.mid", {200, "length", "tiny"}}});
  client->DownloadSong();
  ASSERT_TRUE(SettleIdle());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], Head(Url("/vexlo133/song/%E5%B0%8F%E5%A4%9C%E6%9B%B2%231%26x%3D%25.mid")));
  // The encoding is for the URL; on disk the song keeps its plain name.
  EXPECT_EQ(ReadFileBytes(dir.path() + "/app/" + Narrow(plain)), "tiny");
  client->SetDownloadSong(nullptr);
}

}  // namespace
