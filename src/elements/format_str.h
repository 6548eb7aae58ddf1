#pragma once

#include <string>
#include <vector>

#include "elements/element.h"
#include "elements/scratch.h"
#include "elements/text_reader.h"

namespace rovenda {

// Fills a mask with argument texts. Argument k (1 to argCount) is read from
// `argument(k)` when it is linked, else it is the incoming value's text. In
// passes k = 1, 2, ... every "%k" of the text built so far that is not
// directly followed by a decimal digit is replaced by argument k; so a "%m"
// inside the text put in for "%k" is replaced too when m > k.
//
// Every argument is read for every value. A pass is a function of the text
// before it and its argument, so while arguments 1 to k are the texts they
// were at the last value, pass k's text is the one it made then and is kept
// rather than made again (a run changes only the counter's argument).
class FormatStr : public Element {
 public:
  FormatStr(int argCount, std::string mask);

  DataLink& argument(int k) { return arguments_.at(static_cast<std::size_t>(k - 1)); }

  void input(int point, const Value& value) override;

  EventLink onResult;

 private:
  // Pass k's argument and the text it made, once it has run to its end. Each
  // pass reads its argument into a buffer of its own, which therefore holds
  // the same text from value to value as long as the argument does.
  struct Pass {
    TextReader reader;
    std::string argument;
    Value made;
    bool done = false;
  };

  void format(const Value& value);

  std::vector<DataLink> arguments_;
  std::vector<std::string> placeholders_;  // "%1" to "%n"
  Value mask_;
  Scratch<std::vector<Pass>> scratch_;
};

}  // namespace rovenda
