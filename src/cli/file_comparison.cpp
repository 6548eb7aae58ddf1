#include "cli/file_comparison.h"

#include "table/printable_text.h"

namespace rovenda::cli {
namespace {

std::string_view withoutLineBreak(std::string_view line) {
  return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

// A line as the message quotes it: "<end>" when a side has no more.
std::string quoted(std::string_view line) {
  return line.empty() ? "\"<end>\"" : "\"" + visible(withoutLineBreak(line)) + "\"";
}

// Whether `found` is the line `made` with a CR before its line break.
bool endsInCrLfInstead(std::string_view made, std::string_view found) {
  return made.ends_with('\n') && found.ends_with("\r\n") &&
         withoutLineBreak(made) == found.substr(0, found.size() - 2);
}

}  // namespace

void ComparingOutput::write(std::string_view bytes) {
  if (differs()) return;
  pending_.append(bytes);
  std::size_t start = 0;
  for (std::size_t end; !differs() && (end = pending_.find('\n', start)) != std::string::npos;
       start = end + 1) {
    compareLine(std::string_view(pending_).substr(start, end + 1 - start));
  }
  pending_.erase(0, start);
}

std::string ComparingOutput::finish() {
  // The made bytes' last line, or their end ("") against what the file has left.
  if (!differs()) compareLine(pending_);
  pending_.clear();
  return "";
}

const std::string& ComparingOutput::upcomingLine() {
  if (!upcoming_) upcoming_ = nextFileLine();
  return *upcoming_;
}

void ComparingOutput::compareLine(std::string_view made) {
  const std::string found = upcoming_ ? std::move(*upcoming_) : nextFileLine();
  upcoming_.reset();
  ++line_;
  if (made == found) return;
  if (!made.empty() && !found.empty() && withoutLineBreak(made) == withoutLineBreak(found)) {
    difference_ = "the ends differ";
  } else if (line_ == 1 && endsInCrLfInstead(made, found)) {
    difference_ = "the file has CR LF line ends";
  } else {
    difference_ = "line " + std::to_string(line_) + " differs: the recipe makes " + quoted(made) +
                  ", the file has " + quoted(found);
  }
}

std::string ComparingOutput::nextFileLine() {
  std::string line;
  if (std::getline(file_, line)) {
    if (!file_.eof()) line += '\n';
  }
  return line;
}

}  // namespace rovenda::cli
