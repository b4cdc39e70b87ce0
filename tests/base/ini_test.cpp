/*
 * Checks the narrow and wide INI classes: parsing, merging, the modified flag, and saving without
 * harm to the file that was there. LoadBoth runs the same text through both classes, and Dump
 * flattens the loaded tree into one string by walking the section list and each section's key
 * list, so a single comparison covers order, names and values. Saved files are checked by loading
 * them again and by the outside readers iconv and Python. The save tests work in a temporary
 * folder, whose entries are counted to find stray files.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ini/CYIniA.h"
#include "base/ini/CYIniW.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// UTF-8 text as the bytes of a wide INI file: a byte-order mark, then UTF-16 little-endian.
std::string WideFileBytes(const std::string& utf8, bool mark = true) {
  std::string bytes = mark ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t c : Wide(utf8)) {
    // Low byte first: U+4E2D becomes 2D 4E. A character beyond U+FFFF arrives here as two units
    // and so gives four bytes.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Every section and key in list order: "[name]key=value;key=value;[name]...".
std::string Dump(const CYIniW& ini) {
  std::string out;
  for (YIniSectionW* s = ini.FindSection(nullptr); s; s = s->next) {
    out += "[" + Narrow(s->Name()) + "]";
    for (YIniKeyW* k = s->firstKey; k; k = k->next) {
      out += Narrow(k->Name()) + "=" + Narrow(k->value) + ";";
    }
  }
  return out;
}

std::string Dump(const CYIniA& ini) {
  std::string out;
  for (YIniSectionA* s = ini.FindSection(nullptr); s; s = s->next) {
    out += std::string("[") + s->Name() + "]";
    for (YIniKeyA* k = s->firstKey; k; k = k->next) out += std::string(k->Name()) + "=" + k->value + ";";
  }
  return out;
}

// Both forms must read the same text the same way.
std::string LoadBoth(const std::string& text, int* headers = nullptr) {
  // The narrow class gets the UTF-8 bytes as they are and the wide one the marked UTF-16 form. A
  // load returns the number of section headers read, and both must agree on it as well as on the
  // content.
  CYIniA narrow;
  CYIniW wide;
  std::string bytes = WideFileBytes(text);
  int a = narrow.LoadFromMemory(text.data(), text.size());
  int w = wide.LoadFromMemory(bytes.data(), bytes.size());
  EXPECT_EQ(a, w) << text;
  EXPECT_EQ(Dump(narrow), Dump(wide)) << text;
  if (headers) *headers = w;
  return Dump(wide);
}

// What a reference program prints, with a mark when it fails.
std::string RunReader(const std::vector<std::string>& argv) {
  testing_support::ProgramResult r = testing_support::RunProgram(argv);
  return r.exitCode == 0 ? r.out : r.out + "<exit status>";
}

// The first = splits a line: blanks on both sides of it are dropped, but blanks at the end of the
// value stay. Lines without =, keys before the first section and headers without ] are skipped;
// after "[open" the keys still go to [s]. A section name ends at the first ], and CR, LF and both
// pairs of them end a line.
TEST(IniTest, LineForms) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[s]\nkey=value", "[s]key=value;"},
      {"[s]\nkey = value", "[s]key=value;"},
      {"[s]\nkey   =   value  ", "[s]key=value  ;"},
      {"[s]\nkey\t=\tvalue", "[s]key=value;"},
      {"[s]\nkey = a=b = c", "[s]key=a=b = c;"},
      {"[s]\nkey =", "[s]key=;"},
      {"[s]\nkey value", "[s]"},
      {"[s]\nkey", "[s]"},
      {"key = before\n[s]\nk = v", "[s]k=v;"},
      {"[s] trailing text\nk = v", "[s]k=v;"},
      {"[ spaced name ]\nk = v", "[ spaced name ]k=v;"},
      {"[a]b]\nk = v", "[a]k=v;"},
      {"[s]\n[open\nk = v", "[s]k=v;"},
      {"[]\nk = v", "[]k=v;"},
      {"[s]\n\n\n  \nk = v\n", "[s]k=v;"},
      {"[s]\r\nk = v\r\nj = w", "[s]k=v;j=w;"},
      {"[s]\rk = v\rj = w", "[s]k=v;j=w;"},
      {"[s]\n\rk = v\n\rj = w", "[s]k=v;j=w;"},
      {"[s]\r\n\r\nk = v\n\n\rj = w", "[s]k=v;j=w;"},
      {"[s]\nk = v\xC3\xA4 \xE4\xB8\xAD", "[s]k=v\xC3\xA4 \xE4\xB8\xAD;"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadBoth(c.text), c.expected) << c.text;
}

TEST(IniTest, RepeatedSectionsAndKeysMerge) {
  int headers = 0;
  // The second [a] reopens the first: k is overwritten in its old place, and j is added behind x.
  // The count is 3 because it counts header lines, not distinct sections.
  EXPECT_EQ(LoadBoth("[a]\nk = 1\nx = 0\n[b]\nk = 2\n[a]\nk = 3\nj = 4\n", &headers), "[a]k=3;x=0;j=4;[b]k=2;");
  EXPECT_EQ(headers, 3);

  // Loading merges into what is held.
  CYIniW ini;
  ini.SetValue(u"a", u"old", u"1");
  std::string bytes = WideFileBytes("[b]\nk = v\n[a]\nold = 2\n");
  EXPECT_EQ(ini.LoadFromMemory(bytes.data(), bytes.size()), 2);
  EXPECT_EQ(Dump(ini), "[a]old=2;[b]k=v;");
}

TEST(IniTest, NamesAreCaseSensitive) {
  EXPECT_EQ(LoadBoth("[Score]\nK = 1\nk = 2\n[score]\nk = 3\n"), "[Score]K=1;k=2;[score]k=3;");
  CYIniW ini;
  ini.SetValue(u"Score", u"Key", u"1");
  EXPECT_EQ(ini.FindSection(u"score"), nullptr);
  EXPECT_EQ(ini.GetValue(u"Score", u"key", u"none"), std::u16string(u"none"));
  EXPECT_EQ(ini.GetValue(u"Score", u"Key", u"none"), std::u16string(u"1"));
}

TEST(IniTest, WideFileWithoutMarkLosesItsFirstCharacter) {
  CYIniW ini;
  std::string bytes = WideFileBytes("[s]\nk = v\n", false);
  // The loader drops the first 16-bit unit even when it is no mark. Here that is the [, so "s]" is
  // no header, k has no section and nothing is kept. With an extra x in front, the x is lost
  // instead.
  EXPECT_EQ(ini.LoadFromMemory(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(Dump(ini), "");
  std::string shifted = WideFileBytes("x[s]\nk = v\n", false);
  EXPECT_EQ(ini.LoadFromMemory(shifted.data(), shifted.size()), 1);
  EXPECT_EQ(Dump(ini), "[s]k=v;");
}

TEST(IniTest, LongLinesStayWhole) {
  // A key line far longer than any line buffer: its tail holds "b=2", which must not turn into
  // a key of its own.
  std::string value(5000, 'a');
  std::string text = "[s]\nk = " + value + "b=2\nnext = 1\n";
  EXPECT_EQ(LoadBoth(text), "[s]k=" + value + "b=2;next=1;");

  TempDir dir;
  dir.Write("long.ini", WideFileBytes(text));
  CYIniW ini;
  EXPECT_EQ(ini.Load(Wide(dir.File("long.ini")).c_str()), 1);
  EXPECT_EQ(Dump(ini), "[s]k=" + value + "b=2;next=1;");
  ASSERT_EQ(ini.Save(Wide(dir.File("again.ini")).c_str()), 1);
  CYIniW back;
  back.Load(Wide(dir.File("again.ini")).c_str());
  EXPECT_EQ(Dump(back), Dump(ini));
}

TEST(IniTest, ModifiedFlag) {
  CYIniW ini;
  EXPECT_FALSE(ini.IsModified());
  std::string bytes = WideFileBytes("[s]\nk = v\n");
  ini.LoadFromMemory(bytes.data(), bytes.size());
  EXPECT_FALSE(ini.IsModified()) << "loading is not a change";

  EXPECT_EQ(ini.SetValue(u"s", u"k", u"v"), 1);
  EXPECT_FALSE(ini.IsModified()) << "the same text again";
  EXPECT_EQ(ini.SetValue(u"s", u"k", u"w"), 1);
  EXPECT_TRUE(ini.IsModified());

  TempDir dir;
  EXPECT_EQ(ini.Save(Wide(dir.File("f.ini")).c_str()), 1);
  EXPECT_FALSE(ini.IsModified());
  ini.SetValue(u"t", u"new", u"");
  EXPECT_TRUE(ini.IsModified()) << "an added key, even with an empty value";
  // The flag was set by the new key above and must survive the load, or that unsaved key could be
  // lost unnoticed.
  ini.LoadFromMemory(bytes.data(), bytes.size());
  EXPECT_TRUE(ini.IsModified()) << "loading keeps the flag as it was";
  ini.Clear();
  EXPECT_FALSE(ini.IsModified());
  EXPECT_EQ(ini.FindSection(nullptr), nullptr);

  CYIniA narrow;
  narrow.SetValue("s", "k", "v");
  EXPECT_EQ(narrow.LoadFromMemory("[s]\nk = w\n", 10), 1);
  EXPECT_STREQ(narrow.GetValue("s", "k", nullptr), "w");
}

TEST(IniTest, NumbersAndDefaults) {
  CYIniW ini;
  EXPECT_EQ(ini.SetInt(u"genral", u"speed", -42), 1);
  EXPECT_EQ(ini.GetValue(u"genral", u"speed", nullptr), std::u16string(u"-42"));
  ini.SetValue(u"score", u"a.mid", u"87.5");
  EXPECT_FLOAT_EQ(ini.GetFloat(u"score", u"a.mid", 0), 87.5f);
  EXPECT_FLOAT_EQ(ini.GetFloat(u"score", u"b.mid", 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(ini.GetFloat(u"none", u"a.mid", -1.0f), -1.0f);
  EXPECT_EQ(ini.GetValue(u"none", u"k", u"dflt"), std::u16string(u"dflt"));
  EXPECT_EQ(ini.FindKey(nullptr, u"k"), nullptr);
  EXPECT_EQ(ini.FindSection(nullptr), ini.FindSection(u"genral"));
}

TEST(IniTest, LineBreaksInNamesAndValuesAreStoredAsSpaces) {
  TempDir dir;
  CYIniW ini;
  ini.SetValue(u"a\nb", u"key\r\nname", u"one\ntwo\r");
  // Each CR and LF becomes one space, so the pair in the key gives two. Lookups convert their
  // arguments the same way, so the original name still finds the entry.
  EXPECT_EQ(Dump(ini), "[a b]key  name=one two ;");
  EXPECT_EQ(ini.GetValue(u"a\nb", u"key\r\nname", nullptr), std::u16string(u"one two "));

  // A value must not smuggle lines of its own into the saved file.
  CYIniW song;
  // Written as given, this value would put a [score] line into the file, and a reload would find a
  // second section with a song.mid key that was never set.
  song.SetValue(u"channel\nx", u"title", u"3\n[score]\nsong.mid = 100");
  ASSERT_EQ(song.Save(Wide(dir.File("f.ini")).c_str()), 1);
  // CR instead of LF turns into the same spaces, so the text equals the stored one and the flag
  // cleared by the save stays clear.
  EXPECT_EQ(song.SetValue(u"channel x", u"title", u"3\r[score]\rsong.mid = 100"), 1);
  EXPECT_FALSE(song.IsModified()) << "the same text as stored";
  CYIniW back;
  EXPECT_EQ(back.Load(Wide(dir.File("f.ini")).c_str()), 1);
  EXPECT_EQ(Dump(back), "[channel x]title=3 [score] song.mid = 100;");
}

TEST(IniTest, MissingFile) {
  CYIniW ini;
  ini.SetValue(u"s", u"k", u"v");
  // A failed load returns 0 and leaves the held entries alone; it does not clear first.
  EXPECT_EQ(ini.Load(u"/nonexistent/userdata"), 0);
  EXPECT_EQ(Dump(ini), "[s]k=v;");
  CYIniA narrow;
  EXPECT_EQ(narrow.Load(u"/nonexistent/UserDefault.ini"), 0);
}

// The saved file is plain UTF-16 with a byte-order mark: iconv and Python's INI reader read it.
TEST(IniTest, SaveLoadRoundTripReadByOtherTools) {
  TempDir dir;
  std::string path = dir.File("userdata");
  CYIniW ini;
  ini.SetValue(u"genral", u"skin", u"SheetStyle");
  ini.SetInt(u"genral", u"speed", 2);
  ini.SetValue(u"score", u"babaquna_ly.mid", u"78956-12-QUJD");
  ini.SetValue(u"score", u"\u5929\u7a7a.mid", u"95.5");
  ini.SetValue(u"channel", u"\U0001F3B9Song", u"3");
  ASSERT_EQ(ini.Save(Wide(path).c_str()), 1);

  std::string bytes = ReadFileBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
  const std::string expected =
      "\n[genral]\nskin = SheetStyle\nspeed = 2\n"
      "\n[score]\nbabaquna_ly.mid = 78956-12-QUJD\n\xE5\xA4\xA9\xE7\xA9\xBA.mid = 95.5\n"
      "\n[channel]\n\xF0\x9F\x8E\xB9Song = 3\n";
  EXPECT_EQ(RunReader({"iconv", "-f", "UTF-16", "-t", "UTF-8", path}), expected);
  // By default configparser turns key names into lower case; optionxform = str keeps "Song" as it
  // is. The utf-16 encoding takes the byte order from the mark.
  EXPECT_EQ(RunReader({testing_support::kPython, "-c",
                       "import configparser,sys\n"
                       "p = configparser.RawConfigParser(); p.optionxform = str\n"
                       "p.read(sys.argv[1], encoding='utf-16')\n"
                       "print(';'.join('[%s]' % s + ''.join('%s=%s,' % kv for kv in p[s].items())"
                       " for s in p.sections()))",
                       path}),
            "[genral]skin=SheetStyle,speed=2,;[score]babaquna_ly.mid=78956-12-QUJD,"
            "\xE5\xA4\xA9\xE7\xA9\xBA.mid=95.5,;[channel]\xF0\x9F\x8E\xB9Song=3,\n");

  CYIniW back;
  EXPECT_EQ(back.Load(Wide(path).c_str()), 3);
  EXPECT_EQ(Dump(back), Dump(ini));
  EXPECT_FALSE(back.IsModified());
}

TEST(IniTest, SaveReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  std::string path = dir.File("userdata");
  dir.Write("userdata", "old contents that are longer than the new ones");
  // 0640 differs from the 0644 that the common umask of 022 gives, so a replacement file that did
  // not take over the mode would be noticed.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  CYIniW ini;
  ini.SetValue(u"s", u"k", u"v");
  ASSERT_EQ(ini.Save(Wide(path).c_str()), 1);
  // The new content is 24 bytes and the old 46, so writing over the old file without cutting it
  // off would leave a tail.
  EXPECT_EQ(ReadFileBytes(path), WideFileBytes("\n[s]\nk = v\n"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left beside it";
}

// What a failed save must leave: the old file as it was, no stray file, the flag still set.
void ExpectFailedSave(const TempDir& dir, const std::string& path, const std::string& before, int result,
                      bool modified) {
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(modified);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(IniTest, SaveThatCannotWriteKeepsTheOldFile) {
  TempDir dir;
  std::string path = dir.File("userdata");
  const std::string before = WideFileBytes("\n[score]\nsong.mid = 99\n");
  dir.Write("userdata", before);
  CYIniW ini;
  // These 4000 digits take 8000 bytes in UTF-16, far beyond the limit of 1024 set below, while the
  // old file has 48.
  ini.SetValue(u"score", u"song.mid", std::u16string(4000, u'9').c_str());

  // A disk that fills up halfway through the write.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
  // again afterwards.
  small.rlim_cur = 1024;
  // SIGXFSZ would end the process by default; when it is ignored, the write past the limit fails
  // with an error that Save can report.
  sighandler_t old = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = ini.Save(Wide(path).c_str());
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output of their own.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old);
  ExpectFailedSave(dir, path, before, result, ini.IsModified());

  // A folder that does not exist, and a relative path (data files are read-only).
  EXPECT_EQ(ini.Save(Wide(dir.File("missing/userdata")).c_str()), 0);
  EXPECT_EQ(ini.Save(u"userdata"), 0);
  EXPECT_TRUE(ini.IsModified());
}

TEST(IniTest, SaveIntoReadOnlyFolderKeepsTheOldFile) {
  TempDir dir;
  std::string folder = dir.File("ro");
  std::string path = folder + "/userdata";
  const std::string before = WideFileBytes("\n[score]\nsong.mid = 99\n");
  dir.Write("ro/userdata", before);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

  auto save = [&path]() {
    CYIniW ini;
    ini.SetValue(u"score", u"song.mid", u"100");
    int result = ini.Save(Wide(path).c_str());
    // 0 means the save failed as it should, so the result can serve directly as the child's exit
    // status.
    return result == 0 && ini.IsModified() ? 0 : 1;
  };
  if (geteuid() != 0) {
    EXPECT_EQ(save(), 0) << "the save returned 1 or cleared the modified flag";
  } else {
    // Permissions do not bind the superuser, so the save runs in a child as another user.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first because the right to change it is lost with the user id. Status 3
      // marks a failed change, apart from the 0 and 1 of the save. _exit leaves without running
      // the exit handlers inherited from the test program.
      if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
      _exit(save());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot change to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save returned 1 or cleared the modified flag";
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  // Gives back write permission, which deleting the folder's contents needs.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(IniTest, NarrowLoadFromFile) {
  TempDir dir;
  dir.Write("UserDefault.ini", "[UserDefault]\nvolume = 0.5\r\nname = \xE4\xB8\xAD\n");
  CYIniA ini;
  EXPECT_EQ(ini.Load(Wide(dir.File("UserDefault.ini")).c_str()), 1);
  EXPECT_EQ(Dump(ini), "[UserDefault]volume=0.5;name=\xE4\xB8\xAD;");
}

}  // namespace
