#include "engine/program.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "engine/numeric.h"
#include "engine/operations.h"

namespace rovenda {
namespace {

using namespace operations;

// Room for a run's stacks: on the machine stack while a program needs few
// places, as nearly all do, else on the heap.
template <class T, std::size_t N>
class Room {
 public:
  explicit Room(std::size_t size) {
    if (size >= N) heap_.resize(size + 1);
  }
  // The place below the first value: stacks grow from here.
  T* base() { return heap_.empty() ? local_.data() : heap_.data(); }

 private:
  std::array<T, N> local_;
  std::vector<T> heap_;
};

class Machine {
 public:
  Machine(const Program& program, FormulaHost& host, double slot)
      : program_(program), host_(host), slot_(slot) {}

  double run() {
    Room<double, 32> values(program_.stackDepth);
    Room<FormulaHost::Table, 8> tables(program_.tableDepth);
    try {
      return execute(values.base(), tables.base());
    } catch (const FormulaError& error) {
      throw FormulaError(error.kind(), namePlace_ >= 0 ? namePlace_ : at_->place);
    } catch (const std::exception&) {
      throw FormulaError(ErrorKind::Calculation, at_->place);
    }
  }

 private:
  // The steps, with `top` holding the top value and `sp` on its place in
  // the stack (kept in memory only when the stack is read as a whole), and
  // `tp` on the top table; a failure leaves at_ on the step it happened in,
  // so that it finds its place.
  double execute(double* sp, FormulaHost::Table* tp) {
    const Instruction* at = program_.steps.data();
    double top = 0.0;
    try {
      for (;; ++at) {
        const Instruction& s = *at;
        switch (s.step) {
          case Step::Push: push(sp, top, s.constant); break;
          case Step::PushUnder: *sp++ = s.constant; break;
          case Step::Slot: push(sp, top, slot_); break;
          case Step::Previous: push(sp, top, finite(host_.previousResult())); break;
          case Step::ReadArg: push(sp, top, finite(host_.readArg(s.number))); break;
          case Step::FindArray: *++tp = present(host_.findArray(s.number)); break;
          case Step::FindMatrix: *++tp = present(host_.findMatrix(s.number)); break;
          case Step::ArrayItem: top = host_.arrayItem(*tp--, top); break;
          case Step::MatrixItem:
            --sp;
            top = host_.matrixItem(*tp--, low32(roundToInt64(*sp)), low32(roundToInt64(top)));
            break;
          case Step::Finite: finite(top); break;
          case Step::CallArg: top = called(sp, top, s); break;
          case Step::ResolveName: top = resolved(sp, top, s); break;
          case Step::Negate: top = -top; break;
          case Step::Not: top = negated(top); break;
          case Step::Complement: top = complemented(top); break;
          case Step::Add: --sp; top = finite(*sp + top); break;
          case Step::Subtract: --sp; top = finite(*sp - top); break;
          case Step::Multiply: --sp; top = finite(*sp * top); break;
          case Step::Divide: --sp; top = finite(*sp / top); break;
          case Step::AddConstant: top = finite(top + s.constant); break;
          case Step::SubtractConstant: top = finite(top - s.constant); break;
          case Step::MultiplyConstant: top = finite(top * s.constant); break;
          case Step::DivideConstant: top = finite(top / s.constant); break;
          case Step::SubtractFrom: top = finite(s.constant - top); break;
          case Step::DivideInto: top = finite(s.constant / top); break;
          case Step::Binary: --sp; top = combined(s.op, *sp, top); break;
          case Step::BinaryConstant: top = combined(s.op, top, s.constant); break;
          case Step::ChainFirst: sp[-1] = combined(s.op, sp[-1], top); break;
          case Step::ChainNext:
            if (combined(s.op, sp[-1], top) == 0.0) sp[-2] = 0.0;
            --sp;
            break;
          case Step::ChainEnd: --sp; top = *sp; break;
          case Step::Unary: top = unaryFunction(s.builtin, top, program_.angleFactor); break;
          case Step::Stepped: --sp; top = steppedFunction(s.builtin, *sp, top); break;
          case Step::BinaryFunction:
            --sp;
            top = binaryFunction(s.builtin, *sp, top, program_.angleFactor);
            break;
          case Step::Extremum: --sp; top = extremum(s.builtin == Builtin::Min, *sp, top); break;
          case Step::Fail: throw FormulaError(s.kind);
          case Step::End: return top;
        }
      }
    } catch (...) {
      at_ = at;
      throw;
    }
  }

  // `v` becomes the top value; the one it covers goes to its place.
  static void push(double*& sp, double& top, double v) {
    *sp++ = top;
    top = v;
  }

  static FormulaHost::Table present(FormulaHost::Table table) {
    if (table == nullptr) failCalculation();
    return table;
  }

  // "%n(...)": the values on top of the stack give way to the answer, the
  // new top value.
  double called(double*& sp, double top, const Instruction& s) {
    *sp = top;
    double* first = sp - s.count + 1;
    const double v = finite(host_.callArg(s.number, std::span<const double>(first, s.count)));
    sp = first;
    return v;
  }

  // An unknown name: the values on top give way to its value; a name the
  // host does not know is a syntax failure placed on the name.
  double resolved(double*& sp, double top, const Instruction& s) {
    const Program::Name& name = program_.names[static_cast<std::size_t>(s.number)];
    *sp = top;
    double* first = sp - s.count + 1;
    const std::optional<double> v = host_.resolveName(name.text, std::span<const double>(first, s.count));
    if (!v) {
      namePlace_ = name.place;
      throw FormulaError(ErrorKind::Syntax);
    }
    sp = first;
    return finite(*v);
  }

  const Program& program_;
  FormulaHost& host_;
  const double slot_;
  const Instruction* at_ = nullptr;
  int namePlace_ = -1;
};

}  // namespace

double run(const Program& program, FormulaHost& host, double slot) {
  return Machine(program, host, slot).run();
}

}  // namespace rovenda
