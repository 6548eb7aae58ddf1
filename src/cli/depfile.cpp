#include "cli/depfile.h"

namespace rovenda::cli {
namespace {

std::string escaped(const std::string& path) {
  std::string text;
  for (const char c : path) {
    if (c == ' ' || c == '#') text += '\\';
    if (c == '$') text += '$';
    text += c;
  }
  return text;
}

}  // namespace

std::string depfileText(const std::vector<std::string>& outputs, const std::string& input) {
  std::string text;
  for (const std::string& output : outputs) text += escaped(output) + ": " + escaped(input) + "\n";
  return text;
}

}  // namespace rovenda::cli
