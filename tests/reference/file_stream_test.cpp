/*
 * Checks the file stream. OpenPoint starts writing at the beginning of its path, and writeLine
 * appends each line with CRLF. ClosePoint, a second open or destruction finishes the file and cuts
 * it where the last write ended. On close or reopen the stream tells onWritten, or onFailed with
 * the system's reason text; destruction tells neither. The fixture gives each test a temporary
 * folder and reads and writes files as raw bytes. Told connects recorders to both events.
 */
#include "support/reference/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "reference/recorder.h"
#include "support/reference/line_writer.h"
#include "support/system_calls.h"
#include "support/temp_folder.h"

namespace rovenda {
namespace {

namespace fs = std::filesystem;

// What a stream tells when it is closed: that its file was written, or why not.
struct Told {
  // Connects before any open, so every outcome of the stream is recorded.
  explicit Told(FileStream& stream) {
    stream.onWritten.connect(written, 0);
    stream.onFailed.connect(failed, 0);
  }
  test::Recorder written, failed;
};

class FileStreamTest : public ::testing::Test {
 protected:
  // Binary mode, so the CRLF pairs come back unchanged on any platform.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  test::TempFolder temp{"rovenda-file-stream-"};
  const fs::path& folder = temp.path();
  // Declared after folder, which it is built from.
  const std::string path = (folder / "table.txt").string();
};

TEST_F(FileStreamTest, WritesLinesWithCrLfIntoANewFile) {
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  EXPECT_TRUE(stream.isOpen());
  // An empty line becomes a bare CRLF; non-ASCII text must pass through as the same bytes.
  stream.writeLine("&80, &83, ");
  stream.writeLine("");
  stream.writeLine("Таблица");
  stream.input(FileStream::ClosePoint, Value{});

  EXPECT_FALSE(stream.isOpen());
  EXPECT_EQ(contents(path), "&80, &83, \r\n\r\nТаблица\r\n");
}

TEST_F(FileStreamTest, ReusedLongerFileEndsWhereTheLastWriteEnded) {
  // The 5000 bytes already there must not survive: the file is cut after the 4 bytes "ab\r\n".
  put(path, std::string(5000, 'z'));
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("ab");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "ab\r\n");
}

TEST_F(FileStreamTest, OpeningWithoutWritingLeavesTheFileAsItWas) {
  // Nothing was written, so nothing is cut and the old contents stay.
  put(path, "kept");
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "kept");
}

TEST_F(FileStreamTest, OpeningAgainClosesAndStartsOverAtTheBeginning) {
  FileStream stream(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("a long first line");
  // The second open finishes the 19-byte first line and starts again at offset 0; "x\r\n" then
  // leaves a 3-byte file.
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("x");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "x\r\n");
}

// Freeing tells nothing: the elements behind the events may be gone.
TEST_F(FileStreamTest, FreeingAnOpenStreamWritesWhatIsPendingAndCuts) {
  // The 100 old bytes go; the stream is destroyed at the brace after "last\r\n" is pending,
  // leaving 6 bytes.
  put(path, std::string(100, 'z'));
  test::Recorder told;
  {
    FileStream stream(path);
    stream.onWritten.connect(told, 0);
    // Both events go to one recorder at points 0 and 1, so any report at all would show up.
    stream.onFailed.connect(told, 1);
    stream.input(FileStream::OpenPoint, Value{});
    stream.writeLine("last");
  }
  EXPECT_EQ(contents(path), "last\r\n");
  EXPECT_TRUE(told.calls.empty());
}

TEST_F(FileStreamTest, ManyLinesArriveByteForByte) {
  // The 200,000 lines come to about 2.09 million bytes, fewer than the 3,000,000 already there.
  // The comparison therefore checks every byte and the cut at the end.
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
  // The new path is only stored: "one" still goes to table.txt, and the next open switches to
  // other.txt.
  stream.setPath(other);
  stream.writeLine("one");
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("two");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(contents(path), "one\r\n");
  EXPECT_EQ(contents(other), "two\r\n");
}

TEST_F(FileStreamTest, ClosingReportsAWrittenFileOnce) {
  FileStream stream(path);
  Told told(stream);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("a");
  stream.input(FileStream::ClosePoint, Value{});
  stream.input(FileStream::ClosePoint, Value{});  // nothing open: nothing to tell
  EXPECT_EQ(told.written.calls.size(), 1u);
  EXPECT_TRUE(told.failed.calls.empty());
}

// Each path fails at a different step; closing tells the system's reason.
TEST_F(FileStreamTest, UnopenablePathsReportWhy) {
  // The expected texts are the system's messages and are compared whole.
  if (!test::isPosix()) GTEST_SKIP() << "needs a fifo and POSIX's reasons";
  fs::create_directory(folder / "dir");
  put(folder / "plain", "plain");
  ASSERT_TRUE(test::makeFifo((folder / "pipe").string()));  // no reader: must not block
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {folder / "dir", "Is a directory"},
      {folder / "missing" / "table.txt", "No such file or directory"},
      {folder / "plain" / "table.txt", "Not a directory"},
      {folder / "pipe", "No such device or address"},
      {"", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    FileStream stream(c.path.string());
    Told told(stream);
    stream.input(FileStream::OpenPoint, Value{});
    EXPECT_FALSE(stream.isOpen());
    // Writing after a refused open must not create or change anything. The reason is checked after
    // ClosePoint, and must be told exactly once.
    stream.writeLine("nothing");
    stream.input(FileStream::ClosePoint, Value{});
    EXPECT_TRUE(told.written.calls.empty());
    EXPECT_EQ(told.failed.texts(), std::vector<std::string>{c.reason});
  }
  // None of the failing paths may have left anything behind.
  EXPECT_TRUE(fs::is_directory(folder / "dir"));
  EXPECT_TRUE(fs::is_empty(folder / "dir"));
  EXPECT_EQ(contents(folder / "plain"), "plain");
}

TEST_F(FileStreamTest, ReadOnlyFolderIsReported) {
  if (!test::isPosix()) GTEST_SKIP() << "needs fifos, devices and fork: POSIX only";
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  // Read and search only: the folder can be listed but nothing can be created in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string target = (locked / "table.txt").string();
  // The lambda runs as an ordinary user and passes only if the open is refused and exactly one
  // "Permission denied" is told.
  EXPECT_TRUE(test::passesUnprivileged([&] {
    FileStream stream(target);
    test::Recorder failed;
    stream.onFailed.connect(failed, 0);
    stream.input(FileStream::OpenPoint, Value{});
    const bool refused = !stream.isOpen();
    stream.writeLine("nothing");
    stream.input(FileStream::ClosePoint, Value{});
    return refused && failed.texts() == std::vector<std::string>{"Permission denied"};
  }));
  EXPECT_FALSE(fs::exists(locked / "table.txt"));
  // Restores write permission so the folder can be removed afterwards.
  fs::permissions(locked, fs::perms::owner_all);
}

// A full disk: the writes made while the run goes on and the one made at
// the close both fail; the first failure is told, once.
TEST_F(FileStreamTest, FailingWritesAreReported) {
  // /dev/full opens normally, but every write to it fails for lack of space.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (int lines : {1, 10'000}) {
    SCOPED_TRACE(lines);
    FileStream stream("/dev/full");
    Told told(stream);
    stream.input(FileStream::OpenPoint, Value{});
    // The open succeeds; only the writes fail.
    EXPECT_TRUE(stream.isOpen());
    for (int i = 0; i < lines; ++i) stream.writeLine("a line that cannot be stored");
    stream.input(FileStream::ClosePoint, Value{});
    EXPECT_FALSE(stream.isOpen());
    EXPECT_TRUE(told.written.calls.empty());
    EXPECT_EQ(told.failed.texts(), std::vector<std::string>{"No space left on device"});
  }
}

// A device takes the lines but has no end to cut: that is no failure.
TEST_F(FileStreamTest, DeviceWithoutAnEndIsWritten) {
  // No skip here: the test needs /dev/null to exist.
  FileStream stream("/dev/null");
  Told told(stream);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("gone");
  stream.input(FileStream::ClosePoint, Value{});
  EXPECT_EQ(told.written.calls.size(), 1u);
  EXPECT_TRUE(told.failed.calls.empty());
}

// A failure belongs to its file: the next file starts clean.
TEST_F(FileStreamTest, FailureDoesNotOutliveItsFile) {
  FileStream stream((folder / "missing" / "table.txt").string());
  Told told(stream);
  stream.input(FileStream::OpenPoint, Value{});
  stream.input(FileStream::ClosePoint, Value{});
  stream.setPath(path);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("x");
  stream.input(FileStream::ClosePoint, Value{});
  // One failure from the unopenable first path and one success from table.txt: the first failure
  // is not carried over.
  EXPECT_EQ(told.failed.calls.size(), 1u);
  EXPECT_EQ(told.written.calls.size(), 1u);
  EXPECT_EQ(contents(path), "x\r\n");
}

// Opening again finishes the open file first, and tells its outcome.
TEST_F(FileStreamTest, OpeningAgainReportsTheFileItCloses) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileStream stream("/dev/full");
  test::Recorder failed;
  stream.onFailed.connect(failed, 0);
  stream.input(FileStream::OpenPoint, Value{});
  stream.writeLine("lost");
  stream.setPath(path);
  // Reopening finishes /dev/full first, so its failure is told here, before any close.
  stream.input(FileStream::OpenPoint, Value{});
  EXPECT_EQ(failed.calls.size(), 1u);
  stream.writeLine("kept");
  stream.input(FileStream::ClosePoint, Value{});
  // Closing the good file adds no further failure.
  EXPECT_EQ(failed.calls.size(), 1u);
  EXPECT_EQ(contents(path), "kept\r\n");
}

TEST_F(FileStreamTest, LineWriterWritesTheTextOfItsValue) {
  FileStream stream(path);
  // The writer writes each value it receives as one line of the stream: text as it is, an integer
  // in decimal, an empty Value as an empty line.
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
