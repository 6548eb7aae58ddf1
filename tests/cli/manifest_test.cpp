#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/depfile.h"
#include "cli/line_diff.h"
#include "cli/manifest_mode.h"
#include "cli/table_mode.h"
#include "support/temp_folder.h"
#include "table/output.h"
#include "table/recipe.h"

namespace rovenda::cli::test {
namespace {

namespace fs = std::filesystem;

// A table that is always right, first in every manifest of the error cases:
// a problem anywhere else must leave it unwritten.
const std::string GoodTable = "[[table]]\noutput = \"good.txt\"\ncount = 4\n";

const std::string TwoTables =
    "[[table]]\n"
    "output = \"sine.h\"\n"
    "format = \"c\"\n"
    "header = true\n"
    "name = \"sine\"\n"
    "formula = \"K*sin(X)\"\n"
    "k = 127\n"
    "signed = true\n"
    "count = 64\n"
    "\n"
    "[[table]]\n"
    "output = \"ramp.mem\"\n"
    "format = \"mem\"\n"
    "formula = \"X\"\n"
    "first-x = \"0\"\n"
    "last-x = \"32\"\n"
    "count = \"32\"\n";

class ManifestMode : public ::testing::Test {
 protected:
  // A path in the folder as the tool joins a manifest's folder and a table's
  // output: with '/', on Windows too.
  std::string path(const std::string& name) const { return folder.path().string() + "/" + name; }

  void writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string readFile(const std::string& name) const {
    return table::fileBytes(path(name)).value_or("(none)");
  }

  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runManifestMode(args, out, err);
  }
  int make(const std::string& manifest) { return run({"--manifest", path(manifest)}); }
  int check(const std::string& manifest) {
    out.str("");
    err.str("");
    return runManifestCheck({"--check", path(manifest)}, out, err);
  }

  // Sets a file's time well in the past, so that a rewrite shows.
  fs::file_time_type age(const std::string& name) const {
    const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(folder / name, old);
    return fs::last_write_time(folder / name);
  }

  rovenda::test::TempFolder folder{"rovenda-manifest-"};
  std::ostringstream out, err;
};

// Each problem is named at its place in the manifest, and no file at all is
// written: not even the tables without a problem.
TEST_F(ManifestMode, AProblemAnywhereIsNamedAtItsPlaceAndWritesNothing) {
  const struct {
    std::string about, manifest;
    int code;
    std::string said;
  } cases[] = {
      {"unknown key", GoodTable + "[[table]]\noutput = \"b.txt\"\ncont = 3\n", 2,
       "m.toml:6:1: unknown key \"cont\"\n"},
      {"a key of the command line only", GoodTable + "[[table]]\noutput = \"b.txt\"\nopen = true\n",
       2, "m.toml:6:1: unknown key \"open\"\n"},
      {"unknown key at the top", "speed = 1\n" + GoodTable, 2,
       "m.toml:1:1: unknown key \"speed\"; the manifest holds [[table]] only\n"},
      {"a float for a count", GoodTable + "[[table]]\noutput = \"b.txt\"\ncount = 1.5\n", 2,
       "m.toml:6:9: \"count\" takes a string or an integer, not a float\n"},
      {"a string for a switch, then an unknown key: in the file's order",
       GoodTable + "[[table]]\noutput = \"b.txt\"\nsigned = \"yes\"\nbits = 8\nabc = 1\n", 2,
       "m.toml:6:10: \"signed\" takes a boolean, not a string\nm.toml:8:1: unknown key \"abc\"\n"},
      {"two tables writing one file", GoodTable + "[[table]]\noutput = \"./good.txt\"\n", 2,
       "m.toml:5:10: \"./good.txt\" is written by the table at 2:10 too\n"},
      {"no output", GoodTable + "[[table]]\ncount = 3\n", 2,
       "m.toml:4:1: the table names no \"output\", its file\n"},
      {"an option's value refused",
       GoodTable + "[[table]]\noutput = \"b.h\"\nformat = \"c\"\nbits = 40\n", 2,
       "m.toml:4:1: --bits: "},
      {"a failing formula",
       GoodTable + "[[table]]\noutput = \"b.h\"\nformat = \"c\"\nformula = \"ln(X-2)\"\n", 1,
       "m.toml:7:11: ! ошибка вычислений !\nm.toml:7:11: at value 0 (X = 0), formula 1:1\n"},
      {"bad TOML", GoodTable + "[[table]\n", 2, "m.toml:4:"},
      {"a missing folder", GoodTable + "[[table]]\noutput = \"none/b.txt\"\n", 1,
       "m.toml:5:10: cannot write " + path("none/b.txt") + ": its folder " + path("none") +
           " does not exist\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    writeFile("m.toml", c.manifest);
    EXPECT_EQ(make("m.toml"), c.code);
    const std::string said = err.str();
    std::string expected = c.said;  // "m.toml" spelled as the path given
    for (std::size_t at = 0; (at = expected.find("m.toml:", at)) != std::string::npos;) {
      expected.replace(at, 6, path("m.toml"));
      at += path("m.toml").size();
    }
    EXPECT_EQ(said.substr(0, expected.size()), expected);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(folder / "good.txt"));
    EXPECT_FALSE(fs::exists(folder / "b.txt") || fs::exists(folder / "b.h"));
  }
  EXPECT_EQ(make("missing.toml"), 2);
  EXPECT_EQ(err.str(), path("missing.toml") + ": cannot read the manifest\n");
}

// Paths are the manifest folder's; each file is the table its command line
// makes, whose recipe names that command (its output as the manifest gives
// it, options in the usage's order), so it checks as any table file.
TEST_F(ManifestMode, EachTableIsTheFileOfItsOwnCommandLine) {
  fs::create_directories(folder / "sub");
  writeFile("sub/m.toml", TwoTables);
  ASSERT_EQ(make("sub/m.toml"), 0) << err.str();
  EXPECT_EQ(out.str(), "wrote " + path("sub/sine.h") + "\nwrote " + path("sub/ramp.mem") + "\n");
  EXPECT_EQ(err.str(), "");
  const std::string sine = readFile("sub/sine.h");
  EXPECT_EQ(sine.substr(0, sine.find('\n')),
            "// rovenda-table 1.0: rovenda-table --formula 'K*sin(X)' --count 64 --k 127 --signed"
            " --output sine.h --format c --name sine --header");
  EXPECT_EQ(sine.find(folder.path().string()), std::string::npos) << "no absolute path";
  std::ostringstream said;
  EXPECT_EQ(runCheckMode({"--check", path("sub/sine.h")}, said), 0) << said.str();
  EXPECT_EQ(runCheckMode({"--check", path("sub/ramp.mem")}, said), 0) << said.str();
}

// A file whose bytes stay the same is not touched; only a changed table's
// file is written again, and said.
TEST_F(ManifestMode, OnlyChangedFilesAreWritten) {
  writeFile("m.toml", TwoTables);
  ASSERT_EQ(make("m.toml"), 0) << err.str();
  const fs::file_time_type sineTime = age("sine.h"), rampTime = age("ramp.mem");
  ASSERT_EQ(make("m.toml"), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(fs::last_write_time(folder / "sine.h"), sineTime);
  EXPECT_EQ(fs::last_write_time(folder / "ramp.mem"), rampTime);

  std::string changed = TwoTables;
  changed.replace(changed.find("count = \"32\""), 12, "count = \"33\"");
  writeFile("m.toml", changed);
  ASSERT_EQ(make("m.toml"), 0);
  EXPECT_EQ(out.str(), "wrote " + path("ramp.mem") + "\n");
  EXPECT_EQ(fs::last_write_time(folder / "sine.h"), sineTime);
  EXPECT_NE(fs::last_write_time(folder / "ramp.mem"), rampTime);
}

// A file that cannot be written once the checks have passed (here a folder
// stands at its name) is named at its table's output, exit 1; the tables
// before it are in place, each whole.
TEST_F(ManifestMode, AFileThatCannotBeWrittenIsNamedAtItsTable) {
  fs::create_directory(folder / "ramp.mem");
  writeFile("m.toml", TwoTables);
  EXPECT_EQ(make("m.toml"), 1);
  EXPECT_EQ(out.str(), "wrote " + path("sine.h") + "\n");
  EXPECT_EQ(err.str().rfind(path("m.toml") + ":12:10: cannot write " + path("ramp.mem") + ": ", 0),
            0u)
      << err.str();
  EXPECT_TRUE(fs::is_directory(folder / "ramp.mem"));
}

// The check says which files are stale, with a diff of what changes and
// the command that makes them again, and writes nothing.
TEST_F(ManifestMode, CheckShowsEachStaleFile) {
  writeFile("m.toml", TwoTables);
  ASSERT_EQ(make("m.toml"), 0);
  EXPECT_EQ(check("m.toml"), 0);
  EXPECT_EQ(out.str() + err.str(), "");

  std::string changed = TwoTables;
  changed.replace(changed.find("k = 127"), 7, "k = 100");
  writeFile("m.toml", changed);
  fs::remove(folder / "ramp.mem");
  const std::string before = readFile("sine.h");
  EXPECT_EQ(check("m.toml"), 1);
  const std::string said = out.str();
  EXPECT_NE(said.find(path("m.toml") + ":2:10: " + path("sine.h") +
                      " is not what its table makes\n"
                      "--- " +
                      path("sine.h") + "\n+++ " + path("sine.h") + " (made)\n@@ -1,"),
            std::string::npos)
      << said;
  EXPECT_NE(
      said.find("\n-// rovenda-table 1.0: rovenda-table --formula 'K*sin(X)' --count 64 --k 127"),
      std::string::npos);
  EXPECT_NE(
      said.find("\n+// rovenda-table 1.0: rovenda-table --formula 'K*sin(X)' --count 64 --k 100"),
      std::string::npos);
  EXPECT_NE(said.find(path("m.toml") + ":12:10: " + path("ramp.mem") + " is missing\n"),
            std::string::npos);
  EXPECT_NE(said.find("make it again: " + commandText({"--manifest", path("m.toml")}) + "\n"),
            std::string::npos);
  EXPECT_EQ(readFile("sine.h"), before);
  EXPECT_FALSE(fs::exists(folder / "ramp.mem"));
}

// The depfile names the manifest as what each table depends on, and is
// written only when it changes.
TEST_F(ManifestMode, TheDepfileIsWrittenWhenItChanges) {
  writeFile("m.toml", TwoTables);
  ASSERT_EQ(run({"--manifest", path("m.toml"), "--depfile", path("t.d")}), 0) << err.str();
  EXPECT_EQ(readFile("t.d"), path("sine.h") + ": " + path("m.toml") + "\n" + path("ramp.mem") +
                                 ": " + path("m.toml") + "\n");
  const fs::file_time_type time = age("t.d");
  ASSERT_EQ(run({"--manifest", path("m.toml"), "--depfile", path("t.d")}), 0);
  EXPECT_EQ(fs::last_write_time(folder / "t.d"), time);
}

TEST_F(ManifestMode, TableOptionsGoInTheManifest) {
  writeFile("m.toml", TwoTables);
  EXPECT_EQ(run({"--manifest", path("m.toml"), "--count", "3"}), 2);
  EXPECT_FALSE(fs::exists(folder / "sine.h"));
}

TEST(Depfile, EscapesWhatMakeWouldReadOtherwise) {
  EXPECT_EQ(depfileText({"a b.h", "c$#.h"}, "my tables.toml"),
            "a\\ b.h: my\\ tables.toml\nc$$\\#.h: my\\ tables.toml\n");
}

// Hunks as diff -u makes them: the fewest lines removed and added, three
// lines of context, hunks that close together merged; cut after the first
// lines asked for.
TEST(LineDiff, HunksAsDiffMakesThem) {
  std::string one, other;
  for (int i = 1; i <= 20; ++i) {
    one += std::to_string(i) + "\n";
    other += (i == 2 ? "two" : i == 18 ? "eighteen" : std::to_string(i)) + "\n";
  }
  const struct {
    std::string old, made;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {one, other, 20,
       "@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"
       "@@ -15,6 +15,6 @@\n 15\n 16\n 17\n-18\n+eighteen\n 19\n 20\n"},
      {one, other, 4, "@@ -1,5 +1,5 @@\n 1\n-2\n+two\n... 11 more lines\n"},
      {"recipe 1\nh\nh2\nx\n1\n2\n3\n", "recipe 2\nh\nh2\nx\n1\n2b\n3\r\n", 20,
       "@@ -1,7 +1,7 @@\n-recipe 1\n+recipe 2\n h\n h2\n x\n 1\n-2\n-3\n+2b\n+3\\r\n"},
      {"a\n", "a\nb\n", 20, "@@ -1,1 +1,2 @@\n a\n+b\n"},
      {"a\nb\n", "", 20, "@@ -1,2 +0,0 @@\n-a\n-b\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unifiedDiff(c.old, c.made, "f", c.most), "--- f\n+++ f (made)\n" + c.shown);
  }
}

// The old lines with a whole diff's hunks applied, and how many lines the
// hunks remove and add.
struct Applied {
  std::vector<std::string> lines;
  int edits = 0;
};
Applied applyDiff(const std::vector<std::string>& old, const std::string& diff) {
  std::istringstream in(diff);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // the two names
  Applied applied;
  std::size_t next = 0;  // of the old lines
  while (std::getline(in, line)) {
    if (line.starts_with("@@ -")) {
      const std::size_t first = std::stoul(line.substr(4));
      const std::size_t length = std::stoul(line.substr(line.find(',') + 1));
      const std::size_t start = length == 0 ? first : first - 1;
      while (next < start) applied.lines.push_back(old[next++]);
    } else if (line[0] == ' ') {
      applied.lines.push_back(old[next++]);
    } else {
      ++applied.edits;
      if (line[0] == '-') ++next;
      if (line[0] == '+') applied.lines.push_back(line.substr(1));
    }
  }
  while (next < old.size()) applied.lines.push_back(old[next++]);
  return applied;
}

// The fewest lines removed and added that make `b` of `a`: those of neither
// that are not in their longest common subsequence.
int fewestEdits(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  return static_cast<int>(a.size() + b.size()) - 2 * common[0][0];
}

// Random texts of few kinds of lines: applied to the old text, the whole
// diff makes the new one, with the fewest lines removed and added.
TEST(LineDiff, MakesTheNewTextWithTheFewestEdits) {
  std::mt19937 random(20261218);
  const auto text = [&](std::vector<std::string>& lines) {
    lines.resize(random() % 14);
    std::string joined;
    for (std::string& line : lines) {
      line = std::string(1, static_cast<char>('a' + random() % 3));
      joined += line + "\n";
    }
    return joined;
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> a, b;
    const std::string old = text(a), made = text(b);
    if (old == made) continue;
    const Applied applied = applyDiff(a, unifiedDiff(old, made, "f", 1000));
    ASSERT_EQ(applied.lines, b) << old << "against\n" << made;
    ASSERT_EQ(applied.edits, fewestEdits(a, b)) << old << "against\n" << made;
  }
}

}  // namespace
}  // namespace rovenda::cli::test
