#include "ui/axis_number_fit.h"

#include <QFontMetrics>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "ui/qt_style.h"
#include "window/graph_scale.h"

namespace rovenda::ui {

namespace {

// Below this stretch the digits of an 8-pixel face run into each other.
constexpr int kNarrowestNumbers = 70;

// `value` with `decimals` (0 to 2) in the plain form, which has two: fewer
// are rounded off first. From 2^52 up a double holds no fraction, and
// scaling it could overflow.
QString fixedText(double value, int decimals) {
  if (decimals < 2 && std::abs(value) < 0x1p52) {
    const double scale = std::pow(10.0, decimals);
    value = std::round(value * scale) / scale;
  }
  return QString::fromStdString(axisNumberText(value));
}

// `value` with `digits` significant digits: "-1.23e7", "5e-3"; "0" for zero.
QString exponentText(double value, int digits) {
  if (value == 0.0) return "0";
  char buffer[32];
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

QStringList textsInForm(const std::vector<double>& values, int form) {
  QStringList texts;
  for (double value : values) texts << axisNumberForm(value, form);
  return texts;
}

QString widestText(const QStringList& texts, const QFont& font) {
  const QFontMetrics metrics(font);
  return *std::max_element(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
    return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
  });
}

}  // namespace

QString axisNumberForm(double value, int form) {
  if (form < 3) return fixedText(value, 2 - form);
  return exponentText(value, AxisNumberForms - form);
}

FittedAxisNumbers fitAxisNumbers(const std::vector<double>& values, const QFont& font, int room) {
  FittedAxisNumbers fitted{{}, font};
  if (values.empty()) return fitted;
  for (int form = 0; form < AxisNumberForms; ++form) {
    fitted.texts = textsInForm(values, form);
    const QString widest = widestText(fitted.texts, font);
    fitted.font = condensedToFit(font, widest, room, kNarrowestNumbers);
    if (QFontMetrics(fitted.font).horizontalAdvance(widest) <= room) break;
  }
  return fitted;
}

}  // namespace rovenda::ui
