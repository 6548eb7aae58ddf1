#include "elements/table_coder.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric.h"

namespace rovenda {
namespace {

bool isFiniteNumber(const Value& value) {
  if (value.next) return false;
  if (value.type == ValueType::Integer) return true;
  return value.type == ValueType::Real && std::isfinite(value.real);
}

}  // namespace

void TableCoder::input(int point, const Value& value) {
  switch (point) {
    case PreparePoint: return prepare();
    case CodePoint: return code(value);
    default: return;
  }
}

// The settings are read once a run: nothing that a run does changes them.
void TableCoder::prepare() {
  const bool isSigned = signedChosen.readInteger(reading_) == 1;
  const bool isByte = byteChosen.readInteger(reading_) == 1;
  range_ = ranges_[static_cast<std::size_t>(rangeIndex(isSigned, isByte))];
  hex_ = hexChosen.readInteger(reading_) == 1;
  digits_ = hex_ ? range_.hexDigits : range_.hexDigits + 1;
  NumberText number;
  piece_.assign(prefix.readText(reading_, number));
  ready_ = piece_.find('%') == std::string::npos;
  digitsAt_ = piece_.size();
  piece_.append(static_cast<std::size_t>(digits_), '0');
  piece_.append(separator.readText(reading_, number));
  ++run_;
}

void TableCoder::code(const Value& value) {
  if (!ready_ || !isFiniteNumber(value)) return onOther.fire(value);
  const std::int32_t code =
      codeOf(value.type == ValueType::Integer ? static_cast<double>(value.integer) : value.real);
  const auto made = made_.lease();
  made->code.resetToInteger(code);
  onCode.fire(made->code);
  if (made->run != run_) {
    made->piece.resetToString(piece_);
    made->run = run_;
  }
  writeDigits(made->piece.string.data() + digitsAt_, static_cast<std::uint32_t>(code));
  onPiece.fire(made->piece);
}

std::int32_t TableCoder::codeOf(double number) const {
  const double limited = std::clamp(number, static_cast<double>(range_.lowest),
                                    static_cast<double>(range_.highest));
  const std::int32_t code = low32(roundToInt64(limited));
  return code < 0 ? range_.wrap + code : code;
}

// The code's digits, zero-filled, over the field of the run's digits; every
// code of the range fits it.
void TableCoder::writeDigits(char* field, std::uint32_t code) const {
  static constexpr char digits[] = "0123456789ABCDEF";
  char* at = field + digits_;
  if (hex_) {
    for (; at != field; code >>= 4) *--at = digits[code & 0xFu];
  } else {
    for (; at != field; code /= 10) *--at = digits[code % 10];
  }
}

}  // namespace rovenda
