/*
 * Turns the window's own style values into Qt ones: colour references, background kinds, fonts,
 * and a control's geometry, font and palette together. applyControlStyle builds on qtColor and
 * qtFont, so each control gets its text colour and fill through the same conversions.
 */
#include "ui/qt_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

namespace rovenda::ui {

QColor qtColor(ColorRef rgb) {
  // Example: GreenColor 65280 is 0x00FF00, which gives red 0, green 255, blue 0.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

QColor qtColor(Background background) {
  const QPalette palette = QApplication::palette();
  return background == Background::Window ? palette.color(QPalette::Base)
                                          : palette.color(QPalette::Button);
}

QFont qtFont(const Font& font) {
  QFont qt(QString::fromStdString(font.face));
  qt.setPointSize(font.pointSize);
  qt.setUnderline(font.underline);
  return qt;
}

QFont condensedToFit(QFont font, const QString& text, int room, int narrowest) {
  if (room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room) return font;
  // Tries stretches from 99 down one percent at a time and stops at the first that fits; if none
  // fits, the font is left at narrowest.
  for (int stretch = 99; stretch >= narrowest; --stretch) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
  }
  return font;
}

void applyControlStyle(QWidget& widget, Rect place, const Font& font, Background background) {
  widget.setGeometry(place.left, place.top, place.width, place.height);
  widget.setFont(qtFont(font));
  QPalette palette = widget.palette();
  const QColor text = qtColor(font.color);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  palette.setColor(widget.backgroundRole(), qtColor(background));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace rovenda::ui
