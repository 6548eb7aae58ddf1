#include "support/reference/math_parse.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/cp1251.h"
#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/numeric.h"
#include "engine/program.h"
#include "engine/text_place.h"
#include "engine/token.h"

namespace rovenda {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr const char* kExceptionMarker = "MathParse Exception";
constexpr const char* kCaption = "String-Debug";
constexpr const char* kSyntaxMessage = "Ошибка синтаксиса в элементе MathParser";
constexpr const char* kCalculationMessage = "Ошибка вычисления в элементе MathParser";
constexpr const char* kPlaceMessage = "Обнаружена в строке:позиции - ";

// The text in Windows-1251 with the end marker behind it, written into the
// buffer of `formula` (so setting a text every calculation allocates nothing).
void setText(std::string& formula, std::string_view utf8) {
  formula.clear();
  appendCp1251(formula, utf8);
  formula += kEndMarker;
}

// A list of the values as reals, behind an optional first item.
Value listOf(std::span<const double> values, std::optional<Value> first = std::nullopt) {
  std::vector<Value> items;
  items.reserve(values.size() + 1);
  if (first) items.push_back(std::move(*first));
  for (const double v : values) items.push_back(Value::ofReal(v));
  return Value::list(std::move(items));
}

// A value read for an argument as a number; one that carries the exception
// marker is a failure of the kind it names.
double numberOf(const Value& v) {
  if (v.isEmpty() && v.string == kExceptionMarker) {
    throw FormulaError(v.integer <= 0 ? ErrorKind::Syntax : ErrorKind::Calculation);
  }
  return v.toNumber();
}

bool givesNothing(const Value& answer) { return answer.isEmpty() || answer.isNoValue(); }

}  // namespace

// The element as the host of one calculation: the argument points and the
// items of the value the calculation was called with.
//
// While a pass runs the scanner reads the formula text in place, so a new
// text that arrives meanwhile (through an element linked to an argument) is
// kept aside and takes effect when the outermost pass ends.
class MathParse::Pass : public FormulaHost {
 public:
  Pass(MathParse& element, const Value& incoming) : element_(element), incoming_(&incoming) {
    ++element_.runningPasses_;
  }
  ~Pass() override {
    if (--element_.runningPasses_ == 0 && element_.textWaiting_) {
      element_.textWaiting_ = false;
      element_.replaceText(element_.waitingText_);
    }
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  int argCount() const override { return element_.argCount_; }
  int nameArg() const override { return element_.nameArg_; }
  double angleFactor() const override { return element_.angleFactor_; }
  double previousResult() const override { return element_.result_; }

  // Read once per calculation; later references see the same value.
  double readArg(int n) override {
    const auto i = static_cast<std::size_t>(n - 1);
    if (element_.argReadIn_[i] != element_.calculation_) {
      element_.argValues_[i] = fetch(n);
      element_.argReadIn_[i] = element_.calculation_;
    }
    return element_.argValues_[i];
  }

  Table findArray(int n) override {
    const Value v = point(n).read();
    return v.type == ValueType::Array ? v.array : nullptr;
  }

  double arrayItem(Table array, double index) override {
    Value out;
    if (!static_cast<const ArrayData*>(array)->readItem(index, out)) failCalculation();
    return out.toNumber();
  }

  Table findMatrix(int n) override {
    const Value v = point(n).read();
    return v.type == ValueType::Matrix ? v.matrix : nullptr;
  }

  double matrixItem(Table matrix, std::int32_t row, std::int32_t column) override {
    Value out;
    const bool read = static_cast<const MatrixData*>(matrix)->readItem(row, column, out);
    if (!read || out.isEmpty()) failCalculation();
    return out.toNumber();
  }

  double callArg(int n, std::span<const double> values) override {
    const Value answer = point(n).read(listOf(values));
    if (givesNothing(answer)) failCalculation();
    return answer.toNumber();
  }

  std::optional<double> resolveName(std::string_view nameAsWritten,
                                    std::span<const double> values) override {
    const Value name = Value::ofString(cp1251ToUtf8(nameAsWritten));
    const Value answer = point(element_.nameArg_).read(listOf(values, name));
    if (givesNothing(answer)) return std::nullopt;
    return answer.toNumber();
  }

 private:
  DataLink& point(int n) { return element_.argument(n); }

  // The linked point's answer, else the next incoming item.
  double fetch(int n) {
    const DataLink& link = point(n);
    if (link.linked()) {
      const Value answer = link.read();
      if (!answer.isNoValue()) return numberOf(answer);
    }
    const Value* item = nextIncoming();
    return item == nullptr ? 0.0 : numberOf(*item);
  }

  // The first item of the incoming value, which then moves on to the next
  // one; null once they are exhausted (an empty value, read as 0).
  const Value* nextIncoming() {
    const Value* item = incoming_;
    if (item != nullptr) incoming_ = item->next.get();
    return item;
  }

  MathParse& element_;
  const Value* incoming_;
};

MathParse::MathParse(MessageBox& messageBox, const Settings& settings)
    : messageBox_(messageBox),
      argCount_(std::max(settings.argCount, 0)),
      resultKind_(settings.resultKind),
      defaultValue_(settings.defaultValue),
      result_(settings.defaultValue),
      angleFactor_(settings.angleUnit == AngleUnit::Degrees ? kRadiansPerDegree : 1.0),
      nameArg_(settings.nameArg),
      argValues_(static_cast<std::size_t>(argCount_)),
      argReadIn_(static_cast<std::size_t>(argCount_)),
      arguments_(static_cast<std::size_t>(argCount_)) {
  setText(formulaText_, settings.formulaText);
}

void MathParse::input(int point, const Value& value) {
  switch (point) {
    case CalculatePoint: return calculate(value);
    case SetFormulaPoint: return setFormula(value);
    default: return;
  }
}

void MathParse::calculate(const Value& value) {
  beginCalculation();
  Pass pass(*this, value);
  double v = 0.0;
  try {
    v = evaluateText(pass);
  } catch (const FormulaError& error) {
    return fail(error.kind(), error.offset());
  }
  finish(v);
}

void MathParse::beginCalculation() {
  ++calculation_;  // every argument unread
  if (errorKind_ >= 0) result_ = defaultValue_;
  errorKind_ = -1;
}

// A text is compiled at its first calculation, and the program serves until
// the text changes: a text is scanned once however often it is calculated.
double MathParse::evaluateText(FormulaHost& host) {
  if (!program_) program_ = compile(formulaText_, host);
  return run(*program_, host);
}

void MathParse::finish(double value) {
  // An integer result needs a 64-bit value; beyond that range the
  // calculation fails, placed on the end of the text.
  if (resultKind_ == ResultKind::Integer && !fitsInt64(value)) {
    return fail(ErrorKind::Calculation, static_cast<int>(formulaText_.size()) - 1);
  }
  succeed(value);
}

void MathParse::setFormula(const Value& value) {
  if (value.type != ValueType::String) return;
  if (runningPasses_ > 0) {
    textWaiting_ = true;
    return setText(waitingText_, value.string);
  }
  setText(arrivingText_, value.string);
  replaceText(arrivingText_);
}

void MathParse::replaceText(std::string& text) {
  if (text == formulaText_) return;
  formulaText_.swap(text);
  program_.reset();
}

DataLink& MathParse::argument(int n) { return arguments_.at(static_cast<std::size_t>(n - 1)); }

void MathParse::succeed(double value) {
  failurePlace_.clear();
  result_ = value;
  if (resultKind_ == ResultKind::Real) {
    sent_.resetToReal(value);
  } else {
    sent_.resetToInteger(low32(roundToInt64(value)));
  }
  computed.fire(sent_);
}

void MathParse::fail(ErrorKind kind, int offset) {
  errorKind_ = static_cast<int>(kind);
  failureOffset_ = offset;
  failurePlace_ = lineColumnOf(formulaText_, offset);
  if (failed.linked()) return failed.fire(Value::ofInteger(errorKind_));
  const char* message = kind == ErrorKind::Syntax ? kSyntaxMessage : kCalculationMessage;
  messageBox_.show(kCaption, std::string(message) + "\r\n" + kPlaceMessage + failurePlace_);
}

}  // namespace rovenda
