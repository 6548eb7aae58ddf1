#include "cli/line_diff.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "table/printable_text.h"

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

// Myers' greedy search for the shortest edit: for each number d of lines
// removed and added, the furthest x (lines of `a` done) that it reaches on
// each diagonal k = x - y, at [k + d].
using Reaches = std::vector<std::vector<int>>;

// Whether the step onto diagonal k with d differences comes down from
// k + 1 (a line added) rather than across from k - 1 (a line removed), from
// `before`, the reaches with d - 1.
bool comesDown(const std::vector<int>& before, int d, int k) {
  return k == -d || (k != d && before[k + d - 2] < before[k + d]);
}

// The x where that step lands, before the run of equal lines after it.
int stepEnd(const std::vector<int>& before, int d, int k) {
  if (d == 0) return 0;
  return comesDown(before, d, k) ? before[k + d] : before[k + d - 2] + 1;
}

// The reaches up to the first d that reaches the end of both texts; none
// when that takes more than MostEdits differences.
std::optional<Reaches> searchReaches(const Lines& a, const Lines& b) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  Reaches reaches;
  for (int d = 0; d <= std::min(n + m, MostEdits); ++d) {
    std::vector<int> reach(2 * d + 1);
    const std::vector<int>& before = d == 0 ? reach : reaches.back();
    bool done = false;
    for (int k = -d; k <= d && !done; k += 2) {
      int x = stepEnd(before, d, k);
      while (x < n && x - k < m && a[x] == b[x - k]) ++x;
      reach[k + d] = x;
      done = x >= n && x - k >= m;
    }
    reaches.push_back(std::move(reach));
    if (done) return reaches;
  }
  return std::nullopt;
}

// The edit that the reaches found, walked back from the end of both texts.
std::vector<Edit> walkBack(const Reaches& reaches, int n, int m) {
  std::vector<Edit> edits;
  int x = n, y = m;
  for (int d = static_cast<int>(reaches.size()) - 1; d >= 0; --d) {
    const int k = x - y;
    const std::vector<int>& before = reaches[std::max(d - 1, 0)];
    for (const int start = stepEnd(before, d, k); x > start; --x, --y) {
      edits.push_back(Edit::Same);
    }
    if (d == 0) break;
    const bool down = comesDown(before, d, k);
    edits.push_back(down ? Edit::Added : Edit::Removed);
    down ? --y : --x;
  }
  std::reverse(edits.begin(), edits.end());
  return edits;
}

// The shortest edit from `a` to `b`; none when it is too long to look for.
std::optional<std::vector<Edit>> shortestEdit(const Lines& a, const Lines& b) {
  const std::optional<Reaches> reaches = searchReaches(a, b);
  if (!reaches) return std::nullopt;
  return walkBack(*reaches, static_cast<int>(a.size()), static_cast<int>(b.size()));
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
