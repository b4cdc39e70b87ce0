// Radio and check boxes on the headless window layer: the radio group walk, activation by
// pointer and key, and the notices.
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYStateBox.h"

namespace {

using namespace wndtest;

// Each test places real boxes under a logging window, changes them through SetCheck or injected
// input, and compares the checked states and, where input is involved, the logged commands.
// Injected input takes effect only once the pump has run, so checks come after RunUntilIdle. The
// view made in SetUp is the root of the boxes and groups, and TearDown destroys it before the base
// fixture goes.
class StateBoxes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
  }
  void TearDown() override {
    view->Destroy();
    ControlTest::TearDown();
  }
  // A null parent places the box straight under the view. A failed Create is recorded without
  // stopping the test.
  template <class T>
  T* Place(uint32_t style, uint32_t id, YRect r, CYWindow* parent = nullptr) {
    T* w = new T;
    w->EnableRefCount();
    EXPECT_EQ(w->Create(style, id, parent ? parent : view, YWF_FOCUSABLE_CONTROL), 1);
    w->SetText(u"Choice", -1);
    w->Move(&r);
    return w;
  }
  void Click(int x, int y) {
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
    // Puts virtual time between clicks, so two clicks on one point do not fall at the same
    // instant.
    clock.AdvanceBy(1000);
  }
  // One character per box in list order: "x.x" means the first and third are checked.
  std::string Checks(const std::vector<CYStateBox*>& boxes) const {
    std::string s;
    for (CYStateBox* b : boxes) s += b->IsChecked() ? 'x' : '.';
    return s;
  }
  CLogWnd* view = nullptr;
};

TEST_F(StateBoxes, TheRadioWalkStopsAtTheBoxThatStartsAGroup) {
  // Parent for the group so that the view's other children are not siblings.
  CLogWnd* group = Make("group", view, {0, 0, 400, 200}, 0, YWF_STATIC_CONTROL);
  auto* first = Place<CYRadioBox>(1, 1, {0, 0, 200, 40}, group);
  // The flag makes the second and third box one group and leaves the first outside it, although
  // all three are siblings.
  auto* second = Place<CYRadioBox>(1 | YSBS_GROUP, 2, {0, 40, 200, 80}, group);
  auto* third = Place<CYRadioBox>(1, 3, {0, 80, 200, 120}, group);
  const std::vector<CYStateBox*> all{first, second, third};

  struct Step {
    CYRadioBox* box;
    const char* after;
  } const steps[] = {
      {first, "x.."},   // nothing else to touch
      {second, "xx."},  // a group start walks only forwards
      {third, "x.x"},   // unchecks the second, stops there: the first stays
      {first, "x.x"},   // already checked: nothing
      {second, "xx."},
  };
  // The steps build on each other: the state is not reset between rows, so their order matters.
  for (const Step& s : steps) {
    s.box->SetCheck(1);
    EXPECT_EQ(Checks(all), s.after);
  }
  // Unchecking does not walk the group, so the first box keeps its check.
  second->SetCheck(0);
  EXPECT_EQ(Checks(all), "x..");

  // The first box of a fresh walk: checking it touches neither other.
  third->SetCheck(1);
  first->SetCheck(0);
  EXPECT_EQ(Checks(all), "..x");
  // The walk forwards from the first box meets the second's group flag before it gets to the
  // third, so the third stays checked.
  first->SetCheck(1);
  EXPECT_EQ(Checks(all), "x.x");
  group->Destroy();
}

TEST_F(StateBoxes, ARadioBoxActivatesByPointerAndKeyEvenWhenChecked) {
  CLogWnd* group = Make("group", view, {0, 0, 400, 200}, 0, YWF_STATIC_CONTROL);
  auto* a = Place<CYRadioBox>(1, 1, {0, 0, 200, 40}, group);
  auto* b = Place<CYRadioBox>(1, 2, {0, 40, 200, 80}, group);
  pump.RunUntilIdle();
  g_log.clear();
  Click(20, 20);
  EXPECT_TRUE(a->IsChecked());
  Click(20, 60);
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(b->IsChecked());
  system->InjectKey(0x20, true);  // Space
  pump.RunUntilIdle();
  EXPECT_TRUE(b->IsPressed());
  system->InjectKey(0x20, false);
  pump.RunUntilIdle();
  EXPECT_FALSE(b->IsPressed());
  EXPECT_TRUE(b->IsChecked());
  // Each activation logs one 769, even the Space on b, which is checked already. Box a logs none
  // when b's check clears it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"group:command 1 1 0", "group:command 1 769 0", "group:command 1 2 0",
                                             "group:command 2 1 0", "group:command 2 769 0",
                                             "group:command 2 769 0"}));
  group->Destroy();
}

TEST_F(StateBoxes, ACheckBoxTogglesAndAReleaseOutsideDoesNothing) {
  auto* box = Place<CYCheckBox>(1, 4, {0, 0, 200, 40});
  pump.RunUntilIdle();
  Click(20, 20);
  EXPECT_TRUE(box->IsChecked());
  Click(20, 20);
  EXPECT_FALSE(box->IsChecked());
  g_log.clear();
  system->InjectButton(20, 20, true);
  pump.RunUntilIdle();
  EXPECT_TRUE(box->IsPressed());
  // Leaving the box with the button down drops the pressed state at once, before the release.
  system->InjectMouseMove(300, 20);
  pump.RunUntilIdle();
  EXPECT_FALSE(box->IsPressed());
  system->InjectButton(300, 20, false);
  pump.RunUntilIdle();
  EXPECT_FALSE(box->IsChecked());
  EXPECT_TRUE(g_log.empty());
  box->Enable(0);
  g_log.clear();
  Click(20, 20);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_TRUE(box->GetStyle() & YSBS_DISABLED);
  for (const std::string& line : g_log) EXPECT_EQ(line.find("513"), std::string::npos) << line;
}

TEST_F(StateBoxes, AStateBoxMeasuresItsTextBesideItsGlyph) {
  auto* box = Place<CYCheckBox>(1, 4, {0, 0, 200, 40});
  YSize size{400, 0};
  box->Measure(&size);
  YSize glyph{0, 0};
  // A box without text measures its glyph alone. Comparing the two boxes keeps font-dependent
  // pixel sizes out of the test.
  auto* plain = Place<CYCheckBox>(1, 5, {0, 40, 200, 80});
  plain->SetText(nullptr, 0);
  plain->Measure(&glyph);
  EXPECT_GT(size.cx, glyph.cx);
  EXPECT_GE(size.cy, glyph.cy);
  EXPECT_GT(glyph.cx, 0);
}

}  // namespace
