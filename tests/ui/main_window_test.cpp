#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <cstdint>
#include <memory>

#include "support/recording_platform.h"
#include "support/virtual_clock.h"
#include "ui/graph_painter.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/widgets.h"

using namespace rovenda;
using namespace rovenda::ui;

namespace {

const QString kSans = "Liberation Sans", kSerif = "Liberation Serif";

// One control of the window as it must appear: geometry inside its parent
// (labels: only the place, they fit their text) and its text or caption.
struct ExpectedControl {
  const char* name;
  QWidget* (*get)(const Controls&);
  QRect geometry;
  const char* text;
  bool serif;
};

#define CONTROL(path) [](const Controls& c) -> QWidget* { return c.path; }
const ExpectedControl kControls[] = {
    {"source box", CONTROL(sourceBox), {5, 5, 421, 71}, "Исходные данные", false},
    {"first X", CONTROL(firstX), {115, 15, 65, 21}, "0", true},
    {"X caption", CONTROL(xCaption), {10, 20, 81, 17}, "Переменная  X", false},
    {"last X", CONTROL(lastX), {205, 15, 65, 21}, "2*pi", true},
    {"K caption", CONTROL(kCaption), {265, 45, 70, 17}, "Константа  K", false},
    {"K", CONTROL(k), {345, 40, 65, 21}, "128", true},
    {"to caption", CONTROL(toCaption), {185, 20, 16, 17}, "до", false},
    {"number of values", CONTROL(count), {115, 40, 65, 21}, "256", true},
    {"number caption", CONTROL(countCaption), {10, 45, 88, 17}, "Кол-во значений", false},
    {"from caption", CONTROL(fromCaption), {100, 20, 15, 17}, "от", false},
    {"web link", CONTROL(webLink), {325, 15, 87, 17}, window::WindowModel::WebAddress, false},
    {"formula box", CONTROL(formulaBox), {5, 76, 421, 96}, "Формула для расчета таблицы", false},
    {"help", CONTROL(help), {335, 65, 75, 25}, "Помощь", false},
    {"draft", CONTROL(draft), {255, 65, 75, 25}, "Черновик", false},
    {"error label", CONTROL(errorLabel), {10, 45, 11, 17}, "", false},
    {"calculate", CONTROL(calculate), {10, 65, 75, 25}, "Расчитать", false},
    {"formula", CONTROL(formula), {10, 20, 400, 21}, "K*sin(X) + K", true},
    {"status label", CONTROL(statusLabel), {10, 45, 11, 17}, "", false},
    {"preview box", CONTROL(previewBox), {5, 172, 421, 183}, "Превью", false},
    {"graph", CONTROL(graph), {2, 15, 417, 166}, "", false},
    {"formula series",
     CONTROL(formulaSeries),
     {50, 15, 160, 20},
     " - значения после формулы",
     false},
    {"table series", CONTROL(tableSeries), {220, 15, 165, 20}, " - значения для таблицы", false},
    {"markup box", CONTROL(markupBox), {5, 355, 421, 88}, "Разметка таблицы", false},
    {"count", CONTROL(perLine), {10, 22, 30, 20}, "16", false},
    {"count caption",
     CONTROL(perLineCaption),
     {44, 26, 147, 17},
     "- количество чисел в строке",
     false},
    {"sign", CONTROL(sign), {245, 23, 145, 20}, "- учитывать знак числа", false},
    {"prefix", CONTROL(prefix), {10, 59, 30, 20}, "&", false},
    {"prefix caption", CONTROL(prefixCaption), {44, 63, 80, 17}, "- перед числом", false},
    {"separator", CONTROL(separator), {130, 59, 30, 20}, ", ", false},
    {"separator caption", CONTROL(separatorCaption), {164, 63, 75, 17}, "- разделитель", false},
    {"radix panel", CONTROL(radixPanel), {245, 42, 54, 40}, "", false},
    {"HEX", CONTROL(hex), {0, 0, 55, 20}, "HEX", false},
    {"DEC", CONTROL(dec), {0, 20, 55, 20}, "DEC", false},
    {"range panel", CONTROL(rangePanel), {340, 42, 54, 40}, "", false},
    {"Byte", CONTROL(byte), {0, 0, 55, 20}, "Byte", false},
    {"Word", CONTROL(word), {0, 20, 55, 20}, "Word", false},
};
#undef CONTROL

const ExpectedControl& expectedControl(const QString& name) {
  for (const ExpectedControl& c : kControls) {
    if (name == c.name) return c;
  }
  qFatal("no control named %s", qPrintable(name));
}

QString shownText(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

const QColor kBlack(0, 0, 0), kGreen(0, 255, 0), kRed(255, 0, 0);

// Whether the first few pixels of the label's place, as the window shows
// them, hold red: its text's first character.
bool startsInRed(const QWidget& label) {
  const QImage shown = label.parentWidget()->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  const QRect start(label.x() * ratio, label.y() * ratio, 5 * ratio, label.height() * ratio);
  for (int y = start.top(); y <= start.bottom(); ++y) {
    for (int x = start.left(); x <= start.right(); ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      if (pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120) return true;
    }
  }
  return false;
}

// How long the status line shows its texts before it wipes them: two
// seconds, as written here rather than taken from the code under test.
constexpr std::int64_t kWipeMs = 2000;

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<VirtualClock> clock_;
  std::unique_ptr<test::RecordingShell> shell_;
  std::unique_ptr<QtMessageBox> messageBox_;
  std::unique_ptr<MainWindow> window_;

  const Controls& c() const { return window_->controls(); }
  window::WindowModel& model() { return window_->model(); }
  template <class View = QWidget>
  View* view(QWidget* control) {
    auto* widget = dynamic_cast<View*>(control);
    if (widget == nullptr) qFatal("no control of the expected kind");
    return widget;
  }
  // Replaces the whole text of a field as a user would: select all, type
  // (a text beyond Latin-1 comes as one key press that brings it).
  void type(QWidget* edit, const QString& text) {
    auto* field = view<QLineEdit>(edit);
    field->selectAll();
    const bool latin1 = QString::fromLatin1(text.toLatin1()) == text;
    if (latin1)
      QTest::keyClicks(field, text);
    else
      QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
  }
  void runWithClick() {
    QTest::mouseClick(view(c().calculate), Qt::LeftButton);
    clock_->advance(window::WindowModel::StartDelayMs);
  }
  QString statusText() { return shownText(view(c().statusLabel)); }
  QString errorText() { return shownText(view(c().errorLabel)); }

 private slots:
  void initTestCase() {
    installFontSubstitutions();
    QVERIFY(dir_.isValid());
  }

  void init() {
    clock_ = std::make_unique<VirtualClock>();
    shell_ = std::make_unique<test::RecordingShell>();
    messageBox_ = std::make_unique<QtMessageBox>();
    window_ = std::make_unique<MainWindow>(*clock_, *shell_, *messageBox_,
                                           dir_.filePath("table.txt").toStdString());
    window_->show();
    // On an X server without a window manager the window takes the focus
    // only once it is mapped, and only when it asks for it.
    QVERIFY(QTest::qWaitForWindowExposed(&window_->window()));
    window_->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->window()));
  }

  void cleanup() { window_.reset(); }

  // On any screen, at any scale, the whole window is on the screen's free
  // area (CTest runs this on a small screen, and on a large one at twice
  // the scale).
  void windowIsWhollyOnTheScreen() {
    const QWidget& w = window_->window();
    const QRect area = w.screen()->availableGeometry();
    QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QString("%1,%2 %3x%4 beyond %5x%6")
                                                              .arg(w.x())
                                                              .arg(w.y())
                                                              .arg(w.width())
                                                              .arg(w.height())
                                                              .arg(area.width())
                                                              .arg(area.height())));
  }

  void windowIsFixedAtItsPlace() {
    QWidget& w = window_->window();
    QCOMPARE(w.windowTitle(), QString("Ровенда"));
    QCOMPARE(w.pos(), QPoint(382, 309));
    QCOMPARE(w.size(), QSize(431, 450));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    for (int size : {16, 24, 32, 48}) {
      QCOMPARE(w.windowIcon().pixmap(size).size(), QSize(size, size));
    }
  }

  void everyControlInPlaceWithItsText_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i) {
      QTest::newRow(kControls[i].name) << i;
    }
  }
  void everyControlInPlaceWithItsText() {
    QFETCH(int, index);
    const ExpectedControl& expected = kControls[index];
    QWidget* widget = view(expected.get(c()));
    QVERIFY(widget->isVisible());
    QCOMPARE(shownText(widget), QString::fromUtf8(expected.text));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(widget->pos(), expected.geometry.topLeft());
      QCOMPARE(widget->size(), label->sizeHint());  // fits its text
    } else {
      QCOMPARE(widget->geometry(), expected.geometry);
    }
    if (!shownText(widget).isEmpty() || qobject_cast<QLabel*>(widget)) {
      const QFontInfo font(widget->font());
      QCOMPARE(font.family(), expected.serif ? kSerif : kSans);
      QCOMPARE(widget->font().pointSize(), expected.serif ? 9 : 8);
    }
  }

  // No caption runs past its control: a label's text stays within the width
  // the layout gave it, a button's within the button less the style's
  // margins, a check box's and radio button's right of the indicator, a group
  // box's within the frame. Captions are condensed, never moved.
  void everyCaptionFitsItsControl() {
    int captions = 0;
    for (const ExpectedControl& expected : kControls) {
      QWidget* widget = expected.get(c());
      const QString text = shownText(widget);
      if (text.isEmpty() || qobject_cast<QLineEdit*>(widget)) continue;
      ++captions;
      const QStyle& style = *widget->style();
      const auto metric = [&](QStyle::PixelMetric m) {
        return style.pixelMetric(m, nullptr, widget);
      };
      int room = widget->width();
      if (qobject_cast<QLabel*>(widget)) {
        room = expected.geometry.width();  // the width it was made with
      } else if (qobject_cast<QRadioButton*>(widget)) {
        room -=
            metric(QStyle::PM_ExclusiveIndicatorWidth) + metric(QStyle::PM_RadioButtonLabelSpacing);
      } else if (qobject_cast<QCheckBox*>(widget)) {
        room -= metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing);
      } else if (qobject_cast<QPushButton*>(widget)) {
        room -= 2 * metric(QStyle::PM_ButtonMargin);
      } else if (qobject_cast<QGroupBox*>(widget)) {
        room -= 2 * 10;  // the caption's place left of it and its padding, mirrored
      }
      const int width = QFontMetrics(widget->font()).horizontalAdvance(text);
      QVERIFY2(width <= room,
               qPrintable(QString("%1: %2 > %3").arg(expected.name).arg(width).arg(room)));
      QCOMPARE(widget->geometry().topLeft(), expected.geometry.topLeft());
    }
    QCOMPARE(captions, 23);  // 4 group boxes, 9 labels, 3 buttons, 1 check box, 6 radio buttons
  }

  void fieldsKeepTheirAlignment_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alignment");
    for (const char* name : {"first X", "last X", "K", "number of values", "count"}) {
      QTest::newRow(name) << name << int(Qt::AlignHCenter);
    }
    QTest::newRow("formula") << "formula" << int(Qt::AlignLeft);
    QTest::newRow("prefix") << "prefix" << int(Qt::AlignRight);
    QTest::newRow("separator") << "separator" << int(Qt::AlignLeft);
  }
  void fieldsKeepTheirAlignment() {
    QFETCH(QString, name);
    QFETCH(int, alignment);
    auto* field = view<QLineEdit>(expectedControl(name).get(c()));
    QCOMPARE(int(field->alignment() & Qt::AlignHorizontal_Mask), alignment);
    QVERIFY(field->hasFrame());
  }

  void countFieldValidatesWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    QTest::newRow("decimal") << "32"
                             << "32" << 2;
    QTest::newRow("signed") << "-5"
                            << "-5" << 2;
    QTest::newRow("dollar hex") << "$1F"
                                << "$1F" << 3;
    QTest::newRow("0x hex") << "0x1f"
                            << "0x1f" << 4;
    QTest::newRow("unfinished sign stays") << "+"
                                           << "+" << 1;
    QTest::newRow("unfinished 0x stays") << "0x"
                                         << "0x" << 2;
    QTest::newRow("letter after digits refused") << "12a"
                                                 << "12" << 2;
    QTest::newRow("blank refused") << "1 2"
                                   << "12" << 2;
    QTest::newRow("letters refused") << "abc"
                                     << "16" << 2;
    QTest::newRow("emptied shows 0") << "\b"
                                     << "0" << 1;
  }
  void countFieldValidatesWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    QLineEdit* field = c().perLine;
    field->setFocus();
    field->selectAll();
    if (typed == "\b") {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(field, typed);
    }
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->cursorPosition(), caret);
    QCOMPARE(QString::fromStdString(model().perLine().text()), shown);
  }

  // What is typed reaches the model as UTF-8, characters beyond 16 bits
  // (two units in Qt) whole, wherever the caret puts them.
  void caretCountsCharactersNotUnits() {
    QLineEdit* field = c().prefix;
    field->setFocus();
    field->selectAll();
    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown,
                        QString::fromUtf8("\U0001F600\U0001F600ab"), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, 'c');
    QCOMPARE(field->cursorPosition(), 5);
    QCOMPARE(model().fields().prefix, std::string("\U0001F600\U0001F600cab"));
    field->setText(QString::fromUtf8("\U0001F600\U0001F600"));
    QCOMPARE(model().fields().prefix, std::string("\U0001F600\U0001F600"));
  }

  void clickAndEnterStartARunWithStatusTexts_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("click on Расчитать") << false;
    QTest::newRow("Enter in the formula") << true;
  }
  void clickAndEnterStartARunWithStatusTexts() {
    QFETCH(bool, enter);
    QCOMPARE(statusText(), QString());
    QCOMPARE(errorText(), QString());
    auto* formula = view<QLineEdit>(c().formula);
    if (enter) {
      formula->setFocus();
      QTest::keyClick(formula, Qt::Key_Return);
    } else {
      QTest::mouseClick(view(c().calculate), Qt::LeftButton);
    }
    QCOMPARE(statusText(), QString("считаю ..."));
    QCOMPARE(view(c().statusLabel)->palette().color(QPalette::WindowText), kGreen);
    QVERIFY(shell_->opened.empty());

    clock_->advance(window::WindowModel::StartDelayMs);
    QCOMPARE(statusText(), QString("готово!"));
    QCOMPARE(formula->text(), QString("K*sin(X) + K"));
    QCOMPARE(shell_->opened.size(), std::size_t{1});
    QCOMPARE(model().preview().count(), std::size_t{256});

    clock_->advance(kWipeMs - 1);
    QCOMPARE(statusText(), QString("готово!"));
    clock_->advance(1);
    QCOMPARE(statusText(), QString());
  }

  void errorShowsInRedAndVanishes_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("error");
    QTest::newRow("syntax") << "K*sin(X"
                            << "! синтаксическая ошибка !";
    QTest::newRow("calculation") << "1/0"
                                 << "! ошибка вычислений !";
  }
  void errorShowsInRedAndVanishes() {
    QFETCH(QString, formula);
    QFETCH(QString, error);
    type(c().formula, formula);
    runWithClick();
    QCOMPARE(errorText(), error);
    QCOMPARE(statusText(), QString());
    QWidget* label = view(c().errorLabel);
    QCOMPARE(label->palette().color(QPalette::WindowText), kRed);
    QVERIFY(label->width() > 100);  // fitted to the longer text

    clock_->advance(1000);
    QCOMPARE(errorText(), error);
    runWithClick();  // within the error's two seconds: no green text
    QCOMPARE(statusText(), QString());
    QCOMPARE(errorText(), error);
    clock_->advance(kWipeMs - 1000 - window::WindowModel::StartDelayMs - 1);
    QCOMPARE(errorText(), error);
    clock_->advance(1);  // 2000 ms after the first error, though the second failed too
    QCOMPARE(errorText(), QString());
    QCOMPARE(statusText(), QString());
  }

  void failureFocusesTheFieldWithTheTokenSelected_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("field");  // typed into besides the formula, if any
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret");
    QTest::newRow("small x") << "x*2"
                             << ""
                             << ""
                             << "formula"
                             << "x" << 1;
    QTest::newRow("EXP") << "EXP(X/4)"
                         << ""
                         << ""
                         << "formula"
                         << "X" << 2;
    QTest::newRow("unknown name") << "K*bug(X)"
                                  << ""
                                  << ""
                                  << "formula"
                                  << "bug" << 5;
    QTest::newRow("end of the formula") << "1/(X-pi)"
                                        << ""
                                        << ""
                                        << "formula"
                                        << "1/(X-pi)" << 8;
    QTest::newRow("in K") << "K+X*2"
                          << "K"
                          << "ln(0)"
                          << "K"
                          << "ln(0)" << 5;
    // The place counts characters, the selection UTF-16 units: the unknown
    // character beyond 16 bits is two of them.
    QTest::newRow("in K beyond 16 bits") << "K+X"
                                         << "K"
                                         << "1+\U0001F600"
                                         << "K"
                                         << "\U0001F600" << 4;
    QTest::newRow("in first X") << "K*X"
                                << "first X"
                                << "1/0"
                                << "first X"
                                << "1/0" << 3;
  }
  // The field takes the focus from the button that was clicked, with the
  // failing token or operation selected; the red text is as it always is.
  void failureFocusesTheFieldWithTheTokenSelected() {
    QFETCH(QString, formula);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, focused);
    QFETCH(QString, selected);
    QFETCH(int, caret);
    type(c().formula, formula);
    if (!field.isEmpty()) type(expectedControl(field).get(c()), text);
    runWithClick();
    auto* edit = view<QLineEdit>(expectedControl(focused).get(c()));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->cursorPosition(), caret);
    QVERIFY(!errorText().isEmpty());
    QCOMPARE(statusText(), QString());
  }

  // A folder where the table should go: the red write error replaces
  // "готово!", and the shell is not asked to open anything.
  void unwrittenTableShowsTheWriteError() {
    QDir folder(dir_.path());
    folder.remove("table.txt");  // left by an earlier test
    QVERIFY(folder.mkdir("table.txt"));
    runWithClick();
    folder.rmdir("table.txt");
    QCOMPARE(errorText(), QString("! ошибка записи файла !"));
    QCOMPARE(view(c().errorLabel)->palette().color(QPalette::WindowText), kRed);
    QCOMPARE(statusText(), QString());
    QVERIFY(shell_->opened.empty());
    clock_->advance(kWipeMs - 1);
    QCOMPARE(errorText(), QString("! ошибка записи файла !"));
    clock_->advance(1);
    QCOMPARE(errorText(), QString());
  }

  void webLinkHighlightsUnderThePointerAndOpensTheAddress() {
    auto* link = view<QLabel>(c().webLink);
    auto* caption = view<QLabel>(c().xCaption);
    QCOMPARE(link->palette().color(QPalette::WindowText), kBlack);
    QVERIFY(!link->font().underline());

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(link, &enter);
    QCOMPARE(link->palette().color(QPalette::WindowText), kGreen);
    QVERIFY(link->font().underline());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QCOMPARE(link->palette().color(QPalette::WindowText), kBlack);
    QVERIFY(!link->font().underline());

    QApplication::sendEvent(caption, &enter);
    QCOMPARE(caption->palette().color(QPalette::WindowText), kBlack);
    QVERIFY(!caption->font().underline());

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(shell_->opened, std::vector<std::string>{window::WindowModel::WebAddress});
  }

  // Tab visits the controls in creation order, group by group in build order
  // (source data, markup, formula, preview), not in the order on screen.
  void tabFollowsCreationOrder() {
    const std::vector<QWidget*> expected = {
        c().firstX, c().lastX,     c().k,         c().count,   c().perLine,       c().sign,
        c().prefix, c().separator, c().hex,       c().dec,     c().byte,          c().word,
        c().help,   c().draft,     c().calculate, c().formula, c().formulaSeries, c().tableSeries};
    view(expected.front())->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i <= expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), view(expected[i % expected.size()]));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), view(expected.back()));
  }

  void radioButtonsExcludeEachOtherWithinTheirParent() {
    auto* formulaSeries = view<QAbstractButton>(c().formulaSeries);
    auto* tableSeries = view<QAbstractButton>(c().tableSeries);
    QVERIFY(formulaSeries->isChecked());
    QTest::mouseClick(tableSeries, Qt::LeftButton);
    QVERIFY(tableSeries->isChecked());
    QVERIFY(!formulaSeries->isChecked());
    QVERIFY(model().tableSeries());
    QTest::mouseClick(tableSeries, Qt::LeftButton);  // clicking the chosen one keeps it
    QVERIFY(tableSeries->isChecked());
    QVERIFY(model().tableSeries());

    auto* dec = view<QAbstractButton>(c().dec);
    QTest::mouseClick(dec, Qt::LeftButton);
    QVERIFY(dec->isChecked());
    QVERIFY(!view<QAbstractButton>(c().hex)->isChecked());
    QVERIFY(view<QAbstractButton>(c().byte)->isChecked());
    QVERIFY(tableSeries->isChecked());
  }

  void signCheckBoxFollowsClicks() {
    auto* sign = view<QAbstractButton>(c().sign);
    QVERIFY(!sign->isChecked());
    QTest::mouseClick(sign, Qt::LeftButton);
    QVERIFY(model().fields().isSigned);
    QTest::mouseClick(sign, Qt::LeftButton);
    QVERIFY(!model().fields().isSigned);
  }

  // Enter or Return on a focused push button presses that button, once per
  // key press, as a click does; the focus stays where it is.
  void enterOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");  // what the press has the desktop open
    QTest::newRow("Return on Помощь") << "help" << int(Qt::Key_Return) << "help.txt";
    QTest::newRow("Enter on Помощь") << "help" << int(Qt::Key_Enter) << "help.txt";
    QTest::newRow("Return on Черновик") << "draft" << int(Qt::Key_Return) << "temp.txt";
    QTest::newRow("Enter on Расчитать") << "calculate" << int(Qt::Key_Enter) << "";
  }
  void enterOnAFocusedButtonPressesIt() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, opened);
    QWidget* focused = view(expectedControl(button).get(c()));
    focused->setFocus(Qt::TabFocusReason);
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyPress(focused, Qt::Key(key), keypad);
    QKeyEvent held(QEvent::KeyPress, key, keypad, QString(), /*autorep=*/true);
    QApplication::sendEvent(focused, &held);
    QTest::keyRelease(focused, Qt::Key(key), keypad);
    QCOMPARE(QApplication::focusWidget(), focused);
    if (!opened.isEmpty()) {
      QCOMPARE(shell_->opened, std::vector<std::string>{opened.toStdString()});
      return;
    }
    QCOMPARE(statusText(), QString("считаю ..."));
    clock_->advance(window::WindowModel::StartDelayMs);
    QCOMPARE(statusText(), QString("готово!"));
    QCOMPARE(shell_->opened.size(), std::size_t{1});  // one run: the held key did not repeat it
  }

  // A held key starts one run, however long it is held: its repeats, which
  // keep coming after the run has ended, start none. X sends a repeat as a
  // release and a press; Qt marks them as repeats, or on X at times leaves
  // them unmarked with the same time on both.
  void heldKeyStartsOneRun_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("marked");
    const std::pair<const char*, int> keys[] = {{"Return on Расчитать", Qt::Key_Return},
                                                {"Enter on Расчитать", Qt::Key_Enter},
                                                {"Space on Расчитать", Qt::Key_Space},
                                                {"Return in the formula", Qt::Key_Return},
                                                {"Enter in the formula", Qt::Key_Enter}};
    for (const auto& [name, key] : keys) {
      const QString control = QString(name).endsWith("formula") ? "formula" : "calculate";
      QTest::addRow("%s, marked", name) << control << key << true;
      QTest::addRow("%s, unmarked", name) << control << key << false;
    }
  }
  void heldKeyStartsOneRun() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, marked);
    QWidget* focused = view(expectedControl(control).get(c()));
    focused->setFocus(Qt::TabFocusReason);
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const QString text = key == Qt::Key_Space ? " " : "\r";
    const auto send = [&](QEvent::Type type, bool repeat, quint64 time) {
      QKeyEvent event(type, key, keypad, text, repeat && marked);
      event.setTimestamp(time);
      QApplication::sendEvent(focused, &event);
    };
    quint64 time = 5000;
    send(QEvent::KeyPress, false, time);
    time += 660;  // the delay before the first repeat
    for (int repeat = 0; repeat < 5; ++repeat, time += 40) {
      clock_->advance(window::WindowModel::StartDelayMs);  // a run, if one was asked for
      send(QEvent::KeyRelease, true, time);
      send(QEvent::KeyPress, true, time);
    }
    send(QEvent::KeyRelease, false, time + 13);
    clock_->advance(window::WindowModel::StartDelayMs);
    QCOMPARE(shell_->opened.size(), std::size_t{1});
    QCOMPARE(statusText(), QString("готово!"));
  }

  // Keys pressed one after another each press: a release and the next press
  // at different times are no repeat.
  void separateKeyPressesEachStartARun() {
    QWidget* button = view(c().calculate);
    button->setFocus(Qt::TabFocusReason);
    for (const quint64 time : {1000, 1200, 1400}) {
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, " ");
        event.setTimestamp(time + (type == QEvent::KeyRelease ? 90 : 0));
        QApplication::sendEvent(button, &event);
      }
      clock_->advance(window::WindowModel::StartDelayMs);
    }
    QCOMPARE(shell_->opened.size(), std::size_t{3});
  }

  // No button is a default button: Enter in any other field presses none.
  void enterInOtherFieldsStartsNothing() {
    for (QLineEdit* edit : {c().firstX, c().perLine, c().separator}) {
      QTest::keyClick(edit, Qt::Key_Return);
    }
    clock_->advance(window::WindowModel::StartDelayMs);
    QCOMPARE(statusText(), QString());
    QVERIFY(shell_->opened.empty());
  }

  void previewPicture_data() {
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("across");
    QTest::addColumn<QStringList>("up");
    QTest::addColumn<bool>("line");
    const QStringList zeros{"0", "0", "0", "0", "0"};
    const QStringList fullRun{"0", "63.75", "127.5", "191.25", "255"};
    QTest::newRow("empty graph") << false << ""
                                 << "" << zeros << zeros << false;
    QTest::newRow("single value") << true << "1"
                                  << "" << zeros
                                  << QStringList{"128", "128.25", "128.5", "128.75", "129"}
                                  << false;
    QTest::newRow("equal values") << true << ""
                                  << "5" << fullRun << QStringList{"5", "5.25", "5.5", "5.75", "6"}
                                  << true;
    QTest::newRow("default run") << true << ""
                                 << "" << fullRun << QStringList{"0", "64", "128", "192", "256"}
                                 << true;
    // Stops at X = pi; the negative numbers are wider than the left margin.
    QTest::newRow("long negatives")
        << true << ""
        << "K/(X-pi)" << QStringList{"0", "31.75", "63.5", "95.25", "127"}
        << QStringList{"-5215.19", "-3921.58", "-2627.97", "-1334.36", "-40.74"} << true;
  }
  void previewPicture() {
    QFETCH(bool, run);
    QFETCH(QString, count);
    QFETCH(QString, formula);
    QFETCH(QStringList, across);
    QFETCH(QStringList, up);
    QFETCH(bool, line);
    if (!count.isEmpty()) type(c().count, count);
    if (!formula.isEmpty()) type(c().formula, formula);
    if (run) runWithClick();

    const window::Preview& grapher = model().preview();
    GraphWidget* graph = c().graph;
    const QImage picture = graph->grab().toImage();
    const Rect plot = grapher.plotRect();
    QStringList drawnAcross, drawnUp;
    for (const GraphLabel& label : graphLabels(grapher)) {
      (label.box.top() > plot.top + plot.height ? drawnAcross : drawnUp) << label.text;
      QVERIFY2(picture.rect().contains(label.box), qPrintable(label.text));  // drawn whole
    }
    QCOMPARE(drawnAcross, across);
    QCOMPARE(drawnUp, up);
    QCOMPARE(picture.size(), QSize(417, 166));
    QCOMPARE(picture.pixelColor(plot.left, 100), kBlack);  // frame, left edge
    QCOMPARE(picture.pixelColor(gridLineX(plot, 1, 4), 100), QColor(192, 192, 192));
    if (formula != "5") QCOMPARE(picture.pixelColor(200, plot.top + plot.height), kBlack);
    int green = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) green += picture.pixelColor(x, y) == kGreen;
    }
    QCOMPARE(green > 0, line);
    if (formula == "5") QCOMPARE(picture.pixelColor(200, plot.top + plot.height), kGreen);
  }

  // A run adds hundreds of values; the picture is made once, when painted.
  void graphIsPaintedOncePerShowingNotPerValue() {
    auto* graph = c().graph;
    graph->grab();
    const int before = graph->picturesPainted();
    graph->grab();
    QCOMPARE(graph->picturesPainted(), before);  // nothing changed: no new picture
    runWithClick();
    QCOMPARE(model().preview().count(), std::size_t{256});
    graph->grab();
    QCOMPARE(graph->picturesPainted(), before + 1);
  }

  // The first change after a painting asks for the next one, and only the
  // painting clears the picture's staleness: every run reaches the screen
  // without a grab or anything else asking.
  void everyRunReachesTheScreenByItself() {
    auto* graph = c().graph;
    for (int run = 1; run <= 2; ++run) {
      QTRY_VERIFY(graph->picturesPainted() > 0);  // the window has been shown
      const int before = graph->picturesPainted();
      runWithClick();
      QTRY_COMPARE(graph->picturesPainted(), before + 1);
    }
  }

  // The preview's tooltip tells how good the last run's table is; a failed
  // run has none.
  void previewToolTipSummarisesTheTable() {
    auto* graph = c().graph;
    const auto toolTip = [graph] {
      QToolTip::hideText();
      QHelpEvent ask(QEvent::ToolTip, QPoint(20, 20), graph->mapToGlobal(QPoint(20, 20)));
      QApplication::sendEvent(graph, &ask);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(toolTip(), QString());  // no run yet
    runWithClick();
    // 128 sin X + 128 reaches 256, beyond the Byte, 7 times.
    QCOMPARE(toolTip(), QString("ограничено значений: 7\n"
                                "наибольшая ошибка: 0.490332 LSB\n"
                                "среднеквадратичная ошибка: 0.275936 LSB\n"
                                "чистота спектра (SFDR): 61.7223 dBc"));
    type(c().formula, "K");  // exact codes, and a spectrum without a tone
    runWithClick();
    QCOMPARE(toolTip(), QString("ограничено значений: 0\n"
                                "наибольшая ошибка: 0 LSB\n"
                                "среднеквадратичная ошибка: 0 LSB\n"
                                "чистота спектра (SFDR): нет"));
    type(c().formula, "K*sin(X) +");
    runWithClick();
    QCOMPARE(toolTip(), QString());
  }

  // The preview's menu, as a right click opens it: its items' texts and
  // whether each can be chosen. It is closed unchosen.
  QList<std::pair<QString, bool>> tableMenu() {
    QList<std::pair<QString, bool>> items;
    QTimer::singleShot(0, [&items] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (const QAction* action : menu->actions())
        items.append({action->text(), action->isEnabled()});
      menu->close();
    });
    const QPoint at(100, 80);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, c().graph->mapToGlobal(at));
    QApplication::sendEvent(c().graph, &click);
    return items;
  }

  // Before a run the menu's items cannot be chosen and Ctrl+S says in the
  // status line that there is no table yet; after one they can.
  void tableMenuAndCtrlSWaitForATable() {
    const QString save = QString("Сохранить как…\t") +
                         QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
    const QString report = "Качество таблицы…";
    using Items = QList<std::pair<QString, bool>>;
    QCOMPARE(tableMenu(), (Items{{save, false}, {report, false}}));
    window_->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->window()));
    QTest::keyClick(c().formula, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(errorText(), QString("! нет таблицы: сначала «Расчитать» !"));
    QVERIFY(startsInRed(*c().errorLabel));  // the empty green label hides none of it
    clock_->advance(kWipeMs);
    runWithClick();
    QCOMPARE(tableMenu(), (Items{{save, true}, {report, true}}));
  }

  void tableSeriesPlotsTheLimitedValues() {
    QTest::mouseClick(view(c().tableSeries), Qt::LeftButton);
    runWithClick();
    QCOMPARE(model().preview().maxValue(), 255.0);  // 256 limited to a Byte
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
