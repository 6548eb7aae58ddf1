/*
 * Checks that a control tells its attached view of each visible change to its model exactly once.
 * It must not tell the view of changes that alter nothing, changes a style does not show, or
 * changes the view made itself, such as user typing. All cases share one set of controls and run
 * in order, each with a fresh counting view attached only for its action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "elements/controls/check_box.h"
#include "elements/controls/edit.h"
#include "elements/controls/grapher.h"
#include "elements/controls/label.h"
#include "elements/controls/main_form.h"
#include "elements/controls/panel.h"
#include "elements/controls/radio_button.h"

namespace rovenda {
namespace {

// Counts modelChanged calls so each case can compare the count with the number it expects.
class CountingView : public ControlView {
 public:
  void modelChanged() override { ++changes; }
  int changes = 0;
};

// A change of a model and how many times its view must hear of it.
struct Case {
  std::string name;
  std::function<void()> act;
  // The control whose view is watched; it can differ from the one acted on, as when selecting
  // first unchecks second.
  Control* control;
  int changes;
};

TEST(ControlView, HearsOfEveryVisibleChangeAndOnlyOfThose) {
  MainForm form;
  Panel panel(form, Rect{});
  Edit edit(form, Rect{}, "16");
  Label link(form, Rect{}, "link");
  Label plain(form, Rect{}, "plain");
  CheckBox box(form, Rect{}, "box", false);
  RadioButton first(panel, Rect{}, "first", true);
  RadioButton second(panel, Rect{}, "second", false);
  Grapher graph(form, Rect{0, 0, 100, 100});
  // Only link gets a hover style, so hovering link is a visible change and hovering plain is not.
  link.setHoverStyle(0x00FF00, true);

  // Later cases rely on earlier ones. "hover again" and "check unchanged" repeat a state already
  // set, and the radio cases rely on first starting selected and second then being selected.
  const std::vector<Case> cases = {
      {"caption", [&] { form.setCaption("Ровенда"); }, &form, 1},
      {"geometry",
       [&] {
         panel.setGeometry(Rect{1, 2, 3, 4});
       },
       &panel, 1},
      {"font",
       [&] {
         edit.setFont(Font{"Times New Roman", 9, 0, false});
       },
       &edit, 1},
      {"background", [&] { panel.setBackground(Color::ref(255)); }, &panel, 1},
      {"program text", [&] { edit.setText("32"); }, &edit, 1},
      {"user typing: the view is the caller", [&] { edit.userEdit("3x2", 1); }, &edit, 0},
      {"label text", [&] { plain.input(0, Value::ofString("готово!")); }, &plain, 1},
      {"hover with a style", [&] { link.setHovered(true); }, &link, 1},
      {"hover again", [&] { link.setHovered(true); }, &link, 0},
      {"hover without a style", [&] { plain.setHovered(true); }, &plain, 0},
      {"check", [&] { box.setChecked(true); }, &box, 1},
      {"check unchanged", [&] { box.setChecked(true); }, &box, 0},
      {"radio selected", [&] { second.select(); }, &second, 1},
      {"radio unchecked by its sibling", [&] { first.select(); }, &second, 1},
      {"radio selected again", [&] { first.select(); }, &first, 0},
      {"graph value", [&] { graph.add(1); }, &graph, 1},
      {"graph value not finite", [&] { graph.add(std::numeric_limits<double>::quiet_NaN()); },
       &graph, 0},
      {"graph cleared", [&] { graph.clear(); }, &graph, 1},
      {"empty graph cleared", [&] { graph.clear(); }, &graph, 0},
  };
  // The view is attached just before the action and detached after it, so no case counts another
  // case's notifications.
  for (const Case& c : cases) {
    CountingView view;
    c.control->setView(&view);
    c.act();
    EXPECT_EQ(view.changes, c.changes) << c.name;
    c.control->setView(nullptr);
  }
}

}  // namespace
}  // namespace rovenda
