#include "window/table_saving.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "table/format_sink.h"
#include "table/formats.h"
#include "table/identifiers.h"
#include "table/lines.h"
#include "table/output.h"
#include "table/recipe.h"
#include "table/run.h"
#include "window/save_formats.h"

namespace rovenda::window {
namespace {

using cli::OptionValues;

template <typename Value>
bool takes(cli::Format format, Value OptionValues::*member) {
  return cli::optionSetting(member).formats.has(format);
}

std::string fileNameOf(const std::string& path) {
  return platform::textOf(platform::pathOf(path).filename());
}

// The run's table text into `file`, as table.txt holds it.
std::optional<table::FormulaFailure> writeText(const RunToSave& run, table::Output& file) {
  table::TableTextSink text(run.fields, file);
  const auto failure = table::TableRunner(run.previous).run(run.fields, text);
  text.finish();
  return failure;
}

// The run's table in a toolchain's format into `file`; a failure leaves it
// unfinished.
std::optional<StatusLine::Error> writeFormat(const RunToSave& run,
                                             const table::FormatLayout& layout,
                                             const std::string& path, table::Output& file) {
  const auto count = static_cast<std::size_t>(table::leadingInteger(run.fields.count));
  // The codes that wait for the run's end are kept beside the file, whose
  // file system has room for the table.
  table::FormatSink formatted(layout, count, file, table::folderOf(path));
  if (const auto failure = table::TableRunner(run.previous).run(run.fields, formatted)) {
    return static_cast<StatusLine::Error>(failure->kind);
  }
  if (!formatted.finish().empty()) return StatusLine::Error::Write;
  return std::nullopt;
}

// The options of the rovenda-table command that writes the same file (its
// name, without the folder): every text field of the run and the switches
// that are on, each where the format takes it. The window keeps the
// command line's code rules (its Byte or Word, ties to even, saturation),
// so no rule of them is said.
std::vector<std::string> recipeOptions(const table::Fields& fields, SaveKind kind,
                                       const std::string& name, const std::string& path) {
  std::vector<std::string> options;
  const auto text = [&](std::optional<std::string> OptionValues::*member,
                        const std::string& value) {
    if (!takes(kind.format, member)) return;
    options.emplace_back(cli::nameOf(member));
    options.push_back(value);
  };
  const auto on = [&](bool OptionValues::*member, bool set) {
    if (set && takes(kind.format, member)) options.emplace_back(cli::nameOf(member));
  };
  text(&OptionValues::formula, fields.formula);
  text(&OptionValues::firstX, fields.firstX);
  text(&OptionValues::lastX, fields.lastX);
  text(&OptionValues::count, fields.count);
  text(&OptionValues::k, fields.k);
  on(&OptionValues::isSigned, fields.isSigned);
  on(&OptionValues::word, !fields.byte);
  on(&OptionValues::dec, !fields.hex);
  text(&OptionValues::prefix, fields.prefix);
  text(&OptionValues::separator, fields.separator);
  text(&OptionValues::perLine, std::to_string(fields.perLine));
  text(&OptionValues::output, fileNameOf(path));
  text(&OptionValues::format, std::string(cli::formatNames[static_cast<std::size_t>(kind.format)]));
  text(&OptionValues::name, name);
  on(&OptionValues::header, kind.header);
  return options;
}

// The layout of a run's table in the format chosen, with the recipe that
// makes it again where a command can: the window's code shape and per-line
// value, its HEX or DEC where the format writes either, the name and the
// header.
table::FormatLayout saveLayoutOf(const RunToSave& run, SaveKind kind, const std::string& name,
                                 const std::string& path) {
  const table::Fields& fields = run.fields;
  const table::CodeShape shape = table::codeShapeOf(fields);
  table::FormatLayout layout;
  layout.format = cli::tableFormatOf(kind.format);
  layout.name = name;
  layout.header = kind.header;
  layout.bits = shape.bits;
  layout.isSigned = shape.isSigned;
  layout.dec = !fields.hex && takes(kind.format, &OptionValues::dec);
  layout.perLine = fields.perLine;
  // A command starts with "%0" at 0.
  if (run.previous != 0.0 && run.readPrevious) return layout;
  layout.recipe = cli::recipeText(recipeOptions(fields, kind, name, path));
  // A recipe that --check would not read back is left out; the table stands
  // without it.
  if (layout.recipe.size() > cli::MaxRecipeBytes) layout.recipe.clear();
  return layout;
}

}  // namespace

std::optional<StatusLine::Error> saveTable(const RunToSave& run, const SaveChoice& choice) {
  const SaveKind kind = saveKindOf(choice.path, choice.format);
  if (!cli::nameProblemOf(kind.format, choice.name).empty()) return StatusLine::Error::Name;
  table::FileOutput file(choice.path);
  if (kind.format == cli::Format::Text) {
    if (const auto failure = writeText(run, file)) {
      return static_cast<StatusLine::Error>(failure->kind);
    }
  } else if (const auto error = writeFormat(run, saveLayoutOf(run, kind, choice.name, choice.path),
                                            choice.path, file)) {
    return error;
  }
  if (!file.finish().empty()) return StatusLine::Error::Write;
  return std::nullopt;
}

}  // namespace rovenda::window
