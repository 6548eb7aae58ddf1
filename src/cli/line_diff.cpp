#include "cli/line_diff.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/printable_text.h"

namespace rovenda::cli {
namespace {

constexpr std::size_t Context = 3;
// The most differences the shortest edit is looked for with; beyond them the
// lines between the first and the last difference are shown removed and
// added as a whole.
constexpr int MostEdits = 1000;

using Lines = std::vector<std::string_view>;

Lines linesOf(std::string_view text) {
  Lines lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// What becomes of a line on the way from the old text to the new one.
enum class Edit : char { Same = ' ', Removed = '-', Added = '+' };

// The shortest edit from `a` to `b` (Myers' greedy search), each one's
// furthest reaches kept to walk back along; none when it takes more than
// MostEdits differences.
std::optional<std::vector<Edit>> shortestEdit(const Lines& a, const Lines& b) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  std::vector<std::vector<int>> reaches;  // for d differences, x on diagonal k at [k + d]
  std::vector<int> previous;
  for (int d = 0; d <= std::min(n + m, MostEdits); ++d) {
    std::vector<int> reach(2 * d + 1);
    const auto at = [&](int k) { return previous[k + d - 1]; };
    for (int k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
      int x = d == 0 ? 0 : (down ? at(k + 1) : at(k - 1) + 1);
      while (x < n && x - k < m && a[x] == b[x - k]) ++x;
      reach[k + d] = x;
      if (x < n || x - k < m) continue;
      reaches.push_back(std::move(reach));
      std::vector<Edit> edits;
      int y = m;
      for (int e = d; e >= 0; --e) {
        const int ek = x - y;
        const std::vector<int>& before = e == 0 ? reaches[0] : reaches[e - 1];
        const auto reachOf = [&](int kk) { return before[kk + e - 1]; };
        const bool fromAbove =
            e > 0 && (ek == -e || (ek != e && reachOf(ek - 1) < reachOf(ek + 1)));
        const int startX = e == 0 ? 0 : (fromAbove ? reachOf(ek + 1) : reachOf(ek - 1) + 1);
        for (; x > startX && y > startX - ek; --x, --y) edits.push_back(Edit::Same);
        if (e == 0) break;
        edits.push_back(fromAbove ? Edit::Added : Edit::Removed);
        fromAbove ? --y : --x;
      }
      std::reverse(edits.begin(), edits.end());
      return edits;
    }
    reaches.push_back(reach);
    previous = std::move(reach);
  }
  return std::nullopt;
}

// Every line removed, then every line added.
std::vector<Edit> replaceAll(const Lines& a, const Lines& b) {
  std::vector<Edit> edits(a.size(), Edit::Removed);
  edits.insert(edits.end(), b.size(), Edit::Added);
  return edits;
}

// A hunk's range as "@@" shows it: its first line, from 1, and its length;
// an empty range names the line before it.
std::string rangeText(std::size_t first, std::size_t length) {
  return std::to_string(length == 0 ? first : first + 1) + "," + std::to_string(length);
}

// The hunks of an edit, each with up to Context lines of context either
// side, the ones that close together merged; a line each.
std::vector<std::string> hunks(const Lines& a, const Lines& b, const std::vector<Edit>& edits) {
  std::vector<std::string> shown;
  std::size_t i = 0;
  std::vector<std::size_t> lineA(edits.size() + 1), lineB(edits.size() + 1);
  for (std::size_t e = 0; e < edits.size(); ++e) {
    lineA[e + 1] = lineA[e] + (edits[e] != Edit::Added);
    lineB[e + 1] = lineB[e] + (edits[e] != Edit::Removed);
  }
  while (i < edits.size()) {
    while (i < edits.size() && edits[i] == Edit::Same) ++i;
    if (i == edits.size()) break;
    const std::size_t start = i - std::min(i, Context);
    std::size_t end = i, same = 0;
    for (; end < edits.size() && same <= 2 * Context; ++end) {
      same = edits[end] == Edit::Same ? same + 1 : 0;
    }
    end -= same - std::min(same, Context);
    shown.push_back("@@ -" + rangeText(lineA[start], lineA[end] - lineA[start]) + " +" +
                    rangeText(lineB[start], lineB[end] - lineB[start]) + " @@");
    for (std::size_t e = start; e < end; ++e) {
      const std::string_view line = edits[e] == Edit::Added ? b[lineB[e]] : a[lineA[e]];
      shown.push_back(static_cast<char>(edits[e]) + visible(line));
    }
    i = end;
  }
  return shown;
}

}  // namespace

std::string unifiedDiff(std::string_view old, std::string_view made, const std::string& path,
                        std::size_t most) {
  const Lines a = linesOf(old), b = linesOf(made);
  const std::vector<std::string> shown = hunks(a, b, shortestEdit(a, b).value_or(replaceAll(a, b)));
  std::string text = "--- " + path + "\n+++ " + path + " (made)\n";
  for (std::size_t i = 0; i < std::min(most, shown.size()); ++i) text += shown[i] + "\n";
  if (shown.size() > most) text += "... " + std::to_string(shown.size() - most) + " more lines\n";
  return text;
}

}  // namespace rovenda::cli
