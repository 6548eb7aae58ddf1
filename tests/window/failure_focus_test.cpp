#include <string>
#include <utility>
#include <vector>

#include "window_fixture.h"

namespace rovenda::test {
namespace {

using Field = table::TypedField;

// The field a failure's place is in and the characters selected there.
struct Focus {
  Field field;
  int start;
  int length;

  bool operator==(const Focus&) const = default;
};

struct FocusCase {
  std::string formula;
  std::vector<std::pair<Field, std::string>> typed;  // besides the start values
  Focus focus;
};

class FailureFocus : public WindowFixture, private window::WindowObserver {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    model->setObserver(this);
  }

  void type(Field field, const std::string& text) {
    switch (field) {
      case Field::FirstX: return model->setFirstX(text);
      case Field::LastX: return model->setLastX(text);
      case Field::Count: return model->setCount(text);
      case Field::K: return model->setK(text);
      case Field::Formula: return model->setFormula(text);
    }
  }

  std::vector<Focus> requests;

 private:
  void focusRequested(Field field, int start, int length) override {
    requests.push_back({field, start, length});
  }
};

// After a failed run the field that holds the failing token, or the failing
// calculation whole, is asked once to take the focus, with that text
// selected; no other field is.
TEST_F(FailureFocus, TheFieldThatHoldsTheFailingTextAsksForTheFocus) {
  using F = Field;
  const std::vector<FocusCase> cases = {
      {"x*2", {}, {F::Formula, 0, 1}},
      {"EXP(X/4)", {}, {F::Formula, 1, 1}},
      {"unknown(X)", {}, {F::Formula, 0, 7}},
      {"1+\r\n2*X+\r\nfoo", {}, {F::Formula, 10, 3}},
      {"1/(X-pi)", {}, {F::Formula, 0, 8}},
      {"K/(X-pi)*40", {}, {F::Formula, 0, 8}},
      {"K+X*2", {{F::K, "ln(0)"}}, {F::K, 0, 5}},
      {"K*X", {{F::FirstX, "1/0"}}, {F::FirstX, 0, 3}},
      {"K*X", {{F::LastX, "2*pj"}}, {F::LastX, 2, 2}},
      {"K*X", {{F::Count, "4/0"}}, {F::Count, 0, 3}},
      {"1+", {}, {F::Formula, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    model->setFormula(c.formula);
    model->setFirstX("0");
    model->setLastX("2*pi");
    model->setCount("256");
    model->setK("128");
    for (const auto& [field, text] : c.typed) type(field, text);
    requests.clear();

    clickAndRun();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], c.focus);
    clock.advance(window::StatusLine::WipeDelayMs);
  }
}

// The status line says what it always said, and wipes it on time; a run
// that goes well asks for no focus.
TEST_F(FailureFocus, LeavesTheStatusLineAsItWasAndARunThatWentWellAlone) {
  model->setFormula("x*2");
  clickAndRun();
  EXPECT_EQ(model->status().errorText(), "! синтаксическая ошибка !");
  EXPECT_EQ(model->status().statusText(), "");
  clock.advance(kWipeMs - 1);
  EXPECT_EQ(model->status().errorText(), "! синтаксическая ошибка !");
  clock.advance(1);
  EXPECT_EQ(model->status().errorText(), "");

  requests.clear();
  model->setFormula("K*sin(X) + K");
  clickAndRun();
  EXPECT_EQ(model->status().statusText(), "готово!");
  EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace rovenda::test
