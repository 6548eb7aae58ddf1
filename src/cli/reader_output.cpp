#include "cli/reader_output.h"

#include <cmath>
#include <cstdio>

#include "cli/file_comparison.h"
#include "table/reader_text.h"

namespace rovenda::cli {
namespace {

using table::Fold;

const char* foldName(Fold fold) {
  return fold == Fold::Half ? "half" : fold == Fold::Quarter ? "quarter" : "none";
}

std::string figure(double number, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

}  // namespace

TableSampler::TableSampler(const table::CodeShape& shape, int inBits)
    : range_(shape),
      scale_(std::ldexp(1.0, shape.frac)),
      table_{inBits, shape.bits, shape.isSigned, {}, {}} {
  // Every value is kept: room for all at once, not twice theirs while growing.
  table_.exact.reserve(std::size_t{1} << inBits);
  table_.numbers.reserve(std::size_t{1} << inBits);
}

void TableSampler::take(std::span<const double> values, std::span<const std::uint32_t> codes) {
  for (const double value : values) table_.exact.push_back(value * scale_);
  for (const std::uint32_t code : codes) table_.numbers.push_back(range_.numberOf(code));
}

ReaderOutcome designReader(table::SampledTable sampled, const ReaderRequest& request) {
  ReaderOutcome outcome;
  const table::SampledTable& table = outcome.table.emplace(std::move(sampled));
  if (request.fold) {
    if (const auto broken = table::firstSymmetryBreak(table.numbers, table.inBits, *request.fold)) {
      const table::FoldedIndex source = table::foldIndex(*broken, table.inBits, *request.fold);
      const std::int64_t stored = table.numbers[source.index];
      outcome.problem = withNames("{fold} ") + foldName(*request.fold) + " does not hold: value " +
                        std::to_string(*broken) + " is " + std::to_string(table.numbers[*broken]) +
                        ", the symmetry makes it " +
                        std::to_string(source.negate ? -stored : stored) + " (value " +
                        std::to_string(source.index) + ")";
      return outcome;
    }
  }
  if (request.order == 0) {
    outcome.design = table::directDesign(table, request.fold.value_or(Fold::None));
    return outcome;
  }
  outcome.design =
      table::findDesign(table, {request.order, request.fold, request.segments, request.maxError});
  if (!outcome.design && request.maxError) {
    outcome.problem = withNames("{max-error} ") + figure(*request.maxError, "%g") +
                      ": no design meets it on every input code";
  } else if (!outcome.design) {
    outcome.problem = withNames("{segments} ") + std::to_string(*request.segments) +
                      ": no design keeps every output within the codes";
  }
  return outcome;
}

ReaderOutcome readerOfRun(const table::Fields& fields, const ReaderRequest& request,
                          std::optional<table::FormulaFailure>& failure) {
  TableSampler sampler(table::codeShapeOf(fields), request.inBits);
  failure = table::TableRunner().run(fields, sampler);
  if (failure) return {{}, {}, "the formula fails"};
  return designReader(sampler.release(), request);
}

std::string choiceText(const table::SampledTable& table, const table::ReaderDesign& design) {
  const std::uint64_t direct = table::directTableBits(table.inBits, table.outBits);
  std::string arrays;
  for (std::size_t j = 0; j < design.arrays.size(); ++j) {
    arrays += (j == 0 ? "" : ", ") + std::string(design.arrays[j].type().cName()) + " c" +
              std::to_string(j);
    if (j == 0 && design.trend != 0) arrays += " + " + std::to_string(design.trend) + " k";
  }
  const std::uint32_t codes = std::uint32_t{1} << design.segmentBits;
  return std::string("chose fold ") + foldName(design.fold) + ", " +
         (design.order == 1 ? "linear" : "quadratic") + ", " + std::to_string(design.segments()) +
         (design.segments() == 1 ? " segment of " : " segments of ") + std::to_string(codes) +
         (codes == 1 ? " code" : " codes") + " (" + arrays +
         "): " + std::to_string(design.tableBits()) + " table bits, " +
         figure(static_cast<double>(direct) / static_cast<double>(design.tableBits()), "%.1f") +
         "x fewer than the direct table's " + std::to_string(direct) + "; max error " +
         figure(table::readerErrors(design, table).max, "%.3f") + " LSB\n";
}

std::vector<std::uint32_t> readerCodes(const table::SampledTable& table,
                                       const table::ReaderDesign& design) {
  const std::uint64_t mask = (std::uint64_t{1} << table.outBits) - 1;
  std::vector<std::uint32_t> codes(table.numbers.size());
  for (std::uint32_t x = 0; x < codes.size(); ++x) {
    codes[x] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(design.outputOf(x)) & mask);
  }
  return codes;
}

table::ReaderLayout readerLayoutOf(const TableLayout& layout) {
  return {layout.reader->language, layout.table.name, layout.table.recipe,
          layout.reader->registered};
}

TableCheck checkReaderFile(const table::Fields& fields, const TableLayout& layout,
                           std::istream& file) {
  TableCheck check;
  const ReaderOutcome outcome = readerOfRun(fields, *layout.reader, check.failure);
  if (check.failure) return check;
  if (!outcome.design) {
    check.difference = "the recipe makes no reader: " + outcome.problem;
    return check;
  }
  ComparingOutput comparing(file);
  comparing.write(table::readerText(*outcome.design, readerLayoutOf(layout)));
  comparing.finish();
  check.difference = comparing.difference();
  return check;
}

}  // namespace rovenda::cli
