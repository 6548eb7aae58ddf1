#include "cli/line_diff.h"

#include <algorithm>
#include <vector>

#include "cli/printable_text.h"

namespace rovenda::cli {
namespace {

constexpr std::size_t Context = 3;

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// A hunk's range as "@@" shows it: its first line, from 1, and its length;
// an empty range names the line before it.
std::string rangeText(std::size_t first, std::size_t length) {
  return std::to_string(length == 0 ? first : first + 1) + "," + std::to_string(length);
}

}  // namespace

std::string unifiedDiff(std::string_view old, std::string_view made, const std::string& path,
                        std::size_t most) {
  const std::vector<std::string_view> a = linesOf(old), b = linesOf(made);
  std::size_t same = 0;
  while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
  std::size_t sameEnd = 0;
  while (sameEnd < a.size() - same && sameEnd < b.size() - same &&
         a[a.size() - 1 - sameEnd] == b[b.size() - 1 - sameEnd]) {
    ++sameEnd;
  }
  const std::size_t start = same - std::min(same, Context);
  const std::size_t after = std::min(sameEnd, Context);
  const std::size_t endA = a.size() - sameEnd + after, endB = b.size() - sameEnd + after;

  std::vector<std::string> body;
  for (std::size_t i = start; i < same; ++i) body.push_back(" " + visible(a[i]));
  for (std::size_t i = same; i < a.size() - sameEnd; ++i) body.push_back("-" + visible(a[i]));
  for (std::size_t i = same; i < b.size() - sameEnd; ++i) body.push_back("+" + visible(b[i]));
  for (std::size_t i = a.size() - sameEnd; i < endA; ++i) body.push_back(" " + visible(a[i]));

  std::string text = "--- " + path + "\n+++ " + path + " (made)\n@@ -" +
                     rangeText(start, endA - start) + " +" + rangeText(start, endB - start) +
                     " @@\n";
  for (std::size_t i = 0; i < std::min(most, body.size()); ++i) text += body[i] + "\n";
  if (body.size() > most) text += "... " + std::to_string(body.size() - most) + " more lines\n";
  return text;
}

}  // namespace rovenda::cli
