#pragma once

#include <cstdint>
#include <exception>

namespace rovenda {

enum class ErrorKind : std::uint8_t { Syntax = 0, Calculation = 1 };

// A failure of a formula: its kind and where it arose, as the 0-based index
// of the token that was current at that moment. Thrown by the evaluator and
// by the host's operations; the evaluator places a failure that has no place
// yet on its current token before it lets the failure go. A placed failure
// also tells where the text of the operation that failed begins: the name
// of the call, the left operand's first token, the argument reference, the
// number, or the bracket that nests too deep.
class FormulaError : public std::exception {
 public:
  static constexpr int Unplaced = -1;

  explicit FormulaError(ErrorKind kind, int offset = Unplaced, int start = Unplaced) noexcept
      : kind_(kind), offset_(offset), start_(start) {}

  ErrorKind kind() const noexcept { return kind_; }
  int offset() const noexcept { return offset_; }
  int start() const noexcept { return start_; }
  const char* what() const noexcept override {
    return kind_ == ErrorKind::Syntax ? "formula syntax error" : "formula calculation error";
  }

 private:
  ErrorKind kind_;
  int offset_;
  int start_;
};

}  // namespace rovenda
