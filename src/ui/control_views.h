#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "elements/controls/button.h"
#include "elements/controls/check_box.h"
#include "elements/controls/edit.h"
#include "elements/controls/grapher.h"
#include "elements/controls/group_box.h"
#include "elements/controls/label.h"
#include "elements/controls/main_form.h"
#include "elements/controls/radio_button.h"

namespace rovenda::ui {

// A widget that mirrors one control model: it registers itself as the
// model's view while it lives, shows the model's state in modelChanged() and
// hands the user's input to the model. Models outlive their views.
template <class Widget, class Model>
class ModelView : public Widget, public ControlView {
 public:
  ModelView(Model& model, QWidget* parent) : Widget(parent), model_(model) { model_.setView(this); }
  ~ModelView() override { model_.setView(nullptr); }

  Model& model() const { return model_; }

 private:
  Model& model_;
};

// The main window: fixed size (no resizing, no minimise or maximise box),
// placed on screen at the model's position; its size is the client area.
class FormView : public ModelView<QWidget, MainForm> {
 public:
  explicit FormView(MainForm& model);
  void modelChanged() override;
};

// A group box drawn flat on its background: an etched frame whose top line
// runs through the middle of the caption, the caption near the left.
class GroupBoxView : public ModelView<QGroupBox, GroupBox> {
 public:
  GroupBoxView(GroupBox& model, QWidget* parent);
  void modelChanged() override;
  // The width the caption may take: the frame's less its margins.
  int captionRoom() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A plain container without bevel: only its background.
class PanelView : public ModelView<QWidget, Control> {
 public:
  PanelView(Control& model, QWidget* parent);
  void modelChanged() override;
};

// A one-line field. Every change the user makes goes through the model, which
// may refuse it; Enter tells the model and leaves the text in place. Each
// focus request of the model gives the field the focus and the selection
// asked for.
class EditView : public ModelView<QLineEdit, Edit> {
 public:
  EditView(Edit& model, QWidget* parent);
  void modelChanged() override;

 private:
  void userEdited(const QString& text);
  void showModelText();
  void takeFocus();

  int focusRequestsTaken_;
};

// A label that fits itself to its text while auto-sized; the pointer's
// entering and leaving and a click go to the model. A caption (a label made
// with its text) keeps within the width the layout gave it.
class LabelView : public ModelView<QLabel, Label> {
 public:
  LabelView(Label& model, QWidget* parent);
  void modelChanged() override;
  // The width a caption may take; 0 for a label made empty (the status
  // line), whose texts come later and have the room to their right.
  int captionRoom() const { return captionRoom_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int captionRoom_;
};

// A push button: a click, Space, or Enter or Return while it has the focus
// presses it (one press per key press; a held key does not repeat it).
class ButtonView : public ModelView<QPushButton, Button> {
 public:
  ButtonView(Button& model, QWidget* parent);
  void modelChanged() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class CheckBoxView : public ModelView<QCheckBox, CheckBox> {
 public:
  CheckBoxView(CheckBox& model, QWidget* parent);
  void modelChanged() override;
};

// Exclusivity is the model's: a click selects the model's button, which
// unchecks its siblings, and every radio button shows its model's state.
class RadioButtonView : public ModelView<QRadioButton, RadioButton> {
 public:
  RadioButtonView(RadioButton& model, QWidget* parent);
  void modelChanged() override;
};

// Shows the picture of the graph. A change of the model only marks the
// picture stale and asks once for the widget to be painted; the picture is
// made again then, so a run of many values costs one picture, not one per
// value.
class GrapherView : public ModelView<QWidget, Grapher> {
 public:
  GrapherView(Grapher& model, QWidget* parent);
  void modelChanged() override;

  // Times the picture has been painted (to show that it is not per value).
  int picturesPainted() const { return picturesPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Shows the model's tooltip, made as it is asked for.
  bool event(QEvent* event) override;

 private:
  QImage picture_;
  bool stale_ = true;
  int picturesPainted_ = 0;
};

}  // namespace rovenda::ui
