#include "table/recipe.h"

#include <optional>
#include <streambuf>
#include <string_view>

#include "table/printable_text.h"
#include "table/version.h"

namespace rovenda::cli {
namespace {

constexpr std::string_view Program = "rovenda-table";
constexpr int End = -1;  // of the stream, or of what may be read of it

bool allPrintable(std::string_view word) {
  for (std::size_t i = 0, n; i < word.size(); i += n) {
    if ((n = printableLength(word, i)) == 0) return false;
  }
  return true;
}

// A word in dollar-single-quotes: printable characters as they are, the
// rest escaped.
std::string dollarQuoted(std::string_view word) {
  std::string text = "$'";
  for (std::size_t i = 0, n; i < word.size(); i += n) {
    const char c = word[i];
    if ((n = printableLength(word, i)) > 0) {
      if (c == '\\' || c == '\'') text += '\\';
      text += word.substr(i, n);
    } else if (const char letter = controlLetter(c)) {
      text += {'\\', letter};
      n = 1;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      text +=
          {'\\', char('0' + (byte >> 6)), char('0' + ((byte >> 3) & 7)), char('0' + (byte & 7))};
      n = 1;
    }
  }
  return text + "'";
}

// A word as a POSIX shell reads it back: as it is when every character is
// safe, in single quotes when every one is printable (a quote inside
// written as '\''), else in dollar-single-quotes.
std::string quoted(const std::string& word) {
  constexpr std::string_view safe =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=./:,@%";
  if (!word.empty() && word.find_first_not_of(safe) == std::string::npos) return word;
  if (!allPrintable(word)) return dollarQuoted(word);
  std::string text = "'";
  for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// Reads a recipe from a stream a byte at a time, never more than
// MaxRecipeBytes of it.
class RecipeReader {
 public:
  explicit RecipeReader(std::streambuf& in) : in_(in) {}

  Recipe read() {
    Recipe recipe;
    std::optional<std::vector<std::string>> options;
    if (readMark() && expect(std::string(Program) + " ") && readVersion(recipe.version) &&
        expect(": " + std::string(Program)) && atWordEnd()) {
      if (recipe.version != Version) {
        recipe.kind = Recipe::Kind::OtherVersion;
        return recipe;
      }
      options = words();
    }
    if (tooLong_) recipe.kind = Recipe::Kind::TooLong;
    if (tooLong_ || !options) return recipe;
    recipe.kind = Recipe::Kind::Read;
    recipe.options = std::move(*options);
    return recipe;
  }

 private:
  // The next byte, or End at the stream's end and past the limit.
  int get() {
    if (++taken_ > MaxRecipeBytes) {
      tooLong_ = true;
      return End;
    }
    const int c = in_.sbumpc();
    return c == std::char_traits<char>::eof() ? End : c;
  }
  int peek() {
    const int c = in_.sgetc();
    return c == std::char_traits<char>::eof() ? End : c;
  }

  // Whether the stream goes on with `text`, which is then read.
  bool expect(std::string_view text) {
    for (const char c : text) {
      if (get() != static_cast<unsigned char>(c)) return false;
    }
    return true;
  }

  bool readMark() {
    for (const std::string_view mark : {"// ", "-- ", "; "}) {
      if (peek() == mark[0]) {
        mark_ = mark;
        return expect(mark);
      }
    }
    return false;
  }

  // The version up to the ":" after it: no blank, no line break.
  bool readVersion(std::string& version) {
    for (int c; (c = peek()) != End && c != ':' && c != ' ' && c != '\n';) version += char(get());
    return !version.empty();
  }

  bool atWordEnd() {
    const int c = peek();
    return c == ' ' || c == '\n' || c == '\r' || c == End;
  }

  // The command's words up to the end of its line outside quotes: unquoted
  // characters, backslash-escaped ones and quoted runs. None when a quote
  // is left open or a line ends in a backslash.
  std::optional<std::vector<std::string>> words() {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (int c; (c = get()) != End && c != '\n';) {
      if (c == '\r' && peek() == '\n') continue;
      if (c == ' ') {
        if (inWord) words.push_back(std::move(word));
        word.clear();
        inWord = false;
        continue;
      }
      inWord = true;
      if (c == '\'' || (c == '$' && peek() == '\'')) {
        if (c == '$') get();
        if (!quotedRun(word, c == '$')) return std::nullopt;
      } else if (c == '\\') {
        if ((c = get()) == End || c == '\n') return std::nullopt;
        word += char(c);
      } else {
        word += char(c);
      }
    }
    if (tooLong_) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
  }

  // The rest of a quoted run, up to its closing quote, onto `word`; with
  // `escapes`, a dollar-single-quoted one. A line break inside goes on on
  // the next line after its comment mark.
  bool quotedRun(std::string& word, bool escapes) {
    for (int c; (c = get()) != End;) {
      if (c == '\'') return true;
      if (c == '\n' && !expect(mark_)) return false;
      if (escapes && c == '\\') {
        if (!escape(word)) return false;
      } else {
        word += char(c);
      }
    }
    return false;
  }

  // The character a backslash escape in dollar-single-quotes stands for,
  // its backslash read: a letter's control character, a quote, a
  // backslash, one to three octal digits or one or two hexadecimal ones.
  // Any other stays as written, backslash and all.
  bool escape(std::string& word) {
    constexpr std::string_view letters = "abeEfnrtv";
    constexpr std::string_view controls = "\a\b\x1B\x1B\f\n\r\t\v";
    const int c = get();
    if (c == End || c == '\n') return false;
    if (const std::size_t i = letters.find(char(c)); i != std::string_view::npos) {
      word += controls[i];
    } else if (c == '\\' || c == '\'' || c == '"' || c == '?') {
      word += char(c);
    } else if (c >= '0' && c <= '7') {
      word += char(digits(c - '0', 8, 2));
    } else if (c == 'x' && digitValue(peek(), 16) >= 0) {
      word += char(digits(0, 16, 2));
    } else {
      word += {'\\', char(c)};
    }
    return true;
  }

  // `value` with up to `most` more digits of `base` that follow.
  int digits(int value, int base, int most) {
    for (int i = 0; i < most && digitValue(peek(), base) >= 0; ++i) {
      value = value * base + digitValue(get(), base);
    }
    return value;
  }

  static int digitValue(int c, int base) {
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    return value < base ? value : -1;
  }

  std::streambuf& in_;
  std::size_t taken_ = 0;
  bool tooLong_ = false;
  std::string_view mark_;
};

}  // namespace

std::string recipeText(const std::vector<std::string>& options) {
  return std::string(Program) + " " + Version + ": " + commandText(options);
}

std::string commandText(const std::vector<std::string>& options) {
  std::string text(Program);
  for (const std::string& option : options) text += " " + quoted(option);
  return text;
}

Recipe readRecipe(std::istream& file) {
  if (file.rdbuf() == nullptr) return {};
  return RecipeReader(*file.rdbuf()).read();
}

}  // namespace rovenda::cli
