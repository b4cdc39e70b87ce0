/*
 * Runs the file functions against a temporary application folder and a three-entry resource table,
 * so that one relative name can be served from disk or from memory. SetUp installs both, and
 * TearDown takes the table away again. The tests open relative names for reading, while what they
 * write through CYFile goes to absolute paths below the temporary folder. Several tests place line
 * ends around the 512-byte fill, where a two-character line end can be split. The locale test at
 * the end needs no fixture and works on environment variables instead.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/files/CYFile.h"
#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

const unsigned char kSkin[] = "<skin from resource/>";
// Thirteen characters; the table cuts off the terminating NUL with its - 1, which is why the seek
// test expects a size of 13 and not 14.
const unsigned char kBoth[] = "resource copy";
const unsigned char kLines[] = "a\r\nb\nc";

// Sorted by upper-cased name, as the generator writes them.
const YAppResEntry kTable[] = {
    {"both.txt", kBoth, kBoth + sizeof(kBoth) - 1},
    {"lines.txt", kLines, kLines + sizeof(kLines) - 1},
    {"skins_SheetStyle_main.xml", kSkin, kSkin + sizeof(kSkin) - 1},
};

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    // The count is passed by hand and has to follow the number of entries in kTable.
    AppResRegisterTable(kTable, 3);
  }
  void TearDown() override { AppResRegisterTable(nullptr, 0); }

  // Gives "<closed>" when the open fails, so that one string comparison covers both outcomes; an
  // empty file would give an empty string instead.
  std::string ReadAll(const std::u16string& path) {
    CYFile f;
    if (!f.Open(path.c_str(), YFILE_READ)) return "<closed>";
    std::string out;
    // Smaller than the texts read here, so a file takes several reads: the 9 bytes of "disk copy"
    // cannot arrive in fewer than two.
    char buf[7];
    int n;
    while ((n = f.Read(buf, sizeof(buf))) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }

  TempDir dir_;
};

TEST_F(FileTest, DataFileLookup) {
  // The file is written below AppRes but opened as plain both.txt, so relative names start from
  // that subfolder of the application folder.
  dir_.Write("AppRes/both.txt", "disk copy");
  struct Case {
    std::u16string path;
    std::string expected;
  } cases[] = {
      {u"both.txt", "disk copy"},  // disk wins over the resource
      {u"skins/SheetStyle/main.xml", "<skin from resource/>"},
      {u"skins\\SheetStyle\\main.xml", "<skin from resource/>"},
      {u"SKINS/SHEETSTYLE/MAIN.XML", "<skin from resource/>"},  // names ignore case
      {u"skins_sheetstyle_main.xml", "<skin from resource/>"},
      {u"missing.txt", "<closed>"},
      {u"../both.txt", "<closed>"},  // never leaves the data folder
      {u"AppRes/../both.txt", "<closed>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.path), c.expected) << Narrow(c.path);

  // With the disk copy gone the same name falls through to the table, and FileExists still says 1
  // because it counts resources too.
  ASSERT_EQ(FileDelete(u"both.txt"), 1);
  EXPECT_EQ(ReadAll(u"both.txt"), "resource copy");
  EXPECT_EQ(FileExists(u"both.txt"), 1);
  EXPECT_EQ(FileExists(u"missing.txt"), 0);
}

TEST_F(FileTest, RelativePathsAreReadOnly) {
  dir_.Write("AppRes/both.txt", "disk copy");
  CYFile f;
  // All three values ask for a file to be created. They are refused for a name that exists and for
  // a new one, and adding YFILE_READ does not turn the call into a plain read.
  for (int flags : {int(YFILE_CREATE), int(YFILE_OPEN_ALWAYS), YFILE_CREATE | YFILE_READ}) {
    EXPECT_EQ(f.Open(u"both.txt", flags), 0) << flags;
    EXPECT_EQ(f.Open(u"new.txt", flags), 0) << flags;
  }
  // The refused creates must not have truncated the file on their way to failing.
  EXPECT_EQ(ReadAll(u"both.txt"), "disk copy");
  ASSERT_EQ(f.Open(u"skins/SheetStyle/main.xml", YFILE_READ), 1);
  EXPECT_EQ(f.Write("x", 1), 0);
}

TEST_F(FileTest, ResourceSeekClamps) {
  CYFile f;
  ASSERT_EQ(f.Open(u"both.txt", YFILE_READ), 1);
  // Nothing was written to disk in this test, so the name can come from the table alone.
  ASSERT_TRUE(f.IsResource());
  EXPECT_EQ(f.GetSize(), 13);
  // Seek returns the new position, held between 0 and the size. Going 100 back from 13 would be
  // -87 and gives 0.
  EXPECT_EQ(f.Seek(100, YFILE_BEGIN), 13);
  EXPECT_EQ(f.Seek(-100, YFILE_CURRENT), 0);
  EXPECT_EQ(f.Seek(0, YFILE_END), 13);
  EXPECT_EQ(f.Seek(-4, YFILE_END), 9);
  // Zeroed, so that the four bytes read from position 9 are followed by a NUL for the string
  // comparison.
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 8), 4);
  EXPECT_STREQ(buf, "copy");
  f.Close();
  // On a closed file Seek and GetSize answer -1, but Read answers 0, which a read loop sees as the
  // end of the data.
  EXPECT_EQ(f.Seek(0, YFILE_BEGIN), -1);
  EXPECT_EQ(f.GetSize(), -1);
  EXPECT_EQ(f.Read(buf, 8), 0);
}

TEST_F(FileTest, WriteReadAndReopen) {
  std::u16string path = Wide(dir_.File("out.bin"));
  CYFile f;
  ASSERT_EQ(f.Open(path.c_str(), YFILE_CREATE), 1);
  EXPECT_EQ(f.Write("hello", 5), 5);
  // WriteText reports success as 1, not a byte count. The character goes out low byte first as 2D
  // 4E, so the file is now 5 + 2 = 7 bytes long.
  EXPECT_EQ(f.WriteText(u"\u4e2d", -1), 1);
  // Opening again closes the old handle first.
  ASSERT_EQ(f.Open(path.c_str(), YFILE_OPEN_ALWAYS), 1);
  // A position of 7 shows that YFILE_OPEN_ALWAYS kept the old contents, unlike the YFILE_CREATE
  // further down.
  EXPECT_EQ(f.Seek(0, YFILE_END), 7);
  EXPECT_EQ(f.Write("!", 1), 1);
  f.Close();
  EXPECT_EQ(testing_support::ReadFileBytes(dir_.File("out.bin")), std::string("hello\x2d\x4e!", 8));
  // Creating truncates.
  ASSERT_EQ(f.Open(path.c_str(), YFILE_CREATE), 1);
  EXPECT_EQ(f.GetSize(), 0);
}

TEST_F(FileTest, OnlyRegularFilesOpen) {
  CYFile f;
  EXPECT_EQ(f.Open(Wide(dir_.path()).c_str(), YFILE_READ), 0);
  std::string fifo = dir_.File("pipe");
  // A pipe that nobody writes to: a plain blocking open for reading would wait for a writer and
  // hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(f.Open(Wide(fifo).c_str(), YFILE_READ), 0);
  EXPECT_EQ(f.Open(u"/dev/null", YFILE_READ), 0);
}

// Reads every line of `bytes` with a caller buffer of `n` units.
std::vector<std::string> Lines(const TempDir& dir, const std::string& bytes, int n = 1000) {
  dir.Write("lines.txt", bytes);
  CYFile f;
  std::vector<std::string> out;
  if (!f.Open(Wide(dir.File("lines.txt")).c_str(), YFILE_READ)) return {"<closed>"};
  // The n units include room for the terminator, so a piece of a line holds at most n - 1
  // characters.
  std::vector<char> buf(static_cast<size_t>(n));
  // A length of 0 is an empty line and must not stop the loop; a negative one ends it.
  int len;
  while ((len = f.ReadLineA(buf.data(), n)) >= 0) out.emplace_back(buf.data(), static_cast<size_t>(len));
  return out;
}

TEST_F(FileTest, ReadLineA) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(dir_, "a\r\nb\nc"), (V{"a", "b", "c"}));
  // CR alone, LF CR and CR LF each end one line here, so the pair counts once in either order.
  EXPECT_EQ(Lines(dir_, "a\rb\n\rc\r\n"), (V{"a", "b", "c"}));
  // Two equal characters are two line ends, which gives the empty line between a and b. After the
  // last line end nothing is left, so no further line follows.
  EXPECT_EQ(Lines(dir_, "a\n\nb\r\r"), (V{"a", "", "b", ""}));
  EXPECT_EQ(Lines(dir_, ""), V{});
  EXPECT_EQ(Lines(dir_, "abcdefg", 4), (V{"abc", "def", "g"}));
  // The line end after a full buffer belongs to that line; left unread, it would show up as an
  // empty line between the two.
  EXPECT_EQ(Lines(dir_, "abc\ndef", 4), (V{"abc", "def"}));  // a line of exactly n-1 units
  // A CR LF on either side of the 512-byte fill: still one line end.
  for (size_t at : {510u, 511u, 512u, 513u}) {
    // With 511 characters the first half of the line end is the last byte of one fill and the
    // second half the first byte of the next. The sizes around it keep the pair together on one
    // side.
    std::string first(at, 'x');
    EXPECT_EQ(Lines(dir_, first + "\r\nnext"), (V{first, "next"})) << at;
    EXPECT_EQ(Lines(dir_, first + "\n\rnext"), (V{first, "next"})) << at;
  }
  // A long line comes back in pieces across several fills.
  std::string longLine(1500, 'y');
  // Room for 599 characters per call, so the 1500 come back as 599 + 599 + 302.
  V pieces = Lines(dir_, longLine + "\nz", 600);
  EXPECT_EQ(pieces, (V{longLine.substr(0, 599), longLine.substr(599, 599), longLine.substr(1198), "z"}));
}

TEST_F(FileTest, ReadLineWAndArguments) {
  std::string bytes;
  // Split by hand into low byte and high byte, so the test file does not depend on the byte order
  // of the machine.
  for (char16_t c : std::u16string(u"\u4e2d\r\nb\rc")) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  bytes.push_back('\x41');  // a dangling odd byte is dropped
  dir_.Write("w.txt", bytes);
  CYFile f;
  YWCHAR buf[16];
  // The three failing calls answer -1. The last two are made on the open file and must use up none
  // of it, since the loop below still finds the first line.
  EXPECT_EQ(f.ReadLineW(buf, 16), -1);  // closed
  ASSERT_EQ(f.Open(Wide(dir_.File("w.txt")).c_str(), YFILE_READ), 1);
  EXPECT_EQ(f.ReadLineW(nullptr, 16), -1);
  EXPECT_EQ(f.ReadLineW(buf, 0), -1);
  std::vector<std::u16string> lines;
  int n;
  while ((n = f.ReadLineW(buf, 16)) >= 0) lines.emplace_back(buf, static_cast<size_t>(n));
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"\u4e2d", u"b", u"c"}));
}

TEST_F(FileTest, ReadLineWAroundTheBufferEdge) {
  // 256 units fill the 512-byte line buffer; a two-unit line end on either side of the fill is
  // still one line end.
  auto bytesOf = [](const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
  };
  // At 255 the first unit of the line end fills bytes 510 and 511 and the second one starts the
  // next fill.
  for (size_t at : {254u, 255u, 256u, 257u}) {
    for (const char16_t* end : {u"\r\n", u"\n\r"}) {
      std::u16string first(at, u'x');
      dir_.Write("w.txt", bytesOf(first + end + u"next"));
      CYFile f;
      ASSERT_EQ(f.Open(Wide(dir_.File("w.txt")).c_str(), YFILE_READ), 1);
      // Longer than the longest line here, so that no line is cut by the caller's buffer and only
      // the internal fill is tested.
      std::vector<YWCHAR> buf(600);
      std::vector<std::u16string> lines;
      int n;
      while ((n = f.ReadLineW(buf.data(), 600)) >= 0) lines.emplace_back(buf.data(), static_cast<size_t>(n));
      EXPECT_EQ(lines, (std::vector<std::u16string>{first, u"next"})) << at;
    }
  }
}

TEST_F(FileTest, ReadLineFromResource) {
  CYFile f;
  // No file of this name is on disk in this test, so the lines are read from the registered table.
  ASSERT_EQ(f.Open(u"lines.txt", YFILE_READ), 1);
  char buf[8];
  std::vector<std::string> lines;
  int n;
  while ((n = f.ReadLineA(buf, 8)) >= 0) lines.emplace_back(buf, static_cast<size_t>(n));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FileTest, ReadWholeFile) {
  dir_.Write("empty", "");
  void* data = nullptr;
  // A value that cannot be right, to prove that the call stores 0 for an empty file.
  size_t size = 99;
  ASSERT_EQ(ReadWholeFile(Wide(dir_.File("empty")).c_str(), &data, &size), 1);
  EXPECT_EQ(size, 0u);
  // Two zero bytes follow the contents even when there are none, so the data can be read as a
  // string of 8-bit or 16-bit units.
  EXPECT_EQ(static_cast<unsigned char*>(data)[0], 0);
  EXPECT_EQ(static_cast<unsigned char*>(data)[1], 0);
  // The buffer belongs to the caller after a successful call and is given back with MemFree.
  MemFree(data);

  ASSERT_EQ(ReadWholeFile(u"skins/SheetStyle/main.xml", &data, &size), 1);
  EXPECT_EQ(std::string(static_cast<char*>(data), size), "<skin from resource/>");
  EXPECT_EQ(static_cast<char*>(data)[size + 1], 0);
  MemFree(data);
  EXPECT_EQ(ReadWholeFile(u"nothing.here", &data, &size), 0);
}

TEST_F(FileTest, FileCopy) {
  std::u16string target = Wide(dir_.File("copy.xml"));
  ASSERT_EQ(FileCopy(target.c_str(), u"skins/SheetStyle/main.xml"), 1);
  EXPECT_EQ(testing_support::ReadFileBytes(dir_.File("copy.xml")), "<skin from resource/>");
  EXPECT_EQ(FileCopy(u"copy2.xml", u"both.txt"), 0);  // relative target
  // The folder "none" does not exist, and the copy does not create it.
  EXPECT_EQ(FileCopy(Wide(dir_.File("none/x")).c_str(), u"both.txt"), 0);
  EXPECT_EQ(FileCopy(target.c_str(), u"missing.txt"), 0);
}

TEST_F(FileTest, FileCopyWriteFailureDeletesTarget) {
  // A file-size limit makes writes past 2048 bytes fail (EFBIG) on an ordinary file: the copy must
  // report the failure and leave no half-written target behind.
  dir_.Write("big.bin", std::string(5000, 'q'));
  std::string target = dir_.File("target.bin");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Only the soft limit goes down. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  small.rlim_cur = 2048;
  // Going past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
  // write fail with an error instead.
  sighandler_t old = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = FileCopy(Wide(target).c_str(), Wide(dir_.File("big.bin")).c_str());
  // The limit holds for the whole process, so it is put back before anything is checked or
  // reported.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(access(target.c_str(), F_OK), -1);
}

// Records each entry and returns 0 at the third one, which stops the enumeration.
int Collect(const YWCHAR*, const YWCHAR* name, const YFileInfo* info, void* user) {
  auto* out = static_cast<std::vector<std::pair<std::string, uint32_t>>*>(user);
  out->emplace_back(Narrow(name), info->mode);
  return out->size() < 3 ? 1 : 0;
}

TEST_F(FileTest, EnumFolder) {
  dir_.Write("list/b.txt", "bb");
  dir_.Write("list/.hidden", "");
  // The file inside the folder a must not be reported: the listing does not go down into
  // subfolders.
  dir_.Write("list/a/inner", "");
  dir_.Write("list/c", "");
  std::vector<std::pair<std::string, uint32_t>> seen;
  // The result 2 marks a listing stopped by the callback, and c is never reached.
  EXPECT_EQ(EnumFolder(Wide(dir_.File("list")).c_str(), Collect, &seen), 2);  // third returns 0
  ASSERT_EQ(seen.size(), 3u);
  // Entries come sorted by name, with the folder a between the two files. Both files carry 0x2000,
  // the folder carries 0x10000 in its place, and the dot name adds 0x8000.
  EXPECT_EQ(seen[0], (std::pair<std::string, uint32_t>{".hidden", 0x4000 | 0x2000 | 0x8000}));
  EXPECT_EQ(seen[1], (std::pair<std::string, uint32_t>{"a", 0x4000 | 0x10000}));
  EXPECT_EQ(seen[2], (std::pair<std::string, uint32_t>{"b.txt", 0x4000 | 0x2000}));
  EXPECT_EQ(EnumFolder(u"list", Collect, &seen), 0);
  EXPECT_EQ(EnumFolder(Wide(dir_.File("list")).c_str(), nullptr, &seen), 0);
}

TEST(LocaleTest, NameFromEnvironment) {
  struct Case {
    const char* lang;
    std::u16string expected;
  } cases[] = {{"zh_CN.UTF-8", u"zh-CN"}, {"de_DE@euro", u"de-DE"}, {"fr", u"fr"}, {"C.UTF-8", u""}, {"POSIX", u""}};
  std::string saved[3];
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // An unset variable is kept as an empty string, which the loop at the end takes as the sign to
  // unset it again.
  for (int i = 0; i < 3; ++i) saved[i] = getenv(vars[i]) ? getenv(vars[i]) : "";
  // LC_ALL and LC_MESSAGES rank above LANG, so they have to be out of the way for the cases to
  // take effect.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    // The buffer starts uninitialised, so comparing it after a failure also checks that an empty
    // string was stored.
    YWCHAR buf[16];
    int ok = GetUserLocaleName(buf);
    EXPECT_EQ(ok, c.expected.empty() ? 0 : 1) << c.lang;
    EXPECT_EQ(std::u16string(buf), c.expected) << c.lang;
  }
  // LANG still holds "POSIX" from the last case, which alone would fail; the result therefore has
  // to come from LC_ALL.
  setenv("LC_ALL", "zh_CN.GB2312", 1);
  YWCHAR buf[16];
  EXPECT_EQ(GetUserLocaleName(buf), 1);
  EXPECT_EQ(std::u16string(buf), u"zh-CN");
  for (int i = 0; i < 3; ++i) {
    if (saved[i].empty()) unsetenv(vars[i]);
    else setenv(vars[i], saved[i].c_str(), 1);
  }
}

}  // namespace
