#pragma once

#include <string>
#include <vector>

namespace rovenda::cli {

// A place in a manifest as an editor counts it: line and column from 1.
struct ManifestPlace {
  int line = 0, column = 0;
};

// One [[table]] of a manifest: the table-mode command line it stands for,
// the file it writes and where its parts are in the manifest. The words
// follow the option table's order, whatever the keys' order in the file,
// so reordering keys changes no byte of a table.
struct ManifestTable {
  std::vector<std::string> args;
  std::string path;  // the output, joined to the manifest's folder when relative
  ManifestPlace at, formulaAt, outputAt;
};

// A manifest read: its tables, or every problem found, each one line
// starting with the manifest's FILE:LINE:COLUMN (only FILE when it cannot
// be read).
struct Manifest {
  std::vector<ManifestTable> tables;
  std::vector<std::string> problems;
};

// Reads the TOML file at `path`: one [[table]] for each file, whose keys
// are the names of the table mode's options that shape a file, without
// "--" (not the trace, the report or the desktop's opener). A switch takes
// a boolean; an option with a value a string or a whole number, written in
// decimal as if typed. Every table names its output, a file, and no two
// name the same one.
Manifest readManifest(const std::string& path);

// "FILE:LINE:COLUMN: ", the start of a line that speaks of a place.
std::string placeText(const std::string& file, ManifestPlace place);

}  // namespace rovenda::cli
