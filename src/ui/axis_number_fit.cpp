#include "ui/axis_number_fit.h"

#include <QFontMetrics>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "window/graph_scale.h"

namespace rovenda::ui {

namespace {

// Below this stretch the digits of an 8-pixel face run into each other.
constexpr int kNarrowestNumbers = 70;
// Down to this stretch numbers read at a glance; narrower, they are condensed
// only when no other form that tells them apart fits.
constexpr int kReadableNumbers = 85;
// More decimals than this never fit beside the plot.
constexpr int kMostDecimals = 20;
// Seventeen significant digits tell any two doubles apart.
constexpr int kMostSignificantDigits = 17;

// A way of writing a number: plain with `digits` decimals, or with an
// exponent and `digits` significant digits.
struct NumberForm {
  bool exponent = false;
  int digits = 2;
};

// The forms of axisNumberForm(), by their index.
constexpr NumberForm kFixedForms[AxisNumberForms] = {{false, 2}, {false, 1}, {false, 0},
                                                     {true, 3},  {true, 2},  {true, 1}};

// `value` with `decimals` in the plain form. Below two decimals it is
// rounded off first (halves away from zero). From 2^52 up a double holds no
// fraction, and scaling it could overflow.
QString plainText(double value, int decimals) {
  if (decimals < 2 && std::abs(value) < 0x1p52) {
    const double scale = std::pow(10.0, decimals);
    value = std::round(value * scale) / scale;
  }
  return QString::fromStdString(axisNumberText(value, std::max(decimals, 2)));
}

// `value` with `digits` significant digits: "-1.23e7", "5e-3"; "0" for zero.
QString exponentText(double value, int digits) {
  if (value == 0.0) return "0";
  char buffer[48];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific, digits - 1)
                       .ptr;
  const QString text = QString::fromLatin1(buffer, end - buffer);
  const qsizetype e = text.indexOf('e');
  QString mantissa = text.left(e);
  if (mantissa.contains('.')) {
    while (mantissa.endsWith('0')) mantissa.chop(1);
    if (mantissa.endsWith('.')) mantissa.chop(1);
  }
  return mantissa + 'e' + QString::number(text.mid(e + 1).toInt());
}

QStringList textsInForm(const std::vector<double>& values, NumberForm form) {
  QStringList texts;
  for (double value : values) {
    texts << (form.exponent ? exponentText(value, form.digits) : plainText(value, form.digits));
  }
  return texts;
}

// Neighbours whose values differ read differently.
bool tellsApart(const std::vector<double>& values, const QStringList& texts) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    const auto at = static_cast<qsizetype>(i);
    if (values[i] != values[i - 1] && texts[at] == texts[at - 1]) return false;
  }
  return true;
}

// The fewest digits, from `least` to `most`, that tell the values apart.
std::optional<int> fewestDigits(const std::vector<double>& values, bool exponent, int least,
                                int most) {
  for (int digits = least; digits <= most; ++digits) {
    if (tellsApart(values, textsInForm(values, {exponent, digits}))) return digits;
  }
  return std::nullopt;
}

// From `usual` digits (or the fewest that tell the values apart, when that
// is more) down to the fewest that do.
void addForms(std::vector<NumberForm>& forms, const std::vector<double>& values, bool exponent,
              int least, int usual, int most) {
  const std::optional<int> fewest = fewestDigits(values, exponent, least, most);
  if (!fewest) return;
  for (int digits = std::max(usual, *fewest); digits >= *fewest; --digits) {
    forms.push_back({exponent, digits});
  }
}

// The forms that tell the values apart, plain ones first, most digits first.
std::vector<NumberForm> distinctForms(const std::vector<double>& values) {
  std::vector<NumberForm> forms;
  addForms(forms, values, false, 0, 2, kMostDecimals);
  addForms(forms, values, true, 1, 3, kMostSignificantDigits);
  return forms;
}

// The widest of the texts as they are, the first of equals.
QString widestText(const QStringList& texts, const NumberWidth& width) {
  return *std::max_element(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
    return width(a, 100) < width(b, 100);
  });
}

// The texts of the values in `form` at the widest stretch, down to
// `narrowest`, at which the widest of them takes at most `room` pixels.
std::optional<AxisNumberChoice> fitted(const std::vector<double>& values, NumberForm form, int room,
                                       const NumberWidth& width, int narrowest) {
  const QStringList texts = textsInForm(values, form);
  const QString widest = widestText(texts, width);
  for (int stretch = 100; stretch >= narrowest; --stretch) {
    if (width(widest, stretch) <= room) return AxisNumberChoice{texts, stretch};
  }
  return std::nullopt;
}

std::optional<AxisNumberChoice> firstFitting(const std::vector<double>& values,
                                             const std::vector<NumberForm>& forms, int room,
                                             const NumberWidth& width, int narrowest) {
  for (NumberForm form : forms) {
    if (auto choice = fitted(values, form, room, width, narrowest)) return choice;
  }
  return std::nullopt;
}

}  // namespace

QString axisNumberForm(double value, int form) {
  return textsInForm({value}, kFixedForms[form]).front();
}

AxisNumberChoice chooseAxisNumbers(const std::vector<double>& values, int room,
                                   const NumberWidth& width) {
  if (values.empty()) return {};
  const NumberForm usual = kFixedForms[0];
  if (tellsApart(values, textsInForm(values, usual))) {
    if (auto choice = fitted(values, usual, room, width, kNarrowestNumbers)) return *choice;
  }
  const std::vector<NumberForm> distinct = distinctForms(values);
  for (int narrowest : {kReadableNumbers, kNarrowestNumbers}) {
    if (auto choice = firstFitting(values, distinct, room, width, narrowest)) return *choice;
  }
  const std::vector<NumberForm> fixed(std::begin(kFixedForms), std::end(kFixedForms));
  if (auto choice = firstFitting(values, fixed, room, width, kNarrowestNumbers)) return *choice;
  return {textsInForm(values, fixed.back()), kNarrowestNumbers};
}

FittedAxisNumbers fitAxisNumbers(const std::vector<double>& values, const QFont& font, int room) {
  const auto width = [&font](const QString& text, int stretch) {
    QFont face = font;
    if (stretch != 100) face.setStretch(stretch);
    return QFontMetrics(face).horizontalAdvance(text);
  };
  const AxisNumberChoice choice = chooseAxisNumbers(values, room, width);
  FittedAxisNumbers numbers{choice.texts, font};
  if (choice.stretch != 100) numbers.font.setStretch(choice.stretch);
  return numbers;
}

}  // namespace rovenda::ui
