#include <string>
#include <utility>
#include <vector>

#include "schema_fixture.h"

namespace rovenda::test {
namespace {

enum class Field { Formula, FirstX, LastX, Count, K };

struct FocusCase {
  std::string formula;
  std::vector<std::pair<Field, std::string>> typed;  // besides the start values
  Field focused;
  Edit::Selection selection;
};

class FailureFocus : public SchemaFixture {
 protected:
  Edit& edit(Field field) {
    switch (field) {
      case Field::FirstX: return source().firstXEdit;
      case Field::LastX: return source().lastXEdit;
      case Field::Count: return source().countEdit;
      case Field::K: return source().kEdit;
      case Field::Formula: break;
    }
    return formula().formulaEdit;
  }

  // Focus requests of every field, in the order of Field.
  std::vector<int> requests() {
    std::vector<int> counts;
    for (Field f : {Field::Formula, Field::FirstX, Field::LastX, Field::Count, Field::K}) {
      counts.push_back(edit(f).focusRequests());
    }
    return counts;
  }
};

// After a failed run the field that holds the failing token asks once for
// the focus, with the token selected; no other field does.
TEST_F(FailureFocus, TheFieldThatHoldsTheFailingTokenAsksForTheFocus) {
  using F = Field;
  const std::vector<FocusCase> cases = {
      {"x*2", {}, F::Formula, {0, 1}},
      {"EXP(X/4)", {}, F::Formula, {1, 1}},
      {"unknown(X)", {}, F::Formula, {0, 7}},
      {"1+\r\n2*X+\r\nfoo", {}, F::Formula, {10, 3}},
      {"1/(X-pi)", {}, F::Formula, {8, 0}},
      {"K+X*2", {{F::K, "ln(0)"}}, F::K, {4, 1}},
      {"K*X", {{F::FirstX, "1/0"}}, F::FirstX, {3, 0}},
      {"K*X", {{F::LastX, "2*pj"}}, F::LastX, {2, 2}},
      {"K*X", {{F::Count, "4/0"}}, F::Count, {3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    formula().formulaEdit.setText(c.formula);
    source().firstXEdit.setText("0");
    source().lastXEdit.setText("2*pi");
    source().countEdit.setText("256");
    source().kEdit.setText("128");
    for (const auto& [field, text] : c.typed) edit(field).setText(text);
    std::vector<int> expected = requests();
    ++expected[static_cast<std::size_t>(c.focused)];

    clickAndRun();

    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(edit(c.focused).requestedSelection(), c.selection);
    EXPECT_EQ(edit(c.focused).caret(), c.selection.start + c.selection.length);
    clock.advance(FormulaGroup::WipeDelayMs);
  }
}

// The status line says what it always said, and wipes it on time; a run
// that goes well asks for no focus.
TEST_F(FailureFocus, LeavesTheStatusLineAsItWasAndARunThatWentWellAlone) {
  formula().formulaEdit.setText("x*2");
  clickAndRun();
  EXPECT_EQ(formula().errorLabel.text(), "! синтаксическая ошибка !");
  EXPECT_EQ(formula().statusLabel.text(), "");
  clock.advance(kWipeMs - 1);
  EXPECT_EQ(formula().errorLabel.text(), "! синтаксическая ошибка !");
  clock.advance(1);
  EXPECT_EQ(formula().errorLabel.text(), "");

  const std::vector<int> before = requests();
  formula().formulaEdit.setText("K*sin(X) + K");
  clickAndRun();
  EXPECT_EQ(formula().statusLabel.text(), "готово!");
  EXPECT_EQ(requests(), before);
}

}  // namespace
}  // namespace rovenda::test
