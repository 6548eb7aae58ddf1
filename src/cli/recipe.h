#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace rovenda::cli {

// The recipe a table file starts with: the tool's version and the command
// that makes the file again, its options quoted for a POSIX shell, as in
// "rovenda-table 1.0: rovenda-table --format c --k '100 + 28'". An option
// that holds a line break breaks the recipe's line there.
std::string recipeText(const std::vector<std::string>& options);

// The options of the recipe that a file's text starts with, its comment
// marks taken off each line: the mark of the file's first line, one of
// "// ", "-- " and "; ". None when the text starts with no recipe.
std::optional<std::vector<std::string>> recipeOptions(const std::string& fileText);

// The same, read from the start of a stream a line at a time, only as far
// as the recipe goes.
std::optional<std::vector<std::string>> recipeOptions(std::istream& file);

}  // namespace rovenda::cli
