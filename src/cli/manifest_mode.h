#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rovenda::cli {

// The manifest mode of rovenda-table: every table of a TOML manifest
// (readManifest) is made in memory first, and only when the manifest holds
// no problem and no formula fails are they put in place, each file written
// whole and only when its bytes change, a line "wrote PATH" each on `out`.
// With a depfile asked for, it is written too, when it changes.
// Returns 0 done; 1 a formula failure, a table whose folder is missing or
// tables that their file system has no room for (and no file written), or
// a file that could not be written; 2 options or a manifest that is wrong
// (each problem said with its FILE:LINE:COLUMN, and no file written).
int runManifestMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Whether a check mode's command line checks a manifest: its file's name
// ends in ".toml".
bool checksManifest(const std::vector<std::string>& args);

// The check of a manifest's tables: 0 when every file is byte for byte
// what the manifest makes; 1 when some are not (each said on `out`: where
// its table is, a unified diff of its first lines, or where raw bytes
// first differ, and the command that makes it again) or a formula fails;
// 2 when the manifest is wrong.
int runManifestCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rovenda::cli
