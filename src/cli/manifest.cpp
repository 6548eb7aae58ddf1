#include "cli/manifest.h"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "platform/platform.h"
#include "table/options.h"
#include "table/output.h"

namespace rovenda::cli {
namespace {

// What the table mode's options that write elsewhere than the table's file
// set: the desktop's opener, the trace, the report.
const Target notKeys[] = {&OptionValues::open, &OptionValues::trace, &OptionValues::report};

// The option a manifest's key stands for, or none.
const Option* optionOfManifestKey(std::string_view key) {
  const Option* option = optionOfKey(key);
  if (option == nullptr || !option->modes.has(Mode::Table)) return nullptr;
  if (std::find(std::begin(notKeys), std::end(notKeys), option->sets) != std::end(notKeys)) {
    return nullptr;
  }
  return option;
}

ManifestPlace placeOf(const toml::source_region& source) {
  return {static_cast<int>(source.begin.line), static_cast<int>(source.begin.column)};
}

std::string_view typeName(toml::node_type type) {
  switch (type) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a float";
    case toml::node_type::boolean: return "a boolean";
    default: return "a date or time";
  }
}

// The words a key's value adds to the command line, none when the value
// has the wrong type.
std::optional<std::vector<std::string>> wordsOf(const Option& option, const toml::node& value) {
  const std::string name(option.name);
  if (!option.takesValue()) {
    const auto* on = value.as_boolean();
    if (on == nullptr) return std::nullopt;
    return on->get() ? std::vector<std::string>{name} : std::vector<std::string>{};
  }
  if (const auto* text = value.as_string()) return std::vector<std::string>{name, text->get()};
  if (const auto* number = value.as_integer()) {
    return std::vector<std::string>{name, std::to_string(number->get())};
  }
  return std::nullopt;
}

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {}

  Manifest read() {
    if (const std::optional<std::string> text = contents()) {
      try {
        readRoot(toml::parse(std::string_view(*text), std::string_view(path_)));
      } catch (const toml::parse_error& error) {
        problem(placeOf(error.source()), std::string(error.description()));
      }
    }
    // In the file's order: a table's keys come in the order of their names.
    std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      return std::pair(a.place.line, a.place.column) < std::pair(b.place.line, b.place.column);
    });
    for (const Found& found : found_) manifest_.problems.push_back(found.text);
    if (!found_.empty()) manifest_.tables.clear();
    return manifest_;
  }

 private:
  std::optional<std::string> contents() {
    std::optional<std::string> text = table::fileBytes(path_);
    if (!text) found_.push_back({{}, path_ + ": cannot read the manifest"});
    return text;
  }

  void problem(ManifestPlace place, const std::string& what) {
    found_.push_back({place, placeText(path_, place) + what});
  }

  void readRoot(const toml::table& root) {
    for (const auto& [key, value] : root) {
      if (key.str() != "table") {
        problem(placeOf(key.source()), "unknown key \"" + std::string(key.str()) +
                                           "\"; the manifest holds [[table]] only");
      } else if (const toml::array* tables = value.as_array();
                 tables != nullptr && tables->is_array_of_tables()) {
        for (const toml::node& table : *tables) readTable(*table.as_table());
      } else {
        problem(placeOf(value.source()), "\"table\" is " + std::string(typeName(value.type())) +
                                             "; each table is a [[table]]");
      }
    }
  }

  void readTable(const toml::table& table) {
    ManifestTable made;
    made.at = made.formulaAt = placeOf(table.source());
    bool wellTyped = true;
    for (const auto& [key, value] : table) {
      const Option* option = optionOfManifestKey(key.str());
      if (option == nullptr) {
        problem(placeOf(key.source()), "unknown key \"" + std::string(key.str()) + "\"");
        wellTyped = false;
      } else if (!wordsOf(*option, value)) {
        problem(placeOf(value.source()),
                "\"" + std::string(key.str()) + "\" takes " +
                    (option->takesValue() ? "a string or an integer" : "a boolean") + ", not " +
                    std::string(typeName(value.type())));
        wellTyped = false;
      }
    }
    if (!wellTyped) return;
    std::optional<std::string> output;
    for (const Option& option : optionTable) {
      const toml::node* value = table.get(option.name.substr(2));
      if (value == nullptr) continue;
      const std::vector<std::string> words = *wordsOf(option, *value);
      made.args.insert(made.args.end(), words.begin(), words.end());
      const ManifestPlace place = placeOf(value->source());
      if (option.sets == Target(&OptionValues::formula)) made.formulaAt = place;
      if (option.sets == Target(&OptionValues::output)) {
        made.outputAt = place;
        output = words.back();
      }
    }
    if (!output) {
      problem(made.at, "the table names no \"output\", its file");
      return;
    }
    addOutput(made, *output);
  }

  // The table, unless its output is no file or another table's.
  void addOutput(ManifestTable& made, const std::string& output) {
    namespace fs = std::filesystem;
    if (output.empty() || output == "-") {
      problem(made.outputAt, "\"output\" names no file");
      return;
    }
    // Joined with '/', which Windows reads too: the same text everywhere.
    const std::string folder = platform::textOf(platform::pathOf(path_).parent_path());
    made.path =
        folder.empty() || platform::pathOf(output).has_root_path() ? output : folder + "/" + output;
    std::error_code failure;
    fs::path same = fs::weakly_canonical(platform::pathOf(made.path), failure);
    if (failure) same = fs::absolute(platform::pathOf(made.path)).lexically_normal();
    const auto [first, isNew] = outputs_.emplace(same, made.outputAt);
    if (!isNew) {
      problem(made.outputAt, "\"" + output + "\" is written by the table at " +
                                 std::to_string(first->second.line) + ":" +
                                 std::to_string(first->second.column) + " too");
      return;
    }
    manifest_.tables.push_back(std::move(made));
  }

  struct Found {
    ManifestPlace place;
    std::string text;
  };

  const std::string& path_;
  Manifest manifest_;
  std::vector<Found> found_;  // the problems
  std::map<std::filesystem::path, ManifestPlace> outputs_;
};

}  // namespace

Manifest readManifest(const std::string& path) { return Reader(path).read(); }

std::string placeText(const std::string& file, ManifestPlace place) {
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

}  // namespace rovenda::cli
