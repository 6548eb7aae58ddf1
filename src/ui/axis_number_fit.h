#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <vector>

namespace rovenda::ui {

// How many forms axisNumberForm() knows.
inline constexpr int AxisNumberForms = 6;

// `value` in form `form`, longest first: 0 is the plain form of the graph's
// numbers (two decimals, "-5215.19"), 1 and 2 round it to one decimal and to
// a whole number, 3 to 5 keep 3, 2 and 1 significant digits with a decimal
// exponent as the formula language writes it ("-1.23e7"). Every form keeps
// the sign and the leading digits.
QString axisNumberForm(double value, int form);

// The width in pixels of `text` in the numbers' face condensed to `stretch`
// per cent of its width (100: as it is).
using NumberWidth = std::function<int(const QString& text, int stretch)>;

// The texts of one axis's numbers and the stretch they are drawn at.
struct AxisNumberChoice {
  QStringList texts;
  int stretch = 100;
};

// The texts for the numbers at the grid lines, `values` from the low end,
// that fit `room` pixels, each form condensed no more than it takes:
// 1. the plain form with two decimals, condensed down to 70 %, when
//    neighbours that differ read differently in it;
// 2. else the forms that tell such neighbours apart, condensed down to 85 %:
//    plain with two decimals or, when that is what tells them apart, as many
//    more as it takes, then with fewer decimals; then with an exponent, with
//    three significant digits or as many as tell them apart, then fewer;
// 3. the same forms condensed down to 70 %;
// 4. when none of them fits: the first of the six forms of axisNumberForm()
//    that fits condensed down to 70 %, else the shortest at 70 %.
AxisNumberChoice chooseAxisNumbers(const std::vector<double>& values, int room,
                                   const NumberWidth& width);

// The numbers of one axis as drawn: their texts and the face they share.
struct FittedAxisNumbers {
  QStringList texts;
  QFont font;
};

// The numbers of `values` chosen by chooseAxisNumbers() for `font`, in that
// face condensed as the choice says.
FittedAxisNumbers fitAxisNumbers(const std::vector<double>& values, const QFont& font, int room);

}  // namespace rovenda::ui
