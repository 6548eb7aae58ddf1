#pragma once

#include <QFont>
#include <QStringList>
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

// The numbers of one axis as drawn: their texts and the face they share.
struct FittedAxisNumbers {
  QStringList texts;
  QFont font;
};

// The numbers of `values` in the first form whose widest number takes at
// most `room` pixels in `font`, condensed (down to a still legible stretch)
// when that is what it takes. When no form fits, the shortest form, in the
// narrowest face.
FittedAxisNumbers fitAxisNumbers(const std::vector<double>& values, const QFont& font, int room);

}  // namespace rovenda::ui
