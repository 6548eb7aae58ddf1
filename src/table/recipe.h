#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace rovenda::cli {

// The recipe a table file starts with: the tool's version and the command
// that makes the file again, its options quoted for a POSIX shell, as in
// "rovenda-table 1.0: rovenda-table ... '100 + 28'". One line of
// printable text: a word that holds a control character, DEL or a byte that
// is no UTF-8 is written in dollar-single-quotes (POSIX.1-2024, as bash's
// printf %q writes them), $'127\r', with the backslash escapes \t \n \v \f
// \r \\ \' and three octal digits for any other such byte.
std::string recipeText(const std::vector<std::string>& options);

// The command of a recipe alone, "rovenda-table ...", quoted as it is.
std::string commandText(const std::vector<std::string>& options);

// The most bytes a recipe may take in a file, comment marks and line breaks
// included: the check mode reads no further.
constexpr std::size_t MaxRecipeBytes = std::size_t{1} << 20;

// What a file's first lines hold: a recipe's options, the version of a
// recipe that another version of the tool wrote, or no recipe.
struct Recipe {
  enum class Kind { Missing, TooLong, OtherVersion, Read };
  Kind kind = Kind::Missing;
  std::string version;               // the tool's that wrote it
  std::vector<std::string> options;  // when read
};

// The recipe at the start of a stream, read in one pass and only as far as
// it goes, its comment mark ("// ", "-- " or "; ", the first line's) taken
// off each line. Besides the quoting recipeText() writes it reads the form
// of earlier files, where a line break inside single quotes went on on the
// next comment line; a CR before the line break that ends it is the file's
// line end. A recipe longer than MaxRecipeBytes is TooLong; the words of
// another version's recipe are not read.
Recipe readRecipe(std::istream& file);

}  // namespace rovenda::cli
