#include "cli/recipe.h"

#include <string_view>

#include "cli/version.h"

namespace rovenda::cli {
namespace {

constexpr std::string_view Program = "rovenda-table";

// A word as a POSIX shell reads it back: as it is when every character is
// safe, else in single quotes, a quote inside written as '\''.
std::string quoted(const std::string& word) {
  constexpr std::string_view safe =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=./:,@%";
  if (!word.empty() && word.find_first_not_of(safe) == std::string::npos) return word;
  std::string text = "'";
  for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string prefix() { return std::string(Program) + " " + Version + ": " + std::string(Program); }

// The words of a command in the quoting quoted() writes: unquoted
// characters, single-quoted runs and backslash-escaped characters. None
// when a quote is left open.
std::optional<std::vector<std::string>> shellWords(std::string_view text) {
  std::vector<std::string> words;
  std::optional<std::string> word;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (word) words.push_back(std::move(*word));
      word.reset();
    } else if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      word = word.value_or("") + std::string(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\' && i + 1 < text.size()) {
      word = word.value_or("") + text[++i];
    } else {
      word = word.value_or("") + c;
    }
  }
  if (word) words.push_back(std::move(*word));
  return words;
}

// The comment mark a recipe's line starts with: "// ", "-- " or "; ", or
// "" for none.
std::string_view markOf(std::string_view line) {
  for (const std::string_view mark : {"// ", "-- ", "; "}) {
    if (line.starts_with(mark)) return mark;
  }
  return {};
}

}  // namespace

std::string recipeText(const std::vector<std::string>& options) {
  std::string text = prefix();
  for (const std::string& option : options) text += " " + quoted(option);
  return text;
}

std::optional<std::vector<std::string>> recipeOptions(const std::string& fileText) {
  const std::string_view mark = markOf(fileText);
  if (mark.empty()) return std::nullopt;
  // The recipe's lines, joined by the line breaks they stand for, until its
  // quotes are closed.
  std::string recipe;
  for (std::size_t start = 0; start < fileText.size();) {
    if (fileText.compare(start, mark.size(), mark) != 0) return std::nullopt;
    const std::size_t end = std::min(fileText.find('\n', start), fileText.size());
    if (start > 0) recipe += '\n';
    recipe += fileText.substr(start + mark.size(), end - start - mark.size());
    if (!recipe.starts_with(prefix())) return std::nullopt;
    std::optional<std::vector<std::string>> words =
        shellWords(std::string_view(recipe).substr(prefix().size()));
    if (words) return words;
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> recipeOptions(std::istream& file) {
  std::string head, line;
  std::string_view mark;  // the first line's
  while (std::getline(file, line)) {
    if (head.empty()) mark = markOf(line);
    if (mark.empty() || !line.starts_with(mark)) break;
    head += line + '\n';
    if (std::optional<std::vector<std::string>> options = recipeOptions(head)) return options;
  }
  return std::nullopt;
}

}  // namespace rovenda::cli
