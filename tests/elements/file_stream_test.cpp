/*
 * Checks a file stream that is opened and closed through its input points and writes each line
 * followed by CR LF. Opening again, or closing or freeing the stream, leaves a reused file cut to
 * what was written, though opening without writing leaves the file as it was. Paths that cannot be
 * opened and writes that fail must pass silently. The last test drives the stream through a
 * LineWriter. Each test works inside a fresh temporary folder.
 */
#include "elements/file_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "elements/line_writer.h"
#include "temp_folder.h"

namespace rovenda {
namespace {

namespace fs = std::filesystem;

class FileStreamTest : public ::testing::Test {
 protected:
  // Read in binary so the CR LF pairs reach the comparison unchanged.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void put(const fs::path& file, const std::string& bytes) {
    // Writes the bytes in binary; the temporary stream closes before the next line runs.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  test::TempFolder temp{"rovenda-file-stream-"};
  // Relies on temp being declared, and so constructed, before this reference.
  const fs::path& folder = temp.path();
  const std::string path = (folder / "table.txt").string();
};

// The empty line still gets its own CR LF, and the Cyrillic text is written byte for byte.
TEST_F(FileStreamTest, WritesLinesWithCrLfIntoANewFile) {
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  EXPECT_TRUE(stream.isOpen());
  stream.writeLine("&80, &83, ");
  stream.writeLine("");
  stream.writeLine("Таблица");
  stream.input(FileStream::ClosePoint, Value{});

  EXPECT_FALSE(stream.isOpen());
  EXPECT_EQ(contents(path), "&80, &83, \r\n\r\nТаблица\r\n");
}

// The 5000 bytes already there are cut, so the file ends just after "ab\r\n".
TEST_F(FileStreamTest, ReusedLongerFileEndsWhereTheLastWriteEnded) {
  put(path, std::string(5000, 'z'));
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("ab");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "ab\r\n");
}

TEST_F(FileStreamTest, OpeningWithoutWritingLeavesTheFileAsItWas) {
  put(path, "kept");
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "kept");
}

// The second open drops the first line and writes from the start again.
TEST_F(FileStreamTest, OpeningAgainClosesAndStartsOverAtTheBeginning) {
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("a long first line");
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("x");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "x\r\n");
}

// Freed while open, the stream still writes its pending line and cuts the 100 old bytes.
TEST_F(FileStreamTest, FreeingAnOpenStreamWritesWhatIsPendingAndCuts) {
  put(path, std::string(100, 'z'));
  {
    FileStream stream(path);
    stream.input(FileStream::OpenPoint, Value{});
    stream.writeLine("last");
  }
  EXPECT_EQ(contents(path), "last\r\n");
}

TEST_F(FileStreamTest, ManyLinesArriveByteForByte) {
  // The 200,000 lines come to 2,088,890 bytes, under the 3,000,000 already present, so the cut is
  // checked along with every byte.
  put(path, std::string(3'000'000, 'z'));
  std::string expected;
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  for (int i = 0; i < 200'000; ++i) {
    const std::string line = "&" + std::to_string(i) + ", ";
    stream.writeLine(line);
    expected += line + "\r\n";
  }
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), expected);
}

TEST_F(FileStreamTest, SetPathTakesEffectAtTheNextOpen) {
  const std::string other = (folder / "other.txt").string();
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  // The open file stays in use, so "one" still goes to the first path; only the next open uses
  // other.
  stream.setPath(other);
  stream.writeLine("one");
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("two");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "one\r\n");
  EXPECT_EQ(contents(other), "two\r\n");
}

// Covers a directory, a missing parent, a file used as a parent, a FIFO and an empty path.
// Afterwards the directory must still be empty and the file used as a parent unchanged.
TEST_F(FileStreamTest, UnopenablePathsAreSilent) {
  fs::create_directory(folder / "dir");
  put(folder / "plain", "plain");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);  // no reader: must not block
  const fs::path paths[] = {folder / "dir", folder / "missing" / "table.txt",
                            folder / "plain" / "table.txt", folder / "pipe", ""};
  for (const fs::path& p : paths) {
    SCOPED_TRACE(p.string());
    FileStream stream(p.string());
    stream.input(FileStream::OpenPoint, Value{});
    EXPECT_FALSE(stream.isOpen());
    stream.writeLine("nothing");
    stream.input(FileStream::ClosePoint, Value{});
  }
  EXPECT_TRUE(fs::is_directory(folder / "dir"));
  EXPECT_TRUE(fs::is_empty(folder / "dir"));
  EXPECT_EQ(contents(folder / "plain"), "plain");
}

TEST_F(FileStreamTest, ReadOnlyFolderIsSilent) {
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // A user whose writes ignore permissions would defeat the check, so the test is skipped.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
  FileStream stream((locked / "table.txt").string());
  stream.input(FileStream::OpenPoint, Value{});
  EXPECT_FALSE(stream.isOpen());
  stream.writeLine("nothing");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_FALSE(fs::exists(locked / "table.txt"));
  // Gives write access back so the temporary folder can be removed.
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(FileStreamTest, FailingWritesAreSilent) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // On /dev/full every write fails for lack of space, yet the stream must still end up closed.
  FileStream stream("/dev/full");
  stream.input(FileStream::OpenPoint, Value{});
  for (int i = 0; i < 10'000; ++i) stream.writeLine("a line that cannot be stored");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_FALSE(stream.isOpen());
}

// A string is written as it is, the integer 42 as "42", and an empty value as an empty line.
TEST_F(FileStreamTest, LineWriterWritesTheTextOfItsValue) {
  FileStream stream(path);
  LineWriter writer(stream);
  stream.input(FileStream::OpenPoint, Value{});
  writer.input(0, Value::ofString("&FF, "));
  writer.input(0, Value::ofInteger(42));
  writer.input(0, Value{});
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "&FF, \r\n42\r\n\r\n");
}

}  // namespace
}  // namespace rovenda
