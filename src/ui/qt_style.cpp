#include "ui/qt_style.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace rovenda::ui {

QColor qtColor(ColorRef rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

QColor qtColor(const Color& color) {
  if (!color.isSystem) return qtColor(color.rgb);
  const QPalette palette = QApplication::palette();
  return color.system == SystemColor::Window ? palette.color(QPalette::Base)
                                             : palette.color(QPalette::Button);
}

QFont qtFont(const Font& font) {
  QFont qt(QString::fromStdString(font.face));
  qt.setPointSize(font.pointSize);
  qt.setUnderline(font.underline);
  return qt;
}

void applyGeometry(QWidget& widget, const Control& control) {
  const Rect g = control.geometry();
  widget.setGeometry(g.left, g.top, g.width, g.height);
}

void applyControlStyle(QWidget& widget, const Control& control, const Font& font) {
  applyGeometry(widget, control);
  widget.setFont(qtFont(font));
  QPalette palette = widget.palette();
  const QColor text = qtColor(font.color);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  palette.setColor(widget.backgroundRole(), qtColor(control.background()));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace rovenda::ui
