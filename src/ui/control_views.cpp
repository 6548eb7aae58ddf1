/*
 * Qt widgets that mirror the control models. Each view's modelChanged() copies its model's state
 * (style, caption, text, checked state, geometry) onto the widget, and its signal handlers and
 * event overrides hand the user's input back to the model, which may refuse or alter it. Captions
 * are set in the model's font, then condensed to the width the style or layout leaves them. The
 * edit view converts the caret between the model's characters and Qt's UTF-16 units in both
 * directions. The graph view paints lazily: modelChanged() only marks the picture stale, and
 * paintEvent() makes it again.
 */
#include "ui/control_views.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include "ui/graph_painter.h"
#include "ui/qt_style.h"

namespace rovenda::ui {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Every alignment is centred vertically; Left falls through to the return below.
Qt::Alignment qtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The models count the caret in characters, Qt in UTF-16 units.
int characterCaret(const QString& text, int units) {
  // Counts code points in the first `units` units, so a surrogate pair counts once: for "a😀b" with
  // units 3 the prefix "a😀" gives 2.
  return static_cast<int>(QStringView(text).left(units).toUcs4().size());
}

int unitCaret(const QString& text, int characters) {
  int units = 0;
  // Takes two units for a high surrogate that has a unit after it, else one, and stops at the
  // text's end: for "a😀b", 2 characters give 3 units, and 9 give 4.
  for (int i = 0; i < characters && units < text.size(); ++i) {
    units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  }
  return units;
}

// The width the style leaves for a button's caption (`contents`: the
// sub-element of the button's kind that holds it).
int captionRoom(const QAbstractButton& button, QStyle::SubElement contents) {
  // Initialised from the button with its current text, so the style measures the contents
  // rectangle for this button's frame and size.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return button.style()->subElementRect(contents, &option, &button).width();
}

// Sets a button's caption, in the model's font condensed to fit.
void showCaption(QAbstractButton& button, const Control& model, const std::string& caption,
                 QStyle::SubElement contents) {
  applyControlStyle(button, model, model.font());
  button.setText(qt(caption));
  // The font is condensed only after the style and the text are set, so the room and the width are
  // measured for the caption as shown.
  button.setFont(condensedToFit(button.font(), button.text(), captionRoom(button, contents)));
}

// Check boxes and radio buttons: caption and checked state.
void showCheckable(QAbstractButton& button, const Checkable& model, QStyle::SubElement contents) {
  showCaption(button, model, model.caption(), contents);
  button.setChecked(model.checked());
}

}  // namespace

FormView::FormView(MainForm& model) : ModelView(model, nullptr) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  modelChanged();
}

void FormView::modelChanged() {
  const MainForm& form = model();
  setWindowTitle(qt(form.caption()));
  setFont(qtFont(form.font()));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, qtColor(form.background()));
  setPalette(palette);
  const Size client = form.clientSize();
  // The fixed size, with the fixed-size hint above, keeps the user from resizing the window.
  setFixedSize(client.width, client.height);
  move(form.position().left, form.position().top);
}

GroupBoxView::GroupBoxView(GroupBox& model, QWidget* parent) : ModelView(model, parent) {
  modelChanged();
}

constexpr int kCaptionLeft = 8, kCaptionPadding = 2;

void GroupBoxView::modelChanged() {
  applyControlStyle(*this, model(), model().font());
  setTitle(qt(model().caption()));
  setFont(condensedToFit(font(), title(), captionRoom()));
}

// Both margins are taken on each side: a box 200 pixels wide leaves 200 - 2 * (8 + 2) = 180.
int GroupBoxView::captionRoom() const { return width() - 2 * (kCaptionLeft + kCaptionPadding); }

void GroupBoxView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  // The frame starts half a line down, so that its top line runs through the middle of the
  // caption.
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  // A Mid rectangle and a Light one a pixel further in give the etched look.
  p.drawRect(frame.adjusted(1, 1, 0, 0));
  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());
  // Filling the caption's rectangle with the background hides the frame line behind the text.
  p.fillRect(caption, palette().color(backgroundRole()));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(caption, Qt::AlignCenter, title());
}

PanelView::PanelView(Control& model, QWidget* parent) : ModelView(model, parent) { modelChanged(); }

void PanelView::modelChanged() { applyControlStyle(*this, model(), model().font()); }

EditView::EditView(Edit& model, QWidget* parent)
    : ModelView(model, parent), focusRequestsTaken_(model.focusRequests()) {
  setFrame(true);
  connect(this, &QLineEdit::textEdited, this, &EditView::userEdited);
  connect(this, &QLineEdit::returnPressed, this, [this] { this->model().pressEnter(); });
  modelChanged();
}

void EditView::modelChanged() {
  applyControlStyle(*this, model(), model().font());
  setAlignment(qtAlignment(model().alignment()));
  // Only a differing text is set again, so a change that keeps the text leaves the user's caret
  // where it is.
  if (text() != qt(model().text())) showModelText();
  if (model().focusRequests() != focusRequestsTaken_) takeFocus();
}

void EditView::userEdited(const QString& typed) {
  // A refused edit is undone by showing the model's text and caret again.
  if (!model().userEdit(typed.toStdString(), characterCaret(typed, cursorPosition()))) {
    showModelText();
  }
}

void EditView::showModelText() {
  const QString text = qt(model().text());
  setText(text);
  setCursorPosition(unitCaret(text, model().caret()));
}

void EditView::takeFocus() {
  // Recorded first, so the comparison in modelChanged() does not act on the same request again.
  focusRequestsTaken_ = model().focusRequests();
  setFocus(Qt::OtherFocusReason);
  const QString shown = text();
  const auto [start, length] = model().requestedSelection();
  const int from = unitCaret(shown, start);
  setCursorPosition(from);
  // Start and length are in characters and are converted on the shown text; a length of 0 leaves
  // only the caret.
  if (length > 0) setSelection(from, unitCaret(shown, start + length) - from);
}

LabelView::LabelView(Label& model, QWidget* parent)
    : ModelView(model, parent), captionRoom_(model.text().empty() ? 0 : model.geometry().width) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  modelChanged();
}

void LabelView::modelChanged() {
  applyControlStyle(*this, model(), model().effectiveFont());
  setText(qt(model().text()));
  setFont(condensedToFit(font(), text(), captionRoom_));
  // Resized after the font is condensed, so sizeHint() measures the text in the face it is drawn
  // in.
  if (model().autoSize()) resize(sizeHint());
}

void LabelView::enterEvent(QEnterEvent* event) {
  model().setHovered(true);
  QLabel::enterEvent(event);
}

void LabelView::leaveEvent(QEvent* event) {
  model().setHovered(false);
  QLabel::leaveEvent(event);
}

void LabelView::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label is no click, so dragging off after pressing cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    model().click();
  }
  QLabel::mouseReleaseEvent(event);
}

ButtonView::ButtonView(Button& model, QWidget* parent) : ModelView(model, parent) {
  setAutoDefault(false);
  // The button is never the one Enter presses by default; it answers Enter only while it has the
  // focus, in keyPressEvent().
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { this->model().click(); });
  modelChanged();
}

void ButtonView::modelChanged() {
  showCaption(*this, model(), model().caption(), QStyle::SE_PushButtonContents);
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Any modifier but the keypad's passes the key to QPushButton unchanged.
  if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // A repeated key is accepted without a click, so a held Enter presses once and goes no further.
  if (!event->isAutoRepeat()) click();
  event->accept();
}

CheckBoxView::CheckBoxView(CheckBox& model, QWidget* parent) : ModelView(model, parent) {
  connect(this, &QCheckBox::clicked, this,
          [this](bool checked) { this->model().setChecked(checked); });
  modelChanged();
}

void CheckBoxView::modelChanged() { showCheckable(*this, model(), QStyle::SE_CheckBoxContents); }

RadioButtonView::RadioButtonView(RadioButton& model, QWidget* parent) : ModelView(model, parent) {
  // Qt would uncheck the siblings on its own; the model does this instead.
  setAutoExclusive(false);
  connect(this, &QRadioButton::clicked, this, [this] {
    this->model().select();
    modelChanged();  // a click on the checked button changes nothing in the model
  });
  modelChanged();
}

void RadioButtonView::modelChanged() {
  showCheckable(*this, model(), QStyle::SE_RadioButtonContents);
}

GrapherView::GrapherView(Grapher& model, QWidget* parent) : ModelView(model, parent) {
  // No modelChanged() here: stale_ starts true, so the first paint makes the picture.
  applyControlStyle(*this, model, model.font());
}

void GrapherView::modelChanged() {
  const Rect place = model().geometry();
  // Geometry is applied only when it differs.
  if (geometry() != QRect(place.left, place.top, place.width, place.height)) {
    applyGeometry(*this, model());
  }
  // A run tells us of every value; one request to paint is enough until
  // the picture has been painted again.
  if (stale_) return;
  stale_ = true;
  update();
}

bool GrapherView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const std::string text = model().toolTip();
  if (text.empty()) {
    QToolTip::hideText();
    // With no tooltip text, any tooltip shown is hidden and the event is ignored.
    event->ignore();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QString::fromStdString(text),
                       this);
  }
  return true;
}

void GrapherView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();  // changes when the window moves to another screen
  // The cached picture is reused unless it is stale or was made for another pixel ratio.
  if (stale_ || picture_.devicePixelRatio() != ratio) {
    paintGraph(picture_, model(), ratio);
    stale_ = false;
    ++picturesPainted_;
  }
  QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace rovenda::ui
