#include "engine/text_place.h"

namespace rovenda {

std::string lineColumnOf(std::string_view text, int offset) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < static_cast<std::size_t>(offset) && i < text.size(); ++i) {
    if (text[i] != '\r') {
      ++column;
      continue;
    }
    ++line;
    column = 1;
    if (i + 1 < static_cast<std::size_t>(offset) && text[i + 1] == '\n') ++i;
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace rovenda
