// libFuzzer target: evaluates arbitrary bytes as a formula, in one pass and
// compiled, with a host that offers plain, array, matrix, called and named
// arguments, and checks what must always hold: both ways give the same
// value bit for bit, or the same failure at the same place, after the same
// host calls; a value is finite; a failure lies inside the text. The same
// bytes also go through the argument-text reader and the UTF-8 edge. Where
// the text holds "(0)", those are taken as a point's number, and the values
// of a run's points, worked out ahead in blocks, must be each point's own.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/cp1251.h"
#include "engine/literal.h"
#include "engine/point_formula.h"
#include "engine/token.h"
#include "support/differential.h"

namespace {

namespace differential = rovenda::differential;

void evaluateChecked(const std::string& text, double angleFactor) {
  std::string formula = text;
  formula += rovenda::kEndMarker;
  const differential::Settings settings{4, 4, angleFactor};
  const differential::Trace reference = differential::onePass(formula, settings);
  if (!(differential::compiled(formula, settings) == reference)) std::abort();
  if (reference.ok && !std::isfinite(std::bit_cast<double>(reference.valueBits))) std::abort();
  if (!reference.ok &&
      (reference.place < 0 || reference.place >= static_cast<int>(formula.size()))) {
    std::abort();
  }
  // A calculation failure's operation begins at or before its place.
  if (!reference.ok && reference.kind == rovenda::ErrorKind::Calculation &&
      (reference.start < 0 || reference.start > reference.place)) {
    std::abort();
  }
}

void pointsChecked(const std::string& text) {
  std::string atZero = text + rovenda::kEndMarker;
  std::string atOne = atZero;
  for (std::size_t at = atOne.find("(0)"); at != std::string::npos;
       at = atOne.find("(0)", at + 1)) {
    atOne[at + 1] = '1';
  }
  const auto formula = rovenda::PointFormula::fromSamples(atZero, atOne);
  if (!formula || formula->numberPlaces().empty()) return;
  const differential::Settings settings{0, 0, 1.0};
  rovenda::PointProgram program(*formula, rovenda::StandaloneHost());
  std::string pointText;
  for (const std::int32_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 2147483647}) {
    formula->writeText(i, pointText);
    const differential::Trace reference = differential::onePass(pointText, settings);
    const differential::Trace got = differential::traced(
        settings, [&](rovenda::FormulaHost& host) { return program.valueAt(host, i); });
    if (!(got == reference)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  evaluateChecked(text, (size & 1) != 0 ? 0.017453292519943295 : 1.0);
  evaluateChecked(rovenda::utf8ToCp1251(text), 1.0);
  pointsChecked(text);
  if (rovenda::utf8ToCp1251(rovenda::cp1251ToUtf8(text)).size() != text.size()) std::abort();
  static_cast<void>(rovenda::argumentTextToReal(text));
  return 0;
}
