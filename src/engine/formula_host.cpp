#include "engine/formula_host.h"

#include "engine/formula_error.h"

namespace rovenda {
namespace {

[[noreturn]] void noSuchArgument() { throw FormulaError(ErrorKind::Syntax); }

}  // namespace

double StandaloneHost::readArg(int) { noSuchArgument(); }

FormulaHost::Table StandaloneHost::findArray(int) { noSuchArgument(); }

double StandaloneHost::arrayItem(Table, double) { noSuchArgument(); }

FormulaHost::Table StandaloneHost::findMatrix(int) { noSuchArgument(); }

double StandaloneHost::matrixItem(Table, std::int32_t, std::int32_t) { noSuchArgument(); }

double StandaloneHost::callArg(int, std::span<const double>) { noSuchArgument(); }

std::optional<double> StandaloneHost::resolveName(std::string_view, std::span<const double>) {
  return std::nullopt;
}

}  // namespace rovenda
