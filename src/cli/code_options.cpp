#include "cli/code_options.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace rovenda::cli {
namespace {

// One of the names an option takes, as what it stands for.
template <typename Choice>
using Names = std::initializer_list<std::pair<std::string_view, Choice>>;

template <typename Choice>
std::optional<Choice> named(const std::string& text, Names<Choice> names) {
  for (const auto& [name, choice] : names) {
    if (name == text) return choice;
  }
  return std::nullopt;
}

template <typename Choice>
bool fillChoice(std::optional<std::string> OptionValues::*option, const OptionValues& values,
                Names<Choice> names, const char* list, Choice& choice, std::ostream& err) {
  const std::optional<std::string>& text = values.*option;
  if (!text) return true;
  const std::optional<Choice> value = named(*text, names);
  if (!value) {
    err << nameOf(option) << ": no rule \"" << *text << "\"; there are " << list << "\n";
    return false;
  }
  choice = *value;
  return true;
}

}  // namespace

// A plain decimal number from `lowest` to `highest`, leading zeros allowed,
// or none.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
  if (digits.size() > 9) return std::nullopt;
  const int number = std::stoi(digits);
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

bool fillNumber(std::optional<std::string> OptionValues::*option, const OptionValues& values,
                int lowest, int highest, int& number, std::ostream& err) {
  const std::optional<std::string>& text = values.*option;
  if (!text) return true;
  const std::optional<int> value = wholeNumber(*text, lowest, highest);
  if (!value) {
    err << nameOf(option) << ": \"" << *text << "\" is no whole number from " << lowest << " to "
        << highest << "\n";
    return false;
  }
  number = *value;
  return true;
}

bool fillCodeRules(const OptionValues& values, table::Fields& fields, std::ostream& err) {
  using table::Overflow;
  using table::Rounding;
  int bits = values.word ? 16 : 8;
  if (!fillNumber(&OptionValues::bits, values, 1, 32, bits, err)) return false;
  if (values.word && bits != 16) {
    err << withNames("{word} is {bits} 16; it cannot go with {bits} ") << bits << "\n";
    return false;
  }
  fields.bits = bits;
  return fillChoice(&OptionValues::round, values,
                    Names<Rounding>{{"even", Rounding::Even},
                                    {"away", Rounding::Away},
                                    {"floor", Rounding::Floor},
                                    {"ceil", Rounding::Ceil},
                                    {"zero", Rounding::Zero}},
                    "even, away, floor, ceil and zero", fields.rounding, err) &&
         fillChoice(&OptionValues::overflow, values,
                    Names<Overflow>{{"saturate", Overflow::Saturate}, {"wrap", Overflow::Wrap}},
                    "saturate and wrap", fields.overflow, err) &&
         fillNumber(&OptionValues::frac, values, 0, 62, fields.frac, err);
}

}  // namespace rovenda::cli
