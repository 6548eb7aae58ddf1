#include "cli/table_mode.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/code_options.h"
#include "cli/command_line.h"
#include "cli/progress.h"
#include "cli/reader_output.h"
#include "cli/sized_options.h"
#include "cli/table_check.h"
#include "cli/table_formats.h"
#include "platform/platform.h"
#include "table/code_spool.h"
#include "table/failure_place.h"
#include "table/format_sink.h"
#include "table/formats.h"
#include "table/lines.h"
#include "table/output.h"
#include "table/recipe.h"
#include "table/report.h"
#include "table/run.h"
#include "table/spectrum.h"
#include "table/threaded_meter.h"

namespace rovenda::cli {

namespace {

enum class ReportForm { Text, Json };

struct TableOptions {
  bool open = false, trace = false;
  std::string output = "table.txt";
  std::optional<ReportForm> report;
  TableLayout layout;
  table::Fields fields;
};

// The numbers-per-line value of a text as the window's field takes it
// typed: a valid number, or a start of one, which counts as 0 ("+", "$").
// Nothing for a text the field refuses.
std::optional<std::int32_t> perLineOf(const std::string& text) {
  if (const auto value = table::perLineValue(text)) return value;
  if (!text.empty() && table::perLineValue(text + "0")) return 0;
  return std::nullopt;
}

// The fields the options fill; the rest keep the window's start values.
bool fillFields(const OptionValues& values, table::Fields& fields, std::ostream& err) {
  const std::pair<const std::optional<std::string>&, std::string&> texts[] = {
      {values.formula, fields.formula},
      {values.firstX, fields.firstX},
      {values.lastX, fields.lastX},
      {values.count, fields.count},
      {values.k, fields.k},
      {values.prefix, fields.prefix},
      {values.separator, fields.separator}};
  for (const auto& [text, field] : texts) {
    if (text) field = *text;
  }
  if (values.perLine) {
    const std::optional<std::int32_t> perLine = perLineOf(*values.perLine);
    if (!perLine) {
      err << nameOf(&OptionValues::perLine) << ": the count field does not take \""
          << *values.perLine << "\"\n";
      return false;
    }
    fields.perLine = *perLine;
  }
  fields.isSigned = values.isSigned;
  fields.byte = !values.word;
  fields.hex = !values.dec;
  return fillCodeRules(values, fields, err) && fillInputBits(values, fields, err);
}

bool isPlainWholeNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A count typed as a plain whole number larger than any count is refused:
// read as the window reads it, it would wrap to some other count.
bool countInRange(const std::string& text, std::ostream& err) {
  if (!isPlainWholeNumber(text)) return true;
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  const std::string largest = std::to_string(std::numeric_limits<std::int32_t>::max());
  if (digits.size() < largest.size() || (digits.size() == largest.size() && digits <= largest)) {
    return true;
  }
  err << nameOf(&OptionValues::count) << ": " << text << " is more than the largest count, "
      << largest << "\n";
  return false;
}

// The report that the options ask for, if any; false, having said why,
// when there is no such report or this build makes none.
bool chooseReport(const OptionValues& values, std::optional<ReportForm>& report,
                  std::ostream& err) {
  if (!values.report) return true;
  const std::string& form = *values.report;
  if (form != "text" && form != "json") {
    err << nameOf(&OptionValues::report) << ": no report \"" << form
        << "\"; there are text and json\n";
    return false;
  }
  if (!table::spectrumAvailable()) {
    err << withNames("{report} is not available in this build\n");
    return false;
  }
  report = form == "text" ? ReportForm::Text : ReportForm::Json;
  return true;
}

std::optional<TableOptions> parse(const std::vector<std::string>& args, std::ostream& err) {
  const OptionsRead read = readOptions(args, Mode::Table);
  if (read.problem != OptionsRead::Problem::None) {
    const bool noValue = read.problem == OptionsRead::Problem::NoValue;
    err << (noValue ? "missing text after " : "unknown option: ") << read.option << "\n";
    return std::nullopt;
  }
  const OptionValues& values = read.values;
  TableOptions o;
  o.open = values.open;
  o.trace = values.trace;
  if (values.output) o.output = *values.output;
  if (o.output.empty()) {
    err << withNames("{output}: an empty path names no file\n");
    return std::nullopt;
  }
  if (!chooseReport(values, o.report, err)) return std::nullopt;
  if (o.trace && o.output == "-") {
    err << withNames("{trace} cannot go with {output} -: both would write to standard output\n");
    return std::nullopt;
  }
  if (!fillFields(values, o.fields, err) || !countInRange(o.fields.count, err)) {
    return std::nullopt;
  }
  std::optional<TableLayout> layout = chooseLayout(values, table::codeShapeOf(o.fields), err);
  if (!layout) return std::nullopt;
  o.layout = *layout;
  o.layout.table.perLine = o.fields.perLine;
  o.layout.table.recipe = recipeText(args);
  if (!o.layout.text && o.layout.table.recipe.size() > MaxRecipeBytes) {
    err << "the options make a recipe of " << o.layout.table.recipe.size()
        << " bytes, more than the " << MaxRecipeBytes << withNames(" that {check} reads back\n");
    return std::nullopt;
  }
  return o;
}

// The number of values a count text reads as, said when it is not the
// number typed: the count is the text's leading integer, as in the window,
// so "1e3" makes 1 value and " 256" none.
void warnOfCount(const TableOptions& o, std::ostream& err) {
  const std::string& text = o.fields.count;
  const std::int32_t count = table::leadingInteger(text);
  const bool digitsOnly = isPlainWholeNumber(text);
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
  if (digitsOnly && text.substr(first) == std::to_string(count)) return;
  err << "warning: " << nameOf(&OptionValues::count) << " \"" << text
      << "\" is not a plain whole number; it makes " << std::max(count, 0)
      << (count == 1 ? " value" : " values") << "\n";
}

// Asks the desktop to open a file, as the window does; the outcome is not
// looked at.
void openOnDesktop(const std::string& target) {
  platform::openWithDesktop(platform::textOf(std::filesystem::absolute(platform::pathOf(target))));
}

// Each value and its code, a line each, tab-separated, when asked for.
class Trace {
 public:
  Trace(bool on, table::Output& out) : on_(on), out_(out) {}
  void take(std::span<const double> values, std::span<const std::uint32_t> codes) {
    if (!on_) return;
    lines_.clear();
    char line[48];
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int length = std::snprintf(line, sizeof line, "%.17g\t%u\n", values[i], codes[i]);
      lines_.append(line, static_cast<std::size_t>(length));
    }
    out_.write(lines_);
  }

 private:
  bool on_;
  table::Output& out_;
  std::string lines_;
};

// The table's writer, given each block after the trace.
class TracedSink : public table::TableSink {
 public:
  TracedSink(table::TableSink& writer, Trace& trace) : writer_(writer), trace_(trace) {}
  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override {
    trace_.take(values, codes);
    writer_.take(values, codes);
  }

 private:
  table::TableSink& writer_;
  Trace& trace_;
};

// How many values a run of the options makes when nothing fails: the count
// text's leading integer, none when that is negative.
std::uint64_t valueCount(const TableOptions& o) {
  return static_cast<std::uint64_t>(std::max(table::leadingInteger(o.fields.count), 0));
}

// The values made so far, shown as progress on standard error when that is
// a terminal.
class RunProgress {
 public:
  RunProgress(const TableOptions& o, std::ostream& err) {
    if (platform::isTerminal(2)) shown_.emplace(err, steadySeconds, valueCount(o));
  }
  ~RunProgress() {
    if (shown_) shown_->done();
  }
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  void add(std::size_t values) {
    done_ += values;
    if (shown_) shown_->update(done_);
  }
  // Clears the line before anything else is said.
  void end() {
    if (shown_) shown_->done();
  }

 private:
  std::optional<Progress> shown_;
  std::uint64_t done_ = 0;
};

// The meter of the table's quality when the options ask for a report; made
// before anything is written, as it takes all the memory its spectrum needs
// at once (spectrumBytes) and the process may not have it: then nothing,
// said on `err`.
bool makeMeter(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
               std::ostream& err) {
  if (!o.report) return true;
  const auto count = static_cast<std::size_t>(valueCount(o));
  try {
    meter.emplace(table::codeShapeOf(o.fields), count);
    return true;
  } catch (const std::bad_alloc&) {
    const std::size_t mib = std::size_t{1} << 20;
    err << nameOf(&OptionValues::report) << ": the spectrum of " << count << " values needs "
        << (table::spectrumBytes(count) + mib - 1) / mib
        << " MiB, more than this process may have\n";
    return false;
  }
}

// Says a report on `err`: 0, or 1 when it is lost (a closed or full
// standard error).
int sayReport(const table::QualityReport& report, const TableOptions& o, std::ostream& err) {
  err << (*o.report == ReportForm::Json ? table::reportJson(report) : table::reportText(report));
  err.flush();
  return err ? 0 : 1;
}

// Says the meter's report, if one was asked for: 0, or 1 when it is lost.
int reportOfMeter(std::optional<table::ThreadedMeter>& meter, const TableOptions& o,
                  std::ostream& err) {
  return meter ? sayReport(meter->report(), o, err) : 0;
}

// Gives each block to the sink that writes it, to the meter of the table's
// quality when the options ask for a report, and counts it for the progress
// shown on a terminal.
class ReportingSink : public table::TableSink {
 public:
  ReportingSink(std::optional<table::ThreadedMeter>& meter, table::TableSink& writer,
                RunProgress& progress)
      : meter_(meter), writer_(writer), progress_(progress) {}
  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override {
    writer_.take(values, codes);
    if (meter_) meter_->take(values, codes);
    progress_.add(values.size());
  }

 private:
  std::optional<table::ThreadedMeter>& meter_;
  table::TableSink& writer_;
  RunProgress& progress_;
};

void reportFailure(const table::Fields& fields, const table::FormulaFailure& failure,
                   std::ostream& err) {
  const table::FailurePlace place = table::placeOf(fields, failure);
  err << table::failureText(failure.kind) << "\n"
      << "at value " << failure.point << " (X = " << place.xValue << "), formula "
      << place.lineColumn;
  if (!place.limit.empty()) err << ": " << place.limit;
  err << "\n";
}

// Ends a file written beside standard output: 0, or 1 having said why.
int finishFile(table::FileOutput& file, const std::string& path, std::ostream& err) {
  const std::string reason = file.finish();
  if (reason.empty()) return 0;
  err << "cannot write " << path << ": " << reason << "\n";
  return 1;
}

// Where the table goes: standard output for "-", else the file, made in `file`.
table::Output& outputOf(const std::string& path, table::Output& standardOutput,
                        std::optional<table::FileOutput>& file) {
  if (path == "-") return standardOutput;
  return file.emplace(path);
}

// The table file as the window writes it: the values before a failure
// included.
int writeText(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
              table::Output& standardOutput, std::ostream& err) {
  Trace trace(o.trace, standardOutput);
  std::optional<table::FileOutput> file;
  table::Output& target = outputOf(o.output, standardOutput, file);
  table::TableTextSink text(o.fields, target);
  TracedSink sink(text, trace);
  RunProgress progress(o, err);
  ReportingSink measured(meter, sink, progress);
  const std::optional<table::FormulaFailure> failure = table::TableRunner().run(o.fields, measured);
  progress.end();
  text.finish();
  if (file) {
    if (finishFile(*file, o.output, err) != 0) return 1;
    if (o.open) openOnDesktop(o.output);
  }
  if (!failure) return reportOfMeter(meter, o, err);
  reportFailure(o.fields, *failure, err);
  return 1;
}

// Runs the formula over the fields into `writer`, each block traced when
// asked for, measured when there is a meter and counted for the progress
// line; says a failure. Whether the run ended without one.
bool runInto(const TableOptions& o, table::TableSink& writer,
             std::optional<table::ThreadedMeter>& meter, Trace& trace, std::ostream& err) {
  TracedSink sink(writer, trace);
  RunProgress progress(o, err);
  ReportingSink measured(meter, sink, progress);
  const std::optional<table::FormulaFailure> failure = table::TableRunner().run(o.fields, measured);
  progress.end();
  if (!failure) return true;
  reportFailure(o.fields, *failure, err);
  return false;
}

// The folder of a file the table goes to, where the codes it waits with are
// best kept: its file system has room for the table. None for standard
// output, whose codes go to the temporary folder.
std::string folderOf(const std::string& output) {
  return output == "-" ? std::string() : table::folderOf(output);
}

// A format's file, in one run of the formula; nothing is written when the
// formula fails at some point.
int writeFormat(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
                table::Output& standardOutput, std::ostream& err) {
  const std::uint64_t count = valueCount(o);
  if (count == 0) {
    err << "the run made no values: there is no table to write\n";
    return 1;
  }
  Trace trace(o.trace, standardOutput);
  std::optional<table::FileOutput> file;
  table::Output& target = outputOf(o.output, standardOutput, file);
  table::FormatSink formatted(o.layout.table, static_cast<std::size_t>(count), target,
                              folderOf(o.output));
  if (!runInto(o, formatted, meter, trace, err)) return 1;
  if (const std::string lost = formatted.finish(); !lost.empty()) {
    err << "cannot keep the table's codes until it is whole: " << lost << "\n";
    return 1;
  }
  if (file) {
    if (finishFile(*file, o.output, err) != 0) return 1;
    if (o.open) openOnDesktop(o.output);
  }
  return reportOfMeter(meter, o, err);
}

// The report of a reader: its outputs measured as the table's codes, with
// its table bits against the direct table's.
int reportReader(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
                 const table::SampledTable& sampled, const table::ReaderDesign& design,
                 std::ostream& err) {
  if (!meter) return 0;
  const std::vector<std::uint32_t> codes = readerCodes(sampled, design);
  std::vector<double> values;  // the run's, unscaled again: a power of two, exactly
  for (std::size_t at = 0; at < codes.size(); at += table::TableRunner::BlockSize) {
    const std::size_t n = std::min(table::TableRunner::BlockSize, codes.size() - at);
    values.clear();
    for (std::size_t i = at; i < at + n; ++i) {
      values.push_back(std::ldexp(sampled.exact[i], -o.fields.frac));
    }
    meter->take(values, std::span(codes).subspan(at, n));
  }
  table::QualityReport report = meter->report();
  report.tableBits = design.tableBits();
  report.directBits = table::directTableBits(sampled.inBits, sampled.outBits);
  return sayReport(report, o, err);
}

// The reader of the table in its language, from one run of the formula;
// nothing is written when the formula fails, a fold does not hold or no
// design meets the bound. An interpolated design is said on `err`.
int writeReader(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
                table::Output& standardOutput, std::ostream& err) {
  Trace trace(o.trace, standardOutput);
  TableSampler sampler(table::codeShapeOf(o.fields), o.layout.reader->inBits);
  std::optional<table::ThreadedMeter> noMeter;  // the reader's outputs are measured, after it
  if (!runInto(o, sampler, noMeter, trace, err)) return 1;
  const ReaderOutcome outcome = designReader(sampler.release(), *o.layout.reader);
  if (!outcome.design) {
    err << outcome.problem << "\n";
    return 1;
  }
  if (outcome.design->order > 0) err << choiceText(*outcome.table, *outcome.design);
  std::optional<table::FileOutput> file;
  table::Output& target = outputOf(o.output, standardOutput, file);
  target.write(table::readerText(*outcome.design, readerLayoutOf(o.layout)));
  if (file) {
    if (finishFile(*file, o.output, err) != 0) return 1;
    if (o.open) openOnDesktop(o.output);
  }
  return reportReader(o, meter, *outcome.table, *outcome.design, err);
}

// The fewest bytes the table can take: its count times the bytes that a
// sample of codes 0, the shortest in every format, takes apiece; with the
// codes that a format whose columns wait for the widest number keeps beside
// it until the end.
std::uint64_t leastBytes(const TableOptions& o) {
  const std::uint64_t count = valueCount(o);
  if (count == 0 || o.layout.reader) return 0;  // a reader's size is known once it is designed
  const std::vector<std::uint32_t> zeros(std::min<std::uint64_t>(count, 256), 0);
  std::string sample;
  std::uint64_t kept = 0;
  if (o.layout.text) {
    table::TableText(o.fields).append(zeros, sample);
  } else {
    table::FormattedTable(o.layout.table, count, 0).append(zeros, sample);
    if (table::FormattedTable::columnsDependOnCodes(o.layout.table)) {
      kept = table::CodeSpool::fileBytes(o.layout.table.bits, count);
    }
  }
  return count * sample.size() / zeros.size() + kept;
}

// Refuses at once a table that cannot fit where its file goes: 0, or 1
// having said both figures.
int refuseWhatCannotFit(const TableOptions& o, std::ostream& err) {
  if (o.output == "-") return 0;
  const std::optional<std::uint64_t> room = table::freeSpaceFor(o.output);
  const std::uint64_t least = leastBytes(o);
  if (!room || least <= *room) return 0;
  err << "cannot write " << o.output << ": the table takes at least " << sizeText(least)
      << " and its file system has " << sizeText(*room) << " free\n";
  return 1;
}

// The table the options ask for, written to `output`: the text table, a
// reader of a sized table, or a format's.
int writeTable(const TableOptions& o, std::optional<table::ThreadedMeter>& meter,
               table::Output& output, std::ostream& err) {
  if (o.layout.text) return writeText(o, meter, output, err);
  if (o.layout.reader) return writeReader(o, meter, output, err);
  return writeFormat(o, meter, output, err);
}

}  // namespace

std::string sizeText(std::uint64_t bytes) {
  if (bytes < 10 * 1024) return std::to_string(bytes) + " bytes";
  char text[32];
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  if (mib < 1024.0) {
    std::snprintf(text, sizeof text, "%.1f MiB", mib);
  } else {
    std::snprintf(text, sizeof text, "%.1f GiB", mib / 1024.0);
  }
  return text;
}

int runCheckMode(const std::vector<std::string>& args, std::ostream& err) {
  const OptionsRead read = readOptions(args, Mode::Check);
  if (read.problem != OptionsRead::Problem::None || !read.values.check) {
    return usageError(err, withNames("{check} takes one file and no other option"));
  }
  const std::string& path = *read.values.check;
  std::ifstream file(path, std::ios::binary);
  std::error_code folder;
  if (!file || std::filesystem::is_directory(path, folder)) {
    err << "cannot read " << path << "\n";
    return 2;
  }
  const Recipe recipe = readRecipe(file);
  if (recipe.kind == Recipe::Kind::TooLong) {
    err << path << ": the recipe is longer than " << MaxRecipeBytes / 1024 / 1024
        << withNames(" MiB, more than {check} reads\n");
    return 2;
  }
  if (recipe.kind == Recipe::Kind::OtherVersion) {
    err << path << ": made by rovenda-table " << recipe.version << "\n";
    return 1;
  }
  std::ostringstream problem;
  std::optional<TableOptions> options;
  if (recipe.kind == Recipe::Kind::Read) options = parse(recipe.options, problem);
  if (!options || options->layout.text) {
    err << path << ": no recipe of rovenda-table\n";
    return 2;
  }
  file.clear();
  file.seekg(0);
  const TableCheck check = options->layout.reader
                               ? checkReaderFile(options->fields, options->layout, file)
                               : checkTableFile(options->fields, options->layout.table, file);
  if (check.failure) {
    reportFailure(options->fields, *check.failure, err);
    return 1;
  }
  if (check.difference.empty()) return 0;
  err << path << ": " << check.difference << "\n";
  return 1;
}

TableBytes makeTableBytes(const std::vector<std::string>& args, std::ostream& err) {
  TableBytes made;
  std::optional<TableOptions> options = parse(args, err);
  if (!options) {
    made.code = 2;
    return made;
  }
  warnOfCount(*options, err);
  options->output = "-";
  std::ostringstream bytes;
  table::StreamOutput memory(bytes);
  std::optional<table::ThreadedMeter> noMeter;
  made.code = writeTable(*options, noMeter, memory, err);
  if (made.code == 0) made.bytes = std::move(bytes).str();
  made.lines = options->layout.text || options->layout.table.format != table::TableFormat::Bin;
  return made;
}

ReaderOutcome readerOfOptions(const std::vector<std::string>& args) {
  std::ostringstream problem;
  const std::optional<TableOptions> options = parse(args, problem);
  if (!options || !options->layout.reader) {
    return {{}, {}, options ? "the options make no reader" : problem.str()};
  }
  std::optional<table::FormulaFailure> failure;
  return readerOfRun(options->fields, *options->layout.reader, failure);
}

int runTableMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::ostringstream problem;
  const std::optional<TableOptions> options = parse(args, problem);
  if (!options) {
    std::string line = problem.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return usageError(err, line);
  }
  warnOfCount(*options, err);
  if (refuseWhatCannotFit(*options, err) != 0) return 1;
  table::StreamOutput standardOutput(out);
  std::optional<table::ThreadedMeter> meter;
  if (!makeMeter(*options, meter, err)) return 1;
  return withStandardOutput(writeTable(*options, meter, standardOutput, err), standardOutput, err);
}

}  // namespace rovenda::cli
