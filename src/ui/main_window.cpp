#include "ui/main_window.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>

#include "window/window_place.h"

// Outside any namespace, as Qt's resource initialiser requires.
static void initIconResource() { Q_INIT_RESOURCE(rovenda); }

namespace rovenda::ui {

namespace {

constexpr Rect WindowPlace{382, 309, 431, 450};  // on screen; the client area's size
// The frame's size, for placing the window before the window manager has
// framed it: the client area with a Windows frame and caption bar.
constexpr Size FrameSize{437, 482};

// The group boxes as they are stacked down the window, each of its own
// height, with a margin around them and no gap between them.
enum class Box { SourceData, Formula, Preview, Markup };
constexpr int BoxHeights[] = {71, 96, 183, 88};
constexpr int BoxMargin = 5;

Rect boxPlace(Box box) {
  int top = BoxMargin;
  for (int i = 0; i < static_cast<int>(box); ++i) top += BoxHeights[i];
  return Rect{BoxMargin, top, WindowPlace.width - 2 * BoxMargin, BoxHeights[static_cast<int>(box)]};
}

GroupBoxWidget* addBox(const char* caption, Box box, QWidget* window) {
  return new GroupBoxWidget(QString::fromUtf8(caption), boxPlace(box), window);
}
constexpr Qt::Alignment Centred = Qt::AlignHCenter, Left = Qt::AlignLeft, Right = Qt::AlignRight;

QString qt(const char* text) { return QString::fromUtf8(text); }

QKeySequence saveKeys() { return QKeySequence(Qt::CTRL | Qt::Key_S); }

// The window's place when it fits there, else a place wholly inside the
// free area of the screen it was meant for, at that screen's scale.
QPoint placeOnScreen() {
  const QPoint wanted(WindowPlace.left, WindowPlace.top);
  const QScreen* screen = QGuiApplication::screenAt(wanted);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return wanted;
  const QRect area = screen->availableGeometry();
  const Rect place =
      window::windowPlace({wanted.x(), wanted.y(), FrameSize.width, FrameSize.height},
                          {area.x(), area.y(), area.width(), area.height()});
  return {place.left, place.top};
}

// Fixed size, no minimise or maximise box; the client area is the size.
std::unique_ptr<QWidget> makeWindow() {
  auto window = std::make_unique<QWidget>();
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  window->setWindowTitle(qt("Ровенда"));
  window->setFont(qtFont(Font{}));
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, qtColor(Background::ButtonFace));
  window->setPalette(palette);
  window->setFixedSize(WindowPlace.width, WindowPlace.height);
  window->move(placeOnScreen());
  window->setWindowIcon(appIcon());
  return window;
}

}  // namespace

QIcon appIcon() {
  initIconResource();
  QIcon icon;
  for (int size : {48, 32, 24, 16}) icon.addFile(QString(":/icons/rovenda-%1.png").arg(size));
  return icon;
}

MainWindow::MainWindow(Scheduler& scheduler, Shell& shell, QtMessageBox& messageBox,
                       std::string tableFile)
    : model_(scheduler, shell, std::move(tableFile)),
      window_(makeWindow()),
      messageBox_(messageBox),
      saveDialog_(window_.get()) {
  buildSourceData();
  buildMarkup();
  buildFormula();
  buildPreview();
  connectFields();
  connectSwitches();
  connectButtons();
  connectTableMenu();
  setTabOrder();
  model_.setObserver(this);
  messageBox.setOwner(window_.get());
}

MainWindow::~MainWindow() { model_.setObserver(nullptr); }

void MainWindow::buildSourceData() {
  const Font serif = serifFont();
  QWidget* box = c_.sourceBox = addBox("Исходные данные", Box::SourceData, window_.get());
  const table::Fields& f = model_.fields();
  c_.firstX = makeField(f.firstX, {115, 15, 65, 21}, serif, Centred, box);
  c_.xCaption = new FittedLabel("Переменная  X", {10, 20, 81, 17}, Font{}, box);
  c_.lastX = makeField(f.lastX, {205, 15, 65, 21}, serif, Centred, box);
  c_.kCaption = new FittedLabel("Константа  K", {265, 45, 70, 17}, Font{}, box);
  c_.k = makeField(f.k, {345, 40, 65, 21}, serif, Centred, box);
  c_.toCaption = new FittedLabel("до", {185, 20, 16, 17}, Font{}, box);
  c_.count = makeField(f.count, {115, 40, 65, 21}, serif, Centred, box);
  c_.countCaption = new FittedLabel("Кол-во значений", {10, 45, 88, 17}, Font{}, box);
  c_.fromCaption = new FittedLabel("от", {100, 20, 15, 17}, Font{}, box);
  c_.webLink = new FittedLabel(window::WindowModel::WebAddress, {325, 15, 87, 17}, Font{}, box);
  c_.webLink->setHoverStyle(GreenColor, true);
}

void MainWindow::buildMarkup() {
  QWidget* box = c_.markupBox = addBox("Разметка таблицы", Box::Markup, window_.get());
  const table::Fields& f = model_.fields();
  c_.perLine = makeField(model_.perLine().text(), {10, 22, 30, 20}, Font{}, Centred, box);
  c_.perLineCaption =
      new FittedLabel("- количество чисел в строке", {44, 26, 147, 17}, Font{}, box);
  c_.sign = makeCheckBox(qt("- учитывать знак числа"), {245, 23, 145, 20}, box);
  c_.prefix = makeField(f.prefix, {10, 59, 30, 20}, Font{}, Right, box);
  c_.prefixCaption = new FittedLabel("- перед числом", {44, 63, 80, 17}, Font{}, box);
  c_.separator = makeField(f.separator, {130, 59, 30, 20}, Font{}, Left, box);
  c_.separatorCaption = new FittedLabel("- разделитель", {164, 63, 75, 17}, Font{}, box);
  c_.radixPanel = makePanel({245, 42, 54, 40}, box);
  c_.hex = makeRadioButton("HEX", {0, 0, 55, 20}, f.hex, c_.radixPanel);
  c_.dec = makeRadioButton("DEC", {0, 20, 55, 20}, !f.hex, c_.radixPanel);
  c_.rangePanel = makePanel({340, 42, 54, 40}, box);
  c_.byte = makeRadioButton("Byte", {0, 0, 55, 20}, f.byte, c_.rangePanel);
  c_.word = makeRadioButton("Word", {0, 20, 55, 20}, !f.byte, c_.rangePanel);
}

void MainWindow::buildFormula() {
  QWidget* box = c_.formulaBox = addBox("Формула для расчета таблицы", Box::Formula, window_.get());
  c_.help = new PushButton(qt("Помощь"), {335, 65, 75, 25}, box);
  c_.draft = new PushButton(qt("Черновик"), {255, 65, 75, 25}, box);
  c_.errorLabel = new FittedLabel("", {10, 45, 11, 17}, Font{.color = RedColor}, box);
  c_.calculate = new PushButton(qt("Расчитать"), {10, 65, 75, 25}, box);
  c_.formula = makeField(model_.fields().formula, {10, 20, 400, 21}, serifFont(), Left, box);
  c_.statusLabel = new FittedLabel("", {10, 45, 11, 17}, Font{.color = GreenColor}, box);
}

void MainWindow::buildPreview() {
  c_.previewBox = addBox("Превью", Box::Preview, window_.get());
  QWidget* box = c_.previewBox;
  c_.graph = new GraphWidget(model_.preview(), c_.previewBox->fillArea(), box);
  c_.graph->toolTipText = [this] { return model_.qualitySummary(); };
  c_.formulaSeries = makeRadioButton(qt(" - значения после формулы"), {50, 15, 160, 20}, true, box);
  c_.tableSeries = makeRadioButton(qt(" - значения для таблицы"), {220, 15, 165, 20}, false, box);
}

// Each field's text goes to the model as it changes; the numbers-per-line
// field keeps only what its rule lets stand. Enter in the formula field
// asks for a run, once however long it is held, and the text stays.
void MainWindow::connectFields() {
  using Setter = void (window::WindowModel::*)(std::string);
  const std::pair<QLineEdit*, Setter> fields[] = {
      {c_.firstX, &window::WindowModel::setFirstX},
      {c_.lastX, &window::WindowModel::setLastX},
      {c_.k, &window::WindowModel::setK},
      {c_.count, &window::WindowModel::setCount},
      {c_.prefix, &window::WindowModel::setPrefix},
      {c_.separator, &window::WindowModel::setSeparator},
      {c_.formula, &window::WindowModel::setFormula}};
  for (const auto& [field, set] : fields) {
    connect(field, &QLineEdit::textChanged, this,
            [this, set](const QString& text) { (model_.*set)(text.toStdString()); });
  }
  connect(c_.perLine, &QLineEdit::textEdited, this, [this](const QString& typed) {
    window::IntegerField& perLine = model_.perLine();
    if (perLine.edit(typed.toStdString(), characterCaret(typed, c_.perLine->cursorPosition())))
      return;
    const QString kept = QString::fromStdString(perLine.text());
    c_.perLine->setText(kept);
    c_.perLine->setCursorPosition(unitCaret(kept, perLine.caret()));
  });
  ignoreHeldEnter(*c_.formula);
  connect(c_.formula, &QLineEdit::returnPressed, this, [this] { model_.requestRun(); });
}

void MainWindow::connectSwitches() {
  connect(c_.sign, &QCheckBox::clicked, this, [this](bool on) { model_.setSigned(on); });
  makeExclusive(*c_.hex, *c_.dec, [this](bool hex) { model_.setHex(hex); });
  makeExclusive(*c_.byte, *c_.word, [this](bool byte) { model_.setByte(byte); });
  makeExclusive(*c_.formulaSeries, *c_.tableSeries,
                [this](bool formulaValues) { model_.setTableSeries(!formulaValues); });
}

void MainWindow::connectButtons() {
  connect(c_.calculate, &QPushButton::clicked, this, [this] { model_.requestRun(); });
  connect(c_.help, &QPushButton::clicked, this, [this] { model_.openHelp(); });
  connect(c_.draft, &QPushButton::clicked, this, [this] { model_.openDraft(); });
  c_.webLink->onClick = [this] { model_.openWebAddress(); };
}

// Ctrl+S anywhere in the window saves, once however long it is held; a
// right click on the preview opens the table's menu.
void MainWindow::connectTableMenu() {
  auto* save = new QShortcut(saveKeys(), window_.get());
  save->setAutoRepeat(false);
  connect(save, &QShortcut::activated, this, [this] { model_.saveAs(saveDialog_); });
  c_.graph->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(c_.graph, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { showTableMenu(c_.graph->mapToGlobal(at)); });
}

// What the last run made may be saved or looked into; before there is a
// table, the items are there but cannot be chosen.
void MainWindow::showTableMenu(QPoint at) {
  QMenu menu(window_.get());
  menu.setFont(window_->font());
  QAction* save =
      menu.addAction(qt("Сохранить как…") + '\t' + saveKeys().toString(QKeySequence::NativeText));
  save->setEnabled(model_.hasTable());
  QAction* report = menu.addAction(qt("Качество таблицы…"));
  report->setEnabled(model_.hasQualityReport());
  const QAction* chosen = menu.exec(at);
  if (chosen == save) model_.saveAs(saveDialog_);
  if (chosen == report) model_.showQualityReport(messageBox_);
}

// Tab visits the controls that take the focus in the order they were made.
void MainWindow::setTabOrder() {
  QWidget* previous = nullptr;
  for (QWidget* widget : window_->findChildren<QWidget*>()) {
    if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

QLineEdit* MainWindow::fieldOf(table::TypedField field) const {
  switch (field) {
    case table::TypedField::FirstX: return c_.firstX;
    case table::TypedField::LastX: return c_.lastX;
    case table::TypedField::Count: return c_.count;
    case table::TypedField::K: return c_.k;
    case table::TypedField::Formula: break;
  }
  return c_.formula;
}

void MainWindow::statusChanged() {
  const window::StatusLine& status = model_.status();
  c_.errorLabel->showText(status.errorText());
  c_.statusLabel->showText(status.statusText());
}

void MainWindow::previewChanged() { c_.graph->previewChanged(); }

void MainWindow::focusRequested(table::TypedField field, int start, int length) {
  focusField(*fieldOf(field), start, length);
}

}  // namespace rovenda::ui
