/*
 * Finds a fixed set of controls in the main window by group-box title, position within the box and
 * button caption, then renders their state as text lines for recordings. The constructor does
 * every lookup up front and throws std::runtime_error naming the first control it cannot find.
 * After that, widget and nameOf map between recording names and widgets in both directions. state
 * emits lines in a fixed order: fields, checkable buttons, labels, link, focus, preview and
 * tooltip.
 */
#include "ui/replay/window_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <stdexcept>

#include "ui/replay/recording_text.h"

namespace rovenda::test {

namespace {

// Titles are compared exactly with QGroupBox::title(), so any change to a title breaks the lookup.
const QString kSourceBox = "Исходные данные", kFormulaBox = "Формула для расчета таблицы",
              kPreviewBox = "Превью", kMarkupBox = "Разметка таблицы";

// The fields by their place in their group box, in the order recordings
// list them.
struct FieldPlace {
  const char* name;
  // A reference into the title constants above, which are defined earlier in this file and so are
  // initialized before this table.
  const QString& box;
  QPoint place;
};
// Places are compared exactly with pos() inside the group box, so moving a field in the layout
// makes the probe throw.
const FieldPlace kFields[] = {
    {"firstX", kSourceBox, {115, 15}},  {"lastX", kSourceBox, {205, 15}},
    {"count", kSourceBox, {115, 40}},   {"K", kSourceBox, {345, 40}},
    {"formula", kFormulaBox, {10, 20}}, {"perLine", kMarkupBox, {10, 22}},
    {"prefix", kMarkupBox, {10, 59}},   {"separator", kMarkupBox, {130, 59}},
};

// Push buttons, the check box and the radio buttons by caption.
struct Captioned {
  const char* name;
  const char* caption;
};
// Captions must match text() exactly, including leading spaces. The order here fixes the order of
// the button lines in state().
const Captioned kButtons[] = {
    {"calculate", "Расчитать"},
    {"draft", "Черновик"},
    {"help", "Помощь"},
    {"signed", "- учитывать знак числа"},
    {"HEX", "HEX"},
    {"DEC", "DEC"},
    {"Byte", "Byte"},
    {"Word", "Word"},
    {"formulaSeries", " - значения после формулы"},
    {"tableSeries", " - значения для таблицы"},
};

// Being noreturn lets the lookup helpers end after this call without a return statement.
[[noreturn]] void missing(const QString& what) {
  throw std::runtime_error("the window has no " + what.toStdString());
}

QGroupBox& groupBox(const QWidget& window, const QString& title) {
  // findChildren searches at any depth, and the first box with a matching title is used.
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    if (box->title() == title) return *box;
  }
  missing("group box " + title);
}

// The direct children of `parent` of type W at `place`, in creation order.
template <class W>
QList<W*> childrenAt(const QWidget& parent, QPoint place) {
  QList<W*> found;
  // Only direct children are searched, so a widget nested deeper at the same coordinates is not
  // counted.
  for (W* child : parent.findChildren<W*>(Qt::FindDirectChildrenOnly)) {
    if (child->pos() == place) found << child;
  }
  return found;
}

QAbstractButton& buttonCaptioned(const QWidget& window, const QString& caption) {
  // If two buttons share a caption, the first one found is used.
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text() == caption) return *button;
  }
  missing("button " + caption);
}

// The preview box's one control that is not a radio button.
QWidget& graphOf(const QWidget& window) {
  QWidget* graph = nullptr;
  for (QWidget* child :
       groupBox(window, kPreviewBox).findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QAbstractButton*>(child)) continue;
    // A second non-button child throws, so the preview box must hold exactly one such control.
    if (graph != nullptr) missing("single graph");
    graph = child;
  }
  if (graph == nullptr) missing("graph");
  return *graph;
}

// Hides every tooltip at once: QToolTip::hideText() leaves one shown until a
// timer of its own runs out, so that it would still be read as shown.
void hideToolTips() {
  // Tooltip windows are hidden directly, which ends them at once.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::ToolTip) window->hide();
  }
}

QString colourOf(const QWidget& widget) {
  // The colour is given as the palette's name(), e.g. "#ff0000".
  return widget.palette().color(QPalette::WindowText).name();
}

QString labelLine(const QString& name, const QLabel& label) {
  return name + ": " + quoted(label.text()) + " " + colourOf(label) + " " +
         (label.isVisible() ? "shown" : "hidden");
}

}  // namespace

WindowProbe::WindowProbe(QWidget& window) : window_(window) {
  for (const FieldPlace& field : kFields) {
    const auto found = childrenAt<QLineEdit>(groupBox(window, field.box), field.place);
    if (found.size() != 1) missing(QString("single field ") + field.name);
    fields_.emplace_back(field.name, found.front());
  }
  for (const Captioned& button : kButtons) {
    buttons_.emplace_back(button.name, &buttonCaptioned(window, button.caption));
  }
  // The error and status labels share this spot. Creation order, as findChildren returns it, is
  // the only thing that tells them apart.
  const auto statusLine = childrenAt<QLabel>(groupBox(window, kFormulaBox), {10, 45});
  if (statusLine.size() != 2) missing("error and status label");
  errorLabel_ = statusLine[0];  // made first
  statusLabel_ = statusLine[1];
  const auto links = childrenAt<QLabel>(groupBox(window, kSourceBox), {325, 15});
  if (links.size() != 1) missing("web link");
  link_ = links.front();
  graph_ = &graphOf(window);
}

QWidget& WindowProbe::widget(const QString& name) const {
  // The error and status labels have no name here and can only be named through nameOf.
  if (name == "window") return window_;
  for (const auto& [known, field] : fields_) {
    if (known == name) return *field;
  }
  for (const auto& [known, button] : buttons_) {
    if (known == name) return *button;
  }
  if (name == "link") return *link_;
  if (name == "graph") return *graph_;
  throw std::runtime_error("no control named " + name.toStdString());
}

QString WindowProbe::nameOf(const QWidget* widget) const {
  // Goes through widget() so that the three special names resolve exactly as they do there.
  for (const QString name : {"window", "link", "graph"}) {
    if (&this->widget(name) == widget) return name;
  }
  for (const auto& [name, field] : fields_) {
    if (field == widget) return name;
  }
  for (const auto& [name, button] : buttons_) {
    if (button == widget) return name;
  }
  if (widget == errorLabel_) return "error";
  if (widget == statusLabel_) return "status";
  // An unknown widget is still named, e.g. "? QComboBox", so a focus line never throws.
  return QString("? ") + widget->metaObject()->className();
}

QStringList WindowProbe::state() const {
  QStringList lines;
  for (const auto& [name, field] : fields_) lines << name + ": " + quoted(field->text());
  for (const auto& [name, button] : buttons_) {
    // Buttons that are not checkable produce no line at all.
    if (button->isCheckable()) lines << name + ": " + (button->isChecked() ? "on" : "off");
  }
  lines << labelLine("error", *errorLabel_) << labelLine("status", *statusLabel_);
  lines << "link: " + quoted(link_->text()) + " " + colourOf(*link_) + " " +
               (link_->font().underline() ? "underlined" : "plain");
  lines << focusLine() << previewLine() << toolTipLine();
  return lines;
}

// The focused control; in a field, the caret and the selection (from, length,
// text), counted in UTF-16 units as Qt counts them.
QString WindowProbe::focusLine() const {
  const QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return "focus: none";
  QString line = "focus: " + nameOf(focused);
  if (auto* field = qobject_cast<const QLineEdit*>(focused)) {
    // The caret is reported for every focused field. The selection is added only when one exists.
    line += QString(" caret %1").arg(field->cursorPosition());
    if (field->hasSelectedText()) {
      line +=
          QString(" selected %1+%2 ").arg(field->selectionStart()).arg(field->selectionLength()) +
          quoted(field->selectedText());
    }
  }
  return line;
}

// The graph as painted: its size and a digest of its pixels.
QString WindowProbe::previewLine() const {
  // Converting to ARGB32 makes each pixel 4 bytes, and exactly width*4 bytes are copied per row. A
  // 200x100 graph therefore gives 80000 bytes, and any padding at the end of a row never reaches
  // the digest.
  const QImage picture = graph_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  QByteArray pixels;
  for (int y = 0; y < picture.height(); ++y) {
    pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4);
  }
  return QString("preview: %1x%2 ").arg(picture.width()).arg(picture.height()) + digest(pixels);
}

// The tooltip the graph shows when the pointer rests on it.
QString WindowProbe::toolTipLine() const {
  // Hiding before the request keeps an earlier tooltip from being read as this one. Hiding
  // afterwards keeps this one out of later state.
  hideToolTips();
  const QPoint middle = graph_->rect().center();
  // A synthetic help event at the graph's centre, with both local and global positions. sendEvent
  // delivers it synchronously, so the tooltip can be checked right after.
  QHelpEvent ask(QEvent::ToolTip, middle, graph_->mapToGlobal(middle));
  QApplication::sendEvent(graph_, &ask);
  const QString text = QToolTip::isVisible() ? quoted(QToolTip::text()) : "none";
  hideToolTips();
  return "preview tip: " + text;
}

}  // namespace rovenda::test
