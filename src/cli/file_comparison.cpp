#include "cli/file_comparison.h"

namespace rovenda::cli {
namespace {

std::string_view withoutLineBreak(std::string_view line) {
  return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

// A line as the message quotes it: "<end>" when a side has no more.
std::string quoted(std::string_view line) {
  return line.empty() ? "\"<end>\"" : "\"" + std::string(withoutLineBreak(line)) + "\"";
}

}  // namespace

void ComparingOutput::write(std::string_view bytes) {
  if (!difference_.empty()) return;
  pending_.append(bytes);
  std::size_t start = 0;
  for (std::size_t end;
       difference_.empty() && (end = pending_.find('\n', start)) != std::string::npos;
       start = end + 1) {
    compareLine(std::string_view(pending_).substr(start, end + 1 - start));
  }
  pending_.erase(0, start);
}

std::string ComparingOutput::finish() {
  // The made bytes' last line, or their end ("") against what the file has left.
  if (difference_.empty()) compareLine(pending_);
  pending_.clear();
  return "";
}

void ComparingOutput::compareLine(std::string_view made) {
  const std::string found = nextFileLine();
  ++line_;
  if (made == found) return;
  if (!made.empty() && !found.empty() && withoutLineBreak(made) == withoutLineBreak(found)) {
    difference_ = "the ends differ";
    return;
  }
  difference_ = "line " + std::to_string(line_) + " differs: the recipe makes " + quoted(made) +
                ", the file has " + quoted(found);
}

std::string ComparingOutput::nextFileLine() {
  std::string line;
  if (std::getline(file_, line)) {
    if (!file_.eof()) line += '\n';
  }
  return line;
}

}  // namespace rovenda::cli
