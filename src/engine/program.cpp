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
    at_ = program_.steps.data();
    try {
      return execute(values.base(), tables.base());
    } catch (const FormulaError& error) {
      throw FormulaError(error.kind(), namePlace_ >= 0 ? namePlace_ : at_->place);
    } catch (const std::exception&) {
      throw FormulaError(ErrorKind::Calculation, at_->place);
    }
  }

 private:
  // The steps from at_ on, with `sp` on the top value and `tp` on the top
  // table; at_ stays on a step while it runs, so a failure finds its place.
  double execute(double* sp, FormulaHost::Table* tp) {
    for (;; ++at_) {
      const Instruction& s = *at_;
      switch (s.step) {
        case Step::Push: *++sp = s.constant; break;
        case Step::PushUnder: sp[1] = sp[0]; sp[0] = s.constant; ++sp; break;
        case Step::Slot: *++sp = slot_; break;
        case Step::Previous: *++sp = finite(host_.previousResult()); break;
        case Step::ReadArg: *++sp = finite(host_.readArg(s.number)); break;
        case Step::FindArray: *++tp = present(host_.findArray(s.number)); break;
        case Step::FindMatrix: *++tp = present(host_.findMatrix(s.number)); break;
        case Step::ArrayItem: *sp = host_.arrayItem(*tp--, *sp); break;
        case Step::MatrixItem:
          --sp;
          *sp = host_.matrixItem(*tp--, low32(roundToInt64(sp[0])), low32(roundToInt64(sp[1])));
          break;
        case Step::Finite: finite(*sp); break;
        case Step::CallArg: sp = called(sp, s); break;
        case Step::ResolveName: sp = resolved(sp, s); break;
        case Step::Negate: *sp = -*sp; break;
        case Step::Not: *sp = negated(*sp); break;
        case Step::Complement: *sp = complemented(*sp); break;
        case Step::Add: --sp; *sp = finite(sp[0] + sp[1]); break;
        case Step::Subtract: --sp; *sp = finite(sp[0] - sp[1]); break;
        case Step::Multiply: --sp; *sp = finite(sp[0] * sp[1]); break;
        case Step::Divide: --sp; *sp = finite(sp[0] / sp[1]); break;
        case Step::AddConstant: *sp = finite(*sp + s.constant); break;
        case Step::SubtractConstant: *sp = finite(*sp - s.constant); break;
        case Step::MultiplyConstant: *sp = finite(*sp * s.constant); break;
        case Step::DivideConstant: *sp = finite(*sp / s.constant); break;
        case Step::SubtractFrom: *sp = finite(s.constant - *sp); break;
        case Step::DivideInto: *sp = finite(s.constant / *sp); break;
        case Step::Binary: --sp; *sp = combined(s.op, sp[0], sp[1]); break;
        case Step::BinaryConstant: *sp = combined(s.op, *sp, s.constant); break;
        case Step::ChainFirst: sp[-1] = combined(s.op, sp[-1], sp[0]); break;
        case Step::ChainNext:
          if (combined(s.op, sp[-1], sp[0]) == 0.0) sp[-2] = 0.0;
          sp[-1] = sp[0];
          --sp;
          break;
        case Step::ChainEnd: --sp; break;
        case Step::Unary: *sp = unaryFunction(s.builtin, *sp, program_.angleFactor); break;
        case Step::Stepped: --sp; *sp = steppedFunction(s.builtin, sp[0], sp[1]); break;
        case Step::BinaryFunction:
          --sp;
          *sp = binaryFunction(s.builtin, sp[0], sp[1], program_.angleFactor);
          break;
        case Step::Extremum: --sp; *sp = extremum(s.builtin == Builtin::Min, sp[0], sp[1]); break;
        case Step::Fail: throw FormulaError(s.kind);
        case Step::End: return *sp;
      }
    }
  }

  static FormulaHost::Table present(FormulaHost::Table table) {
    if (table == nullptr) failCalculation();
    return table;
  }

  // "%n(...)": the values on top of the stack give way to the answer.
  double* called(double* sp, const Instruction& s) {
    double* first = sp - s.count + 1;
    *first = finite(host_.callArg(s.number, std::span<const double>(first, s.count)));
    return first;
  }

  // An unknown name: the values on top give way to its value; a name the
  // host does not know is a syntax failure placed on the name.
  double* resolved(double* sp, const Instruction& s) {
    const Program::Name& name = program_.names[static_cast<std::size_t>(s.number)];
    double* first = sp - s.count + 1;
    const std::optional<double> v = host_.resolveName(name.text, std::span<const double>(first, s.count));
    if (!v) {
      namePlace_ = name.place;
      throw FormulaError(ErrorKind::Syntax);
    }
    *first = finite(*v);
    return first;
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
