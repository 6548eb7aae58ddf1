#include "engine/program.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <vector>

#include "engine/numeric.h"
#include "engine/operations.h"

namespace rovenda {
namespace {

using namespace operations;

// Room for a run's stack of `rows` rows of L values: on the machine stack
// while a program needs few rows, as nearly all do, else on the heap.
template <class T, std::size_t N, std::size_t L = 1>
class Room {
 public:
  explicit Room(std::size_t rows) {
    if (rows >= N) heap_.resize((rows + 1) * L);
  }
  // The row below the first one: stacks grow from here.
  T* base() { return heap_.empty() ? local_.data() : heap_.data(); }

 private:
  std::array<T, N * L> local_;
  std::vector<T> heap_;
};

// Runs a program in L lanes at once, each with a slot value of its own: the
// stack holds rows of L values, and each step does its work in every lane.
// With one lane it runs any program for its host. With more it runs only
// programs that ask their host for nothing and gives no failure place;
// a lane's failure ends the whole run.
template <std::size_t L>
class Machine {
 public:
  Machine(const Program& program, FormulaHost* host, const double* slots)
      : program_(program), host_(host), slots_(slots) {}

  // Runs the program and writes the value of each lane into `out`.
  void execute(double* out) {
    Room<double, 32, L> values(program_.stackDepth);
    Room<FormulaHost::Table, 8> tables(L == 1 ? program_.tableDepth : 0);
    at_ = program_.steps.data();
    const double* top = executeSteps(values.base(), tables.base());
    std::copy(top, top + L, out);
  }

  // Where the program stopped: the step that failed.
  int place() const { return namePlace_ >= 0 ? namePlace_ : at_->place; }
  // Where the failing step's operation begins.
  int start() const { return at_->start; }

 private:
  // The width of a row, signed: rows below the top are at negative offsets.
  static constexpr std::ptrdiff_t W = static_cast<std::ptrdiff_t>(L);

  template <class F>
  static void lanes(F f) {
    for (std::ptrdiff_t l = 0; l < W; ++l) f(l);
  }

  // The steps from at_ on, with `sp` on the top row and `tp` on the top
  // table; at_ stays on a step while it runs, so a failure finds its place.
  const double* executeSteps(double* sp, FormulaHost::Table* tp) {
    for (;; ++at_) {
      const Instruction& s = *at_;
      switch (s.step) {
        case Step::Push:
          sp += W;
          lanes([&](auto l) { sp[l] = s.constant; });
          break;
        case Step::PushUnder:
          lanes([&](auto l) {
            sp[l + W] = sp[l];
            sp[l] = s.constant;
          });
          sp += W;
          break;
        case Step::Slot:
          sp += W;
          lanes([&](auto l) { sp[l] = slots_[l]; });
          break;
        case Step::Previous:
        case Step::ReadArg:
        case Step::FindArray:
        case Step::FindMatrix:
        case Step::ArrayItem:
        case Step::MatrixItem:
        case Step::CallArg:
        case Step::ResolveName: asked(sp, tp, s); break;
        case Step::Finite: lanes([&](auto l) { finite(sp[l]); }); break;
        case Step::Negate: lanes([&](auto l) { sp[l] = -sp[l]; }); break;
        case Step::Not: lanes([&](auto l) { sp[l] = negated(sp[l]); }); break;
        case Step::Complement: lanes([&](auto l) { sp[l] = complemented(sp[l]); }); break;
        case Step::Add:
          sp -= W;
          lanes([&](auto l) { sp[l] = finite(sp[l] + sp[l + W]); });
          break;
        case Step::Subtract:
          sp -= W;
          lanes([&](auto l) { sp[l] = finite(sp[l] - sp[l + W]); });
          break;
        case Step::Multiply:
          sp -= W;
          lanes([&](auto l) { sp[l] = finite(sp[l] * sp[l + W]); });
          break;
        case Step::Divide:
          sp -= W;
          lanes([&](auto l) { sp[l] = finite(sp[l] / sp[l + W]); });
          break;
        case Step::AddConstant: lanes([&](auto l) { sp[l] = finite(sp[l] + s.constant); }); break;
        case Step::SubtractConstant:
          lanes([&](auto l) { sp[l] = finite(sp[l] - s.constant); });
          break;
        case Step::MultiplyConstant:
          lanes([&](auto l) { sp[l] = finite(sp[l] * s.constant); });
          break;
        case Step::DivideConstant:
          lanes([&](auto l) { sp[l] = finite(sp[l] / s.constant); });
          break;
        case Step::SubtractFrom: lanes([&](auto l) { sp[l] = finite(s.constant - sp[l]); }); break;
        case Step::DivideInto: lanes([&](auto l) { sp[l] = finite(s.constant / sp[l]); }); break;
        case Step::Binary:
          sp -= W;
          lanes([&](auto l) { sp[l] = combined(s.op, sp[l], sp[l + W]); });
          break;
        case Step::BinaryConstant:
          lanes([&](auto l) { sp[l] = combined(s.op, sp[l], s.constant); });
          break;
        case Step::ChainFirst:
          lanes([&](auto l) { sp[l - W] = combined(s.op, sp[l - W], sp[l]); });
          break;
        case Step::ChainNext:
          lanes([&](auto l) {
            if (combined(s.op, sp[l - W], sp[l]) == 0.0) sp[l - 2 * W] = 0.0;
            sp[l - W] = sp[l];
          });
          sp -= W;
          break;
        case Step::ChainEnd: sp -= W; break;
        case Step::Unary:
          if constexpr (L == 1) {
            *sp = unaryFunction(s.builtin, *sp, program_.angleFactor);
          } else {
            unaryFunctionInPlace(s.builtin, std::span<double>(sp, L), program_.angleFactor);
          }
          break;
        case Step::Stepped:
          sp -= W;
          lanes([&](auto l) { sp[l] = steppedFunction(s.builtin, sp[l], sp[l + W]); });
          break;
        case Step::BinaryFunction:
          sp -= W;
          lanes([&](auto l) {
            sp[l] = binaryFunction(s.builtin, sp[l], sp[l + W], program_.angleFactor);
          });
          break;
        case Step::Extremum:
          sp -= W;
          lanes([&](auto l) { sp[l] = extremum(s.builtin == Builtin::Min, sp[l], sp[l + W]); });
          break;
        case Step::Fail: throw FormulaError(s.kind);
        case Step::End: return sp;
      }
    }
  }

  // A step that asks the host; only a one-lane run has one.
  void asked(double*& sp, FormulaHost::Table*& tp, const Instruction& s) {
    if constexpr (L > 1) {
      throw FormulaError(ErrorKind::Calculation);
    } else {
      FormulaHost& host = *host_;
      switch (s.step) {
        case Step::Previous: *++sp = finite(host.previousResult()); break;
        case Step::ReadArg: *++sp = finite(host.readArg(s.number)); break;
        case Step::FindArray: *++tp = present(host.findArray(s.number)); break;
        case Step::FindMatrix: *++tp = present(host.findMatrix(s.number)); break;
        case Step::ArrayItem: *sp = host.arrayItem(*tp--, *sp); break;
        case Step::MatrixItem:
          --sp;
          *sp = host.matrixItem(*tp--, low32(roundToInt64(sp[0])), low32(roundToInt64(sp[1])));
          break;
        case Step::CallArg: sp = called(sp, s); break;
        default: sp = resolved(sp, s); break;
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
    *first = finite(host_->callArg(s.number, std::span<const double>(first, s.count)));
    return first;
  }

  // An unknown name: the values on top give way to its value; a name the
  // host does not know is a syntax failure placed on the name.
  double* resolved(double* sp, const Instruction& s) {
    const Program::Name& name = program_.names[static_cast<std::size_t>(s.number)];
    double* first = sp - s.count + 1;
    const std::optional<double> v =
        host_->resolveName(name.text, std::span<const double>(first, s.count));
    if (!v) {
      namePlace_ = name.place;
      throw FormulaError(ErrorKind::Syntax);
    }
    *first = finite(*v);
    return first;
  }

  const Program& program_;
  FormulaHost* host_;
  const double* slots_;
  const Instruction* at_ = nullptr;
  int namePlace_ = -1;
};

bool asksHost(Step step) { return step >= Step::Previous && step <= Step::ResolveName; }

}  // namespace

double run(const Program& program, FormulaHost& host, double slot) {
  Machine<1> machine(program, &host, &slot);
  double value = 0.0;
  try {
    machine.execute(&value);
    return value;
  } catch (const FormulaError& error) {
    throw FormulaError(error.kind(), machine.place(), machine.start());
  } catch (const std::exception&) {
    throw FormulaError(ErrorKind::Calculation, machine.place(), machine.start());
  }
}

bool standsAlone(const Program& program) {
  return std::none_of(program.steps.begin(), program.steps.end(), [](const Instruction& s) {
    return asksHost(s.step) || s.step == Step::Fail;
  });
}

bool runInLanes(const Program& program, std::span<const double, kLanes> slots,
                std::span<double, kLanes> values) {
  Machine<kLanes> machine(program, nullptr, slots.data());
  try {
    machine.execute(values.data());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace rovenda
