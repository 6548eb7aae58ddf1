#include "cli/manifest_mode.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/depfile.h"
#include "cli/line_diff.h"
#include "cli/manifest.h"
#include "cli/table_mode.h"
#include "platform/platform.h"
#include "table/output.h"
#include "table/recipe.h"

namespace rovenda::cli {
namespace {

// The lines of a diff that a stale file shows.
constexpr std::size_t DiffLines = 20;

struct MadeTable {
  ManifestTable table;
  TableBytes made;
};

// Says each line of `said` on `err`, starting with the manifest's place.
void sayAt(const std::string& manifest, ManifestPlace place, const std::string& said,
           std::ostream& err) {
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) {
    err << placeText(manifest, place) << line << "\n";
  }
}

// Every table of the manifest made in memory, or the exit code of what
// stopped them, each problem said on `err`.
struct MadeTables {
  int code = 0;
  std::vector<MadeTable> tables;
};
MadeTables makeTables(const std::string& manifestPath, std::ostream& err) {
  MadeTables made;
  Manifest manifest = readManifest(manifestPath);
  for (const std::string& problem : manifest.problems) err << problem << "\n";
  if (!manifest.problems.empty()) made.code = 2;
  for (ManifestTable& table : manifest.tables) {
    std::ostringstream said;
    TableBytes bytes = makeTableBytes(table.args, said);
    sayAt(manifestPath, bytes.code == 1 ? table.formulaAt : table.at, said.str(), err);
    made.code = std::max(made.code, bytes.code);
    made.tables.push_back({std::move(table), std::move(bytes)});
  }
  if (made.code != 0) made.tables.clear();
  return made;
}

// Whether the folder of every table's file is there; each one missing said.
// Checked before any file is written, so that none is.
bool foldersExist(const std::string& manifest, const std::vector<MadeTable>& tables,
                  std::ostream& err) {
  bool all = true;
  for (const MadeTable& made : tables) {
    const std::filesystem::path folder = platform::pathOf(made.table.path).parent_path();
    std::error_code failure;
    if (folder.empty() || std::filesystem::is_directory(folder, failure)) continue;
    err << placeText(manifest, made.table.outputAt) << "cannot write " << made.table.path
        << ": its folder " << platform::textOf(folder) << " does not exist\n";
    all = false;
  }
  return all;
}

// The tables whose files do not hold their bytes already: the ones to write.
std::vector<const MadeTable*> staleTables(const std::vector<MadeTable>& tables) {
  std::vector<const MadeTable*> stale;
  for (const MadeTable& made : tables) {
    if (table::fileBytes(made.table.path) != made.made.bytes) stale.push_back(&made);
  }
  return stale;
}

// Whether each folder's file system has room for all the tables to be
// written there; each one short said at its first table. Checked before any
// file is written, so that a full disk stops the manifest before its first
// file rather than partway.
bool roomForAll(const std::string& manifest, const std::vector<const MadeTable*>& stale,
                std::ostream& err) {
  std::map<std::filesystem::path, std::uint64_t> need;
  for (const MadeTable* made : stale) {
    need[platform::pathOf(made->table.path).parent_path()] += made->made.bytes.size();
  }
  bool all = true;
  for (const MadeTable* made : stale) {
    const auto folder = need.find(platform::pathOf(made->table.path).parent_path());
    if (folder == need.end()) continue;  // said at its first table
    const std::optional<std::uint64_t> room = table::freeSpaceFor(made->table.path);
    if (room && folder->second > *room) {
      err << placeText(manifest, made->table.outputAt) << "cannot write " << made->table.path
          << ": the tables written in its folder take " << sizeText(folder->second)
          << " and its file system has " << sizeText(*room) << " free\n";
      all = false;
    }
    need.erase(folder);
  }
  return all;
}

// Writes the bytes to the file whole: whether that worked, said on `err`
// after `place` if not.
bool writeWhole(const std::string& path, const std::string& bytes, const std::string& place,
                std::ostream& err) {
  table::FileOutput file(path);
  file.write(bytes);
  const std::string reason = file.finish();
  if (reason.empty()) return true;
  err << place << "cannot write " << path << ": " << reason << "\n";
  return false;
}

// The manifest mode's options; none when they are wrong, said on `err`,
// with `code` the exit code.
std::optional<OptionValues> manifestOptions(const std::vector<std::string>& args, std::ostream& err,
                                            int& code) {
  const OptionsRead read = readOptions(args, Mode::Manifest);
  if (read.problem == OptionsRead::Problem::None) return read.values;
  code = usageError(err, read.problem == OptionsRead::Problem::NoValue
                             ? "missing text after " + read.option
                             : withNames("{manifest} takes one manifest, and {depfile} beside it; "
                                         "a table's options go in the manifest"));
  return std::nullopt;
}

// What the check says of a file that is not what its table makes.
std::string staleText(const std::string& manifest, const MadeTable& made) {
  const std::string& path = made.table.path;
  const std::optional<std::string> old = table::fileBytes(path);
  if (old == made.made.bytes) return {};
  std::string text = placeText(manifest, made.table.outputAt) + path +
                     (old ? " is not what its table makes\n" : " is missing\n");
  if (old && made.made.lines) {
    text += unifiedDiff(*old, made.made.bytes, path, DiffLines);
  } else if (old) {
    const auto differ =
        std::mismatch(old->begin(), old->end(), made.made.bytes.begin(), made.made.bytes.end());
    text += "its bytes differ from byte " + std::to_string(differ.first - old->begin()) + "\n";
  }
  return text +
         "make it again: " + commandText({std::string(nameOf(&OptionValues::manifest)), manifest}) +
         "\n";
}

}  // namespace

int runManifestMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int code = 0;
  const std::optional<OptionValues> values = manifestOptions(args, err, code);
  if (!values) return code;
  const MadeTables made = makeTables(*values->manifest, err);
  if (made.code != 0) return made.code;
  if (!foldersExist(*values->manifest, made.tables, err)) return 1;
  const std::vector<const MadeTable*> stale = staleTables(made.tables);
  if (!roomForAll(*values->manifest, stale, err)) return 1;
  table::StreamOutput standardOutput(out);
  for (const MadeTable* table : stale) {
    if (writeWhole(table->table.path, table->made.bytes,
                   placeText(*values->manifest, table->table.outputAt), err)) {
      standardOutput.write("wrote " + table->table.path + "\n");
    } else {
      code = 1;
    }
  }
  if (code == 0 && values->depfile) {
    std::vector<std::string> outputs;
    for (const MadeTable& table : made.tables) outputs.push_back(table.table.path);
    const std::string depfile = depfileText(outputs, *values->manifest);
    if (table::fileBytes(*values->depfile) != depfile &&
        !writeWhole(*values->depfile, depfile, "", err)) {
      code = 1;
    }
  }
  return withStandardOutput(code, standardOutput, err);
}

bool checksManifest(const std::vector<std::string>& args) {
  const OptionsRead read = readOptions(args, Mode::Check);
  return read.problem == OptionsRead::Problem::None && read.values.check &&
         read.values.check->ends_with(".toml");
}

int runManifestCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string manifest = *readOptions(args, Mode::Check).values.check;
  const MadeTables made = makeTables(manifest, err);
  if (made.code != 0) return made.code;
  table::StreamOutput standardOutput(out);
  bool stale = false;
  for (const MadeTable& table : made.tables) {
    const std::string text = staleText(manifest, table);
    stale = stale || !text.empty();
    standardOutput.write(text);
  }
  return withStandardOutput(stale ? 1 : 0, standardOutput, err);
}

}  // namespace rovenda::cli
