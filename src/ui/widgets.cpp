/*
 * Builds the Qt widgets that stand for the form's controls. applyControlStyle places each one by
 * its Rect and styles it by its Font. Captions are condensed to the room that the style or frame
 * leaves them. Beside a flat-painted group box and plain panels there are text fields whose carets
 * convert between characters and UTF-16 units, and a fitting label with an optional hover style
 * and click callback. Push buttons and fields use KeyRepeats to ignore auto-repeated keys, and
 * pairs of radio buttons are kept exclusive by hand. A graph widget repaints its cached image only
 * when asked.
 */
#include "ui/widgets.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <algorithm>

#include "ui/graph_painter.h"

namespace rovenda::ui {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The width the style leaves for a button's caption (`contents`: the
// sub-element of the button's kind that holds it).
int captionRoom(const QAbstractButton& button, QStyle::SubElement contents) {
  // The option is filled from the button's own state and caption, so the style measures the real
  // contents rectangle.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return button.style()->subElementRect(contents, &option, &button).width();
}

// Sets a button's caption, in the window font condensed to fit.
void showCaption(QAbstractButton& button, Rect place, const QString& caption,
                 QStyle::SubElement contents) {
  applyControlStyle(button, place, Font{});
  button.setText(caption);
  // The font is condensed last, starting from the font applyControlStyle set, and measured against
  // the caption as set.
  button.setFont(condensedToFit(button.font(), button.text(), captionRoom(button, contents)));
}

bool isEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Swallows the repeated presses of Return and Enter.
class HeldEnterFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // isRepeat also sees releases, so repeats_ follows every key event. Only a repeated press of
    // Return or Enter is stopped, and every other event passes on.
    return repeats_.isRepeat(key) && event->type() == QEvent::KeyPress && isEnter(key);
  }

 private:
  KeyRepeats repeats_;
};

constexpr int kCaptionLeft = 8, kCaptionPadding = 2;
constexpr int kFrameInset = 2, kCaptionInset = 15;

}  // namespace

GroupBoxWidget::GroupBoxWidget(const QString& caption, Rect place, QWidget* parent)
    : QGroupBox(parent) {
  applyControlStyle(*this, place, Font{});
  setTitle(caption);
  setFont(condensedToFit(font(), title(), captionRoom()));
}

// A box 200 wide leaves 200 − 2·(8+2) = 180.
int GroupBoxWidget::captionRoom() const { return width() - 2 * (kCaptionLeft + kCaptionPadding); }

Rect GroupBoxWidget::fillArea() const {
  // A box of 200×100 gives {2, 15, 196, 83}.
  return Rect{kFrameInset, kCaptionInset, width() - 2 * kFrameInset,
              height() - kCaptionInset - kFrameInset};
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  // The frame starts half a line down, so its top edge crosses the caption's middle. Right and
  // bottom are pulled in one pixel, so both outlines fit.
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
  p.setPen(palette().color(QPalette::Mid));
  // A Mid outline, then a Light one shifted down and right by one pixel, gives the etched look.
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.adjusted(1, 1, 0, 0));
  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());
  // Filling the caption's rectangle with the background erases the frame line under the text.
  p.fillRect(caption, palette().color(backgroundRole()));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(caption, Qt::AlignCenter, title());
}

QWidget* makePanel(Rect place, QWidget* parent) {
  auto* panel = new QWidget(parent);
  applyControlStyle(*panel, place, Font{});
  return panel;
}

QLineEdit* makeField(const std::string& text, Rect place, const Font& font, Qt::Alignment alignment,
                     QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setFrame(true);
  applyControlStyle(*field, place, font, Background::Window);
  // Vertical centring is always added to the requested horizontal alignment.
  field->setAlignment(alignment | Qt::AlignVCenter);
  field->setText(qt(text));
  return field;
}

int characterCaret(const QString& text, int units) {
  // Counts the code points in the first `units` UTF-16 units. For "a😀b", 3 units give 2.
  return static_cast<int>(QStringView(text).left(units).toUcs4().size());
}

int unitCaret(const QString& text, int characters) {
  int units = 0;
  for (int i = 0; i < characters && units < text.size(); ++i) {
    // A surrogate pair advances two units and a high surrogate at the very end advances one. The
    // loop never passes the text's end, so for "a😀b", 2 characters give 1+2 = 3 units.
    units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  }
  return units;
}

// The filter is parented to the field and is deleted with it.
void ignoreHeldEnter(QLineEdit& field) { field.installEventFilter(new HeldEnterFilter(&field)); }

void focusField(QLineEdit& field, int start, int length) {
  const QString shown = field.text();
  const int end = characterCaret(shown, static_cast<int>(shown.size()));
  start = std::clamp(start, 0, end);
  // With 5 characters, a start of 7 and a length of 3 become 5 and 0, so the caret goes to the end
  // and nothing is selected.
  length = std::clamp(length, 0, end - start);
  field.setFocus(Qt::OtherFocusReason);
  const int from = unitCaret(shown, start);
  field.setCursorPosition(from);
  // setSelection leaves the cursor at the end of the selection.
  if (length > 0) field.setSelection(from, unitCaret(shown, start + length) - from);
}

FittedLabel::FittedLabel(const std::string& text, Rect place, const Font& font, QWidget* parent)
    : QLabel(parent), place_(place), font_(font), captionRoom_(text.empty() ? 0 : place.width) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  showText(text);
}

void FittedLabel::showText(const std::string& text) {
  // The hover font is used only while the pointer is over the label and a hover style was set.
  applyControlStyle(*this, place_, hovered_ && hoverFont_ ? *hoverFont_ : font_);
  setText(qt(text));
  setFont(condensedToFit(font(), this->text(), captionRoom_));
  // The label is resized after the font change, so its size follows the condensed text.
  resize(sizeHint());
  // Empty, it paints nothing: the status line's two labels share one place,
  // and the empty one must not hide the start of the other's text.
  setAutoFillBackground(!text.empty());
}

void FittedLabel::restyle() { showText(text().toStdString()); }

void FittedLabel::setHoverStyle(ColorRef color, bool underline) {
  // The hover font starts as a copy of the base font, so only colour and underline differ.
  hoverFont_ = font_;
  hoverFont_->color = color;
  hoverFont_->underline = underline;
  restyle();
}

void FittedLabel::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  if (hoverFont_) restyle();
  QLabel::enterEvent(event);
}

void FittedLabel::leaveEvent(QEvent* event) {
  hovered_ = false;
  if (hoverFont_) restyle();
  QLabel::leaveEvent(event);
}

void FittedLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the label before release does not count as a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      onClick) {
    onClick();
  }
  QLabel::mouseReleaseEvent(event);
}

PushButton::PushButton(const QString& caption, Rect place, QWidget* parent) : QPushButton(parent) {
  // Neither default nor auto-default, so Enter in the window never presses this button unless it
  // has the focus.
  setAutoDefault(false);
  setDefault(false);
  showCaption(*this, place, caption, QStyle::SE_PushButtonContents);
}

// A repeat presses nothing: Enter and Return press the button at once,
// Space at its release, unless that release ends a repeat.
void PushButton::keyPressEvent(QKeyEvent* event) {
  const bool repeat = repeats_.isRepeat(*event);
  // Keypad Enter carries KeypadModifier and still counts as Enter. Other modified keys and
  // non-Enter keys go to QPushButton, except a repeated Space press, which is dropped.
  if (!isEnter(*event) || event->modifiers() & ~Qt::KeypadModifier) {
    if (!repeat || event->key() != Qt::Key_Space) QPushButton::keyPressEvent(event);
    return;
  }
  // Only the first press clicks. The event is accepted either way so it does not travel to the
  // parent.
  if (!repeat) click();
  event->accept();
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
  // Passes only releases that are not repeats to QPushButton.
  if (!repeats_.isRepeat(*event)) QPushButton::keyReleaseEvent(event);
}

QCheckBox* makeCheckBox(const QString& caption, Rect place, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  showCaption(*box, place, caption, QStyle::SE_CheckBoxContents);
  return box;
}

QRadioButton* makeRadioButton(const QString& caption, Rect place, bool checked, QWidget* parent) {
  auto* radio = new QRadioButton(parent);
  radio->setAutoExclusive(false);  // Tab visits both; the pair keeps one chosen
  showCaption(*radio, place, caption, QStyle::SE_RadioButtonContents);
  radio->setChecked(checked);
  return radio;
}

void makeExclusive(QRadioButton& first, QRadioButton& second, std::function<void(bool)> chosen) {
  // setChecked emits toggled, not clicked, so choose never sets itself off again. Clicking the
  // already chosen button unchecks it, since it is not auto-exclusive, and choose checks it again.
  const auto choose = [&first, &second, chosen](bool firstChosen) {
    first.setChecked(firstChosen);
    second.setChecked(!firstChosen);
    chosen(firstChosen);
  };
  QObject::connect(&first, &QRadioButton::clicked, &first, [choose] { choose(true); });
  QObject::connect(&second, &QRadioButton::clicked, &second, [choose] { choose(false); });
}

GraphWidget::GraphWidget(const window::Preview& preview, Rect place, QWidget* parent)
    : QWidget(parent), preview_(preview) {
  applyControlStyle(*this, place, Font{});
}

void GraphWidget::previewChanged() {
  // One request to paint is enough until the picture has been painted again.
  if (stale_) return;
  stale_ = true;
  update();
}

bool GraphWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  // With no callback or an empty text the tooltip is hidden and the event is ignored. The event
  // still counts as handled.
  const std::string text = toolTipText ? toolTipText() : std::string();
  if (text.empty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), qt(text), this);
  }
  return true;
}

void GraphWidget::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();  // changes when the window moves to another screen
  // The image is remade only when marked stale or when its pixel ratio no longer matches the
  // screen's. Each remake is counted.
  if (stale_ || picture_.devicePixelRatio() != ratio) {
    paintGraph(picture_, preview_, ratio);
    stale_ = false;
    ++picturesPainted_;
  }
  QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace rovenda::ui
