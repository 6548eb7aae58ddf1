/*
 * Checks that a main form starts at a fixed place, size, font and colour, and that a vertical box
 * layout keeps its group boxes ordered by top and restacks them when the form's client area is
 * sized. It also checks that a graph filling its box follows that box, and that the control tree
 * keeps parents and children consistent as either is freed. StackingTest builds four boxes on one
 * form whose design tops are out of build order, so ordering by top can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elements/controls/grapher.h"
#include "elements/controls/group_box.h"
#include "elements/controls/main_form.h"
#include "elements/controls/vbox_layout.h"

namespace rovenda {
namespace {

// Gives the layout's current item order as captions, so order checks need no pointer comparisons.
std::vector<std::string> captions(const VBoxLayout& layout) {
  std::vector<std::string> result;
  for (const GroupBox* box : layout.items()) result.push_back(box->caption());
  return result;
}

TEST(MainFormDefaults, FixedPlaceSizeAndLook) {
  MainForm form;
  EXPECT_EQ(form.position(), (Point{382, 309}));
  EXPECT_EQ(form.clientSize(), (Size{431, 450}));
  EXPECT_EQ(form.font(), (Font{"MS Sans Serif", 8, 0, false}));
  EXPECT_EQ(form.background(), Color::buttonFace());
  EXPECT_EQ(form.parent(), nullptr);
  form.setCaption("Ровенда");
  EXPECT_EQ(form.caption(), "Ровенда");
}

// The four group boxes reach the layout in build order, not in stacking order.
class StackingTest : public ::testing::Test {
 protected:
  MainForm form;
  VBoxLayout layout{form};
  GroupBox source{form, Rect{5, 0, 420, 71}, "Исходные данные"};
  GroupBox markup{form, Rect{5, 357, 420, 88}, "Разметка таблицы"};
  GroupBox formula{form, Rect{5, 75, 421, 96}, "Формула для расчета таблицы"};
  GroupBox preview{form, Rect{5, 174, 420, 183}, "Превью"};

  void addInBuildOrder() {
    for (GroupBox* box : {&source, &markup, &formula, &preview}) layout.add(*box);
  }
};

// Built in the order 0, 357, 75, 174 by top, the items must read 0, 75, 174, 357. After sizing to
// 431 wide, each box starts at x 5 and is 421 wide (431 - 2*5). Boxes stack from y 5 with no gap
// and keep their heights: 5+71 = 76, 76+96 = 172, 172+183 = 355.
TEST_F(StackingTest, StacksByDesignTopWhenTheClientAreaIsSized) {
  addInBuildOrder();
  EXPECT_EQ(captions(layout),
            (std::vector<std::string>{"Исходные данные", "Формула для расчета таблицы", "Превью",
                                      "Разметка таблицы"}));
  form.setClientSize(Size{431, 450});
  EXPECT_EQ(source.geometry(), (Rect{5, 5, 421, 71}));
  EXPECT_EQ(formula.geometry(), (Rect{5, 76, 421, 96}));
  EXPECT_EQ(preview.geometry(), (Rect{5, 172, 421, 183}));
  EXPECT_EQ(markup.geometry(), (Rect{5, 355, 421, 88}));
}

// Upper is added second but placed first, because its top 10 is above 50. The margin of 8 gives x,
// y 8 and width 200 - 2*8 = 184. The gap of 3 puts lower at 8 + 30 + 3 = 41.
TEST(VBoxLayoutPlacement, PlacesWithMarginAndGap) {
  MainForm other;
  VBoxLayout spaced(other, 8, 3);
  GroupBox lower(other, Rect{0, 50, 100, 20}, "lower");
  GroupBox upper(other, Rect{0, 10, 100, 30}, "upper");
  spaced.add(lower);
  spaced.add(upper);
  spaced.place(200);
  EXPECT_EQ(upper.geometry(), (Rect{8, 8, 184, 30}));
  EXPECT_EQ(lower.geometry(), (Rect{8, 41, 184, 20}));
}

// Source is moved to 200 after being added. The expected order then leaves it ahead of preview at
// 174, so adding an item does not fully re-sort the list.
TEST_F(StackingTest, SortsWithOnePassFromTheLastItemOnly) {
  layout.add(source);   // top 0
  layout.add(formula);  // top 75
  layout.add(preview);  // top 174
  source.setGeometry(Rect{5, 200, 420, 71});
  layout.add(markup);  // top 357: one pass swaps only source and formula
  EXPECT_EQ(captions(layout),
            (std::vector<std::string>{"Формула для расчета таблицы", "Исходные данные", "Превью",
                                      "Разметка таблицы"}));
}

// Filling its box, the graph is inset from preview's 420x183 to 416x166. When the layout widens
// preview to 421, the graph widens to 417.
TEST_F(StackingTest, AGraphThatFillsItsBoxFollowsTheLayout) {
  Grapher graph(preview, Rect{});
  graph.setFillsParent(true);
  EXPECT_EQ(graph.geometry(), (Rect{2, 15, 416, 166}));
  addInBuildOrder();
  form.setClientSize(Size{431, 450});
  EXPECT_EQ(graph.geometry(), (Rect{2, 15, 417, 166}));
  EXPECT_EQ(graph.plotRect(), (Rect{30, 15, 372, 136}));
}

// Freeing the middle child takes it out of the form's list, and the other children keep their
// creation order.
TEST(ControlTree, ChildrenStayInCreationOrderAndLeaveWhenFreed) {
  MainForm form;
  GroupBox first(form, Rect{}, "first");
  auto middle = std::make_unique<GroupBox>(form, Rect{}, "middle");
  GroupBox last(form, Rect{}, "last");
  EXPECT_EQ(form.children(), (std::vector<Control*>{&first, middle.get(), &last}));
  EXPECT_EQ(last.parent(), &form);
  middle.reset();
  EXPECT_EQ(form.children(), (std::vector<Control*>{&first, &last}));
}

// A child that outlives its form reports no parent rather than a freed one.
TEST(ControlTree, ChildrenOutlivingTheirParentLoseIt) {
  auto form = std::make_unique<MainForm>();
  GroupBox box(*form, Rect{}, "box");
  form.reset();
  EXPECT_EQ(box.parent(), nullptr);
}

// Placing after the form is gone must do nothing, and the layout is left with no items.
TEST(ControlTree, ALayoutOutlivingItsFormStaysHarmless) {
  auto form = std::make_unique<MainForm>();
  VBoxLayout layout(*form);
  form.reset();
  layout.place(431);
  EXPECT_TRUE(layout.items().empty());
}

}  // namespace
}  // namespace rovenda
