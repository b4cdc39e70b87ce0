// The edit on the headless window layer: keys typed into it through the window system, the digit
// filter, the case folds, the editing keys, several lines, its change notices and its text
// without a window.
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "platform/window/EditWindow.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYEdit.h"

namespace {

using namespace wndtest;
using testing_support::Narrow;

// X keysyms of a script: letters, digits and punctuation stand for themselves; '\b' Backspace,
// '\r' Enter, '<' and '>' the arrows, '^' Home, '$' End, '~' Delete.
uint32_t Keysym(char c) {
  switch (c) {
    case '\b': return 0xFF08;
    case '\r': return 0xFF0D;
    // Latin-1 characters have keysyms equal to their codes, so the default case needs no table.
    // The remapped characters cannot be typed as themselves: a '<' in a script is always the left
    // arrow.
    case '<': return 0xFF51;
    case '>': return 0xFF53;
    case '^': return 0xFF50;
    case '$': return 0xFF57;
    case '~': return 0xFFFF;
    default: return static_cast<unsigned char>(c);
  }
}

class Edit : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
  }
  // The view goes first, while the base fixture is still set up.
  void TearDown() override {
    view->Destroy();
    ControlTest::TearDown();
  }
  // Returns a ref-counted edit that callers end with Destroy() and never delete. The 12 is the id
  // that comes back in the view's command log. Creation is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  CYEdit* MakeEdit(uint32_t style, YRect r = {10, 10, 210, 40}) {
    auto* edit = new CYEdit;
    edit->EnableRefCount();
    EXPECT_EQ(edit->Create(style, 12, view, YWF_FOCUSABLE_CONTROL), 1);
    edit->Move(&r);
    pump.RunUntilIdle();
    return edit;
  }
  // Sends a press and a release for each character, then drains the pump, so the caller can check
  // the result at once. Keys need a focused edit, so tests call ClickAt first.
  void Type(const std::string& script) {
    for (char c : script) {
      system->InjectKey(Keysym(c), true);
      system->InjectKey(Keysym(c), false);
    }
    pump.RunUntilIdle();
  }
  void ClickAt(int x, int y) {
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
    // Keeps two clicks in a row, as in the caret test, apart in time.
    clock.AdvanceBy(1000);
  }
  static std::string TextOf(CYEdit* edit) {
    CYStringW text;
    edit->GetText(text);
    return Narrow(text.GetString());
  }
  CLogWnd* view = nullptr;
};

// In the editing keys row, "abc" then left and Backspace removes the b, Home and Delete remove the
// a, and End and d give "cd". In the arrows row the third left stops at 0, x makes "xab", and the
// third right stops at the end, so y lands last.
TEST_F(Edit, TypedKeysFollowTheStyle) {
  struct Case {
    const char* what;
    uint32_t style;
    const char* script;
    const char* text;
  } const cases[] = {
      {"plain", 0, "Ab1 z", "Ab1 z"},
      {"digits only", YES_DIGITS, "a1b2-3.", "123"},
      {"upper case", YES_UPPER_CASE, "aBc9", "ABC9"},
      {"lower case", YES_LOWER_CASE, "aBC9", "abc9"},
      {"password keeps the text", YES_PASSWORD, "pw1", "pw1"},
      {"editing keys", 0, "abc<\b^~$d", "cd"},
      {"arrows past the ends", 0, "ab<<<x>>>y", "xaby"},
      {"one line ignores Enter", 0, "a\rb", "ab"},
      {"several lines", YES_MULTI_LINE, "ab\rcd", "ab\ncd"},
      {"Backspace joins lines", YES_MULTI_LINE, "ab\r\bc", "abc"},
  };
  for (const Case& c : cases) {
    CYEdit* edit = MakeEdit(c.style);
    ClickAt(20, 20);
    EXPECT_TRUE(edit->GetState() & YWS_FOCUSED) << c.what;
    Type(c.script);
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    // Each row gets a fresh edit at the same place, so the old one must be gone before the next
    // click.
    edit->Destroy();
    pump.RunUntilIdle();
  }
}

TEST_F(Edit, EveryChangeSends1025AndCaretMovesSendNothing) {
  CYEdit* edit = MakeEdit(YES_DIGITS);
  ClickAt(20, 20);
  // Drops whatever creation and the click logged, so only the typed keys count.
  g_log.clear();
  Type("1x2<");
  // Only 1 and 2 change the text; the filtered x and the left arrow add no entry.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 12 1025 0", "view:command 12 1025 0"}));
  g_log.clear();
  edit->SetText(u"77", -1);
  EXPECT_EQ(g_log, std::vector<std::string>{"view:command 12 1025 0"});
  EXPECT_EQ(TextOf(edit), "77");
  edit->Destroy();
}

TEST_F(Edit, SetTextFoldsCaseAndTheTextOutlivesTheWindow) {
  // Not ref-counted, unlike the edits from MakeEdit, so the test deletes it itself after Destroy.
  auto* edit = new CYEdit;
  EXPECT_EQ(edit->HasWindow(), 0);
  ASSERT_EQ(edit->SetText(u"MiXed", -1), 1);
  EXPECT_EQ(TextOf(edit), "MiXed");
  ASSERT_EQ(edit->Create(YES_LOWER_CASE, 12, view, YWF_FOCUSABLE_CONTROL), 1);
  EXPECT_EQ(edit->HasWindow(), 1);
  EXPECT_EQ(TextOf(edit), "MiXed") << "the stored text went to the window as it was";
  // The count limits the copy to "MiX", which the style now folds to "mix".
  edit->SetText(u"MiXed", 3);
  EXPECT_EQ(TextOf(edit), "mix");
  const YRect r{10, 10, 210, 40};
  edit->Move(&r);
  // Far right of the short text, so the caret goes to the end and Q is appended.
  ClickAt(200, 20);
  Type("Q");
  EXPECT_EQ(TextOf(edit), "mixq");
  edit->Destroy();
  pump.RunUntilIdle();
  EXPECT_EQ(edit->HasWindow(), 0);
  EXPECT_EQ(TextOf(edit), "mixq") << "the last text read stays";
  delete edit;
}

TEST_F(Edit, WithoutAParentWindowThereIsNoEdit) {
  CYEdit orphan;
  // Never created, so it is a valid object but has no window to be a parent.
  CYEdit parentless;
  EXPECT_EQ(orphan.Create(0, 1, &parentless, YWF_FOCUSABLE_CONTROL), 0);
  EXPECT_EQ(orphan.HasWindow(), 0);
  EXPECT_EQ(orphan.SetText(u"kept", -1), 1);
  CYStringW text;
  orphan.GetText(text);
  EXPECT_EQ(Narrow(text.GetString()), "kept");
}

TEST_F(Edit, MeasuresTheFontHeightPlusPadding) {
  CYEdit* edit = MakeEdit(0);
  YSize size{150, 0};
  edit->Measure(&size);
  EXPECT_EQ(size.cx, 150);
  // The height depends on the font found, so only a lower bound is checked.
  EXPECT_GT(size.cy, 8);
  edit->Destroy();
}

TEST_F(Edit, APressPutsTheCaretUnderThePointerInsideTheBorder) {
  CYEdit* edit = MakeEdit(YES_BORDER, {10, 10, 410, 50});
  EXPECT_TRUE(edit->GetState() & YWS_CTRL_BORDER);
  edit->SetText(u"abcdef", -1);
  // Asks the edit's window directly, since the text alone does not show where the caret is.
  auto caret = [&] { return plat::SendToWindow(edit->GetHwnd(), plat::kMsgEditGetCaret, 0, 0); };
  // Inside the edit but past the sixth character, so the caret stops at the text's length.
  ClickAt(400, 30);
  EXPECT_EQ(caret(), 6);
  ClickAt(12, 30);  // on the border, left of the text
  EXPECT_EQ(caret(), 0);
  // Two steps from 0 put the caret between b and c, where the X then goes in.
  Type(">>");
  EXPECT_EQ(caret(), 2);
  Type("X");
  EXPECT_EQ(TextOf(edit), "abXcdef");
  edit->Destroy();
}

}  // namespace
