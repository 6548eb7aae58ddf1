#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "ui/key_repeats.h"
#include "ui/qt_style.h"
#include "window/preview.h"

namespace rovenda::ui {

// A group box drawn flat on its background: an etched frame whose top line
// runs through the middle of the caption, the caption near the left.
class GroupBoxWidget : public QGroupBox {
 public:
  GroupBoxWidget(const QString& caption, Rect place, QWidget* parent);
  // The width the caption may take: the frame's less its margins.
  int captionRoom() const;
  // Inside the frame, below the caption: 15 pixels off the top and 2 off the
  // other three edges.
  Rect fillArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A plain container without bevel: only its background.
QWidget* makePanel(Rect place, QWidget* parent);

// A one-line field with a sunken frame, its text caret at its end.
QLineEdit* makeField(const std::string& text, Rect place, const Font& font, Qt::Alignment alignment,
                     QWidget* parent);

// Gives the field the focus with `length` characters (not UTF-16 units) from
// `start` selected and the caret behind them, within its text.
void focusField(QLineEdit& field, int start, int length);

// The field's caret in characters, and a caret in characters as Qt's units.
int characterCaret(const QString& text, int units);
int unitCaret(const QString& text, int characters);

// Keeps the repeats of a held Return or Enter from the field, so that
// holding the key acts as one press (one run, in the formula field).
void ignoreHeldEnter(QLineEdit& field);

// A left-aligned label that fits itself to its text. A caption (a label made
// with its text) keeps within the width it was made with; a label made empty
// (the status line) has the room to its right. With a hover style it is
// recoloured and underlined while the pointer is over it; a click on it
// calls `onClick`.
class FittedLabel : public QLabel {
 public:
  FittedLabel(const std::string& text, Rect place, const Font& font, QWidget* parent);
  void showText(const std::string& text);
  void setHoverStyle(ColorRef color, bool underline);
  std::function<void()> onClick;
  int captionRoom() const { return captionRoom_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void restyle();

  Rect place_;
  Font font_;
  int captionRoom_;
  std::optional<Font> hoverFont_;
  bool hovered_ = false;
};

// A push button that is never a default button: a click, Space, or Enter or
// Return while it has the focus presses it (one press per key press; a held
// key does not repeat it).
class PushButton : public QPushButton {
 public:
  PushButton(const QString& caption, Rect place, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  KeyRepeats repeats_;
};

QCheckBox* makeCheckBox(const QString& caption, Rect place, QWidget* parent);
QRadioButton* makeRadioButton(const QString& caption, Rect place, bool checked, QWidget* parent);

// Two radio buttons of which one is always chosen: a click chooses the
// clicked one (again, when it already was); `chosen` hears whether the
// first one is.
void makeExclusive(QRadioButton& first, QRadioButton& second, std::function<void(bool)> chosen);

// Shows the preview's picture. A change of the points only marks the
// picture stale and asks once for the widget to be painted; the picture is
// made again then, so a run of many values costs one picture.
class GraphWidget : public QWidget {
 public:
  GraphWidget(const window::Preview& preview, Rect place, QWidget* parent);
  void previewChanged();
  // The text shown as the tooltip, made as it is asked for; "" for none.
  std::function<std::string()> toolTipText;

  // Times the picture has been painted (to show that it is not per value).
  int picturesPainted() const { return picturesPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const window::Preview& preview_;
  QImage picture_;
  bool stale_ = true;
  int picturesPainted_ = 0;
};

}  // namespace rovenda::ui
