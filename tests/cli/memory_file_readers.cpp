/*
 * Turns MIF and COE memory-file text into a MemoryImage of width-bit words. MIF text is first cut
 * into tokens by mifTokens, then MifParser walks them with peek, next and expect: the header sets
 * the radixes, width and depth, each entry fills words and marks them in set_, and read finally
 * demands that every address was set. COE text is scanned statement by statement without tokens.
 * Both send every value through number and then pattern, and every fault throws std::runtime_error
 * through fault.
 */
#include "cli/memory_file_readers.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace rovenda::cli::test {
namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

[[noreturn]] void fault(const std::string& what) { throw std::runtime_error(what); }

// A whole number in base `base` with an optional "-" when `maySign`.
std::int64_t number(const std::string& text, int base, bool maySign) {
  // A '-' counts as a sign only when maySign; otherwise it stays in the digits, is neither digit
  // nor letter, and fails below, so "-1" in UNS is refused.
  const bool negative = maySign && !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty()) fault("no digits in \"" + text + "\"");
  std::int64_t value = 0;
  for (char c : digits) {
    // Letters are read case-blind from 10, so 'f' is 15; any other character becomes `base` and
    // always fails the check, e.g. "1G" in HEX gives 16 >= 16.
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isalpha(static_cast<unsigned char>(c))
                          ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                          : base;
    if (digit >= base) fault("\"" + text + "\" is no number in base " + std::to_string(base));
    value = value * base + digit;
    // Capping at 2^40 after each digit keeps the next multiply, at most by 16, far inside int64.
    if (value > (std::int64_t{1} << 40)) fault("\"" + text + "\" is too large");
  }
  return negative ? -value : value;
}

// The bit pattern of `value` in `width` bits; a fault when it does not fit,
// as a signed number if `isSigned`, else as an unsigned one.
std::int64_t pattern(std::int64_t value, int width, bool isSigned) {
  // Signed widths span -2^(w-1)..2^(w-1)-1, unsigned 0..2^w-1; the mask then gives the two's
  // complement pattern, e.g. -90 in 8 bits becomes 166.
  const std::int64_t low = isSigned ? -(std::int64_t{1} << (width - 1)) : 0;
  const std::int64_t high =
      isSigned ? (std::int64_t{1} << (width - 1)) - 1 : (std::int64_t{1} << width) - 1;
  if (value < low || value > high) fault(std::to_string(value) + " does not fit the width");
  return value & ((std::int64_t{1} << width) - 1);
}

// The tokens of a MIF text without its comments: words of letters, digits,
// "_" and "-", and the marks "=", ";", ":", "[", "]" and "..".
std::vector<std::string> mifTokens(const std::string& text) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    // A "--" comment runs to the line's end; with no newline left, find yields npos and the loop
    // ends.
    if (text.compare(i, 2, "--") == 0) {
      i = text.find('\n', i);
    } else if (c == '%') {
      const std::size_t end = text.find('%', i + 1);
      if (end == std::string::npos) fault("a % comment is not closed");
      i = end + 1;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (text.compare(i, 2, "..") == 0) {
      tokens.push_back("..");
      i += 2;
    } else if (std::string_view("=;:[]").find(c) != std::string_view::npos) {
      tokens.push_back(std::string(1, c));
      ++i;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
      std::size_t end = i;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                   text[end] == '_' || text[end] == '-')) {
        ++end;
      }
      tokens.push_back(text.substr(i, end - i));
      i = end;
    } else {
      fault(std::string("unexpected character '") + c + "'");
    }
  }
  return tokens;
}

class MifParser {
 public:
  explicit MifParser(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

  MemoryImage read() {
    readHeader();
    expect("CONTENT");
    expect("BEGIN");
    while (upper(peek()) != "END") readEntry();
    expect("END");
    expect(";");
    if (position_ != tokens_.size()) fault("text after END;");
    if (std::count(set_.begin(), set_.end(), false) != 0) fault("an address is not set");
    return image_;
  }

 private:
  // DEPTH, WIDTH, ADDRESS_RADIX and DATA_RADIX, in any order, up to CONTENT.
  void readHeader() {
    std::int64_t depth = 0;
    while (upper(peek()) != "CONTENT") {
      const std::string key = upper(next());
      expect("=");
      const std::string value = upper(next());
      expect(";");
      if (key == "DEPTH")
        depth = number(value, 10, false);
      else if (key == "WIDTH")
        image_.width = static_cast<int>(number(value, 10, false));
      else if (key == "ADDRESS_RADIX")
        addressRadix_ = value;
      else if (key == "DATA_RADIX")
        dataRadix_ = value;
      else
        fault("unknown keyword " + key);
    }
    // A missing DEPTH or WIDTH stays 0 and is refused here, as is a width over 32.
    if (depth <= 0 || image_.width <= 0 || image_.width > 32) fault("no DEPTH or WIDTH");
    image_.words.assign(static_cast<std::size_t>(depth), 0);
    set_.assign(static_cast<std::size_t>(depth), false);
  }

  // "address : word ...;" or "[first..last] : word ...;".
  void readEntry() {
    std::int64_t first = 0, last = 0;
    // A range repeats its words over the range, so "[4..9] : 1111 1010" gives 15, 10, 15, 10, 15,
    // 10.
    const bool range = peek() == "[";
    if (range) {
      next();
      first = address(next());
      expect("..");
      last = address(next());
      expect("]");
    } else {
      first = address(next());
    }
    expect(":");
    std::vector<std::int64_t> words;
    while (peek() != ";") words.push_back(word(next()));
    expect(";");
    if (words.empty()) fault("an entry without words");
    // Without a range the words fill consecutive addresses: "1 : 0010 0011 0100" sets addresses 1
    // to 3.
    if (!range) last = first + static_cast<std::int64_t>(words.size()) - 1;
    for (std::int64_t a = first; a <= last; ++a) {
      set(a, words[static_cast<std::size_t>(a - first) % words.size()]);
    }
  }

  void set(std::int64_t address, std::int64_t word) {
    if (address < 0 || address >= static_cast<std::int64_t>(set_.size()))
      fault("address beyond DEPTH");
    // Overlapping entries fault instead of overwriting.
    if (set_[static_cast<std::size_t>(address)]) fault("an address is set twice");
    set_[static_cast<std::size_t>(address)] = true;
    image_.words[static_cast<std::size_t>(address)] = word;
  }

  std::int64_t address(const std::string& text) const {
    // Both radixes must have come in the header before any entry is read.
    if (dataRadix_.empty() || addressRadix_.empty()) fault("no radix");
    // Addresses take a sign only with a DEC address radix.
    return number(text, baseOf(addressRadix_), addressRadix_ == "DEC");
  }

  std::int64_t word(const std::string& text) const {
    // Only DEC data is signed, so the same text "-1" is refused under UNS but becomes all ones
    // under DEC.
    const bool isSigned = dataRadix_ == "DEC";
    return pattern(number(text, baseOf(dataRadix_), isSigned), image_.width, isSigned);
  }

  static int baseOf(const std::string& radix) {
    if (radix == "BIN") return 2;
    if (radix == "OCT") return 8;
    if (radix == "HEX") return 16;
    if (radix == "DEC" || radix == "UNS") return 10;
    // fault never returns, so no value is needed after it.
    fault("unknown radix " + radix);
  }

  const std::string& peek() const {
    if (position_ >= tokens_.size()) fault("the text ends early");
    return tokens_[position_];
  }
  const std::string& next() {
    // The reference stays valid because tokens_ never changes after construction.
    const std::string& token = peek();
    ++position_;
    return token;
  }
  void expect(const std::string& token) {
    if (upper(next()) != token)
      fault("expected " + token + " before token " + std::to_string(position_));
  }

  std::vector<std::string> tokens_;
  std::size_t position_ = 0;
  std::string addressRadix_, dataRadix_;
  MemoryImage image_;
  std::vector<bool> set_;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

MemoryImage readMif(const std::string& text) { return MifParser(mifTokens(text)).read(); }

MemoryImage readCoe(const std::string& text, int width) {
  MemoryImage image;
  image.width = width;
  int base = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", i);
    if (start == std::string::npos) break;
    // A line starting with ';' is skipped whole; npos from find ends the loop.
    if (text[start] == ';') {  // a comment line
      i = text.find('\n', start);
      continue;
    }
    const std::size_t equals = text.find('=', start);
    const std::size_t end = text.find(';', start);
    // The '=' must come before the statement's ';', else the keyword would swallow the terminator.
    if (equals == std::string::npos || end == std::string::npos || equals > end) {
      fault("a statement without \"=\" or \";\"");
    }
    const std::string keyword = upper(trimmed(text.substr(start, equals - start)));
    const std::string value = text.substr(equals + 1, end - equals - 1);
    // i becomes npos when no newline follows, which ends the loop.
    i = text.find('\n', end);  // the rest of the line is a comment
    if (keyword == "MEMORY_INITIALIZATION_RADIX") {
      base = static_cast<int>(number(trimmed(value), 10, false));
      if (base != 2 && base != 8 && base != 10 && base != 16) fault("radix " + trimmed(value));
    } else if (keyword == "MEMORY_INITIALIZATION_VECTOR") {
      if (base == 0) fault("the vector comes before the radix");
      std::string item;
      // The appended blank flushes the last item, and runs of commas and blanks yield no empty
      // items: "0011,0100 " gives two words.
      for (char c : value + " ") {
        if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
          if (!item.empty())
            image.words.push_back(pattern(number(item, base, false), width, false));
          item.clear();
        } else {
          item += c;
        }
      }
      if (image.words.empty()) fault("an empty vector");
      return image;  // the vector is the last keyword; any after it are ignored
    }
  }
  // Reached when the text ends without a vector, even if a radix was given.
  fault("no memory_initialization_vector");
}

}  // namespace rovenda::cli::test
