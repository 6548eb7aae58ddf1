/*
 * Checks that the file remover deletes only plain files and symbolic links. It leaves alone
 * missing paths, the empty path, directories, fifos, device nodes and files it has no right to
 * delete. Each test builds the case inside its own temporary folder, triggers a fresh remover
 * once, and then inspects the file system.
 */
#include "support/reference/file_remover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/system_calls.h"
#include "support/temp_folder.h"

namespace rovenda {
namespace {

namespace fs = std::filesystem;

class FileRemoverTest : public ::testing::Test {
 protected:
  // Each call builds a new remover on the path and fires its input point 0 with an empty Value.
  void remove(const fs::path& path) { FileRemover(path.string()).input(0, Value{}); }

  // folder is a reference into temp, so temp must be declared first; members are built in
  // declaration order.
  test::TempFolder temp{"rovenda-file-remover-"};
  const fs::path& folder = temp.path();
};

TEST_F(FileRemoverTest, DeletesAnExistingFile) {
  const fs::path file = folder / "table.txt";
  std::ofstream(file) << "old table";
  remove(file);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileRemoverTest, MissingFileAndEmptyPathAreIgnored) {
  remove(folder / "table.txt");
  remove("");
  // An empty folder shows that neither call created anything.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FileRemoverTest, LeavesADirectoryOfThatNameAlone) {
  const fs::path dir = folder / "table.txt";
  fs::create_directory(dir);
  std::ofstream(dir / "inside") << "x";
  // Both a directory with contents and an empty one must survive.
  fs::create_directory(folder / "empty");
  remove(dir);
  remove(folder / "empty");
  EXPECT_TRUE(fs::exists(dir / "inside"));
  EXPECT_TRUE(fs::is_directory(folder / "empty"));
}

// Devices and pipes are files of the system, not tables: kept.
TEST_F(FileRemoverTest, LeavesDevicesAndPipesAlone) {
  if (!test::isPosix()) GTEST_SKIP() << "needs fifos, devices and fork: POSIX only";
  const fs::path pipe = folder / "table.txt";
  ASSERT_TRUE(test::makeFifo(pipe.string()));
  remove(pipe);
  EXPECT_TRUE(fs::is_fifo(pipe));
  // The fifo half has already run by this point, so an ordinary user still checks pipes.
  if (!test::isSuperuser()) GTEST_SKIP() << "only root makes a device node";
  const fs::path device = folder / "null";
  ASSERT_TRUE(test::makeNullDevice(device.string()));
  remove(device);
  EXPECT_TRUE(fs::is_character_file(device));
}

TEST_F(FileRemoverTest, DeletesALinkButNotWhatItPointsTo) {
  if (!test::isPosix()) GTEST_SKIP() << "symbolic links need a privilege on Windows";
  const fs::path target = folder / "target.txt";
  const fs::path targetDir = folder / "target-dir";
  std::ofstream(target) << "keep";
  fs::create_directory(targetDir);
  // The link takes the table's name, so the remover sees "table.txt" as a link to another file.
  fs::create_symlink(target, folder / "table.txt");
  fs::create_directory_symlink(targetDir, folder / "dir-link");

  remove(folder / "table.txt");
  remove(folder / "dir-link");

  // symlink_status looks at the link itself; plain exists would follow the link to a target that
  // is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "table.txt")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "dir-link")));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(fs::is_directory(targetDir));
}

// A table in a folder the user may not write to stays, and removing it is
// no failure. Only an ordinary user is refused: the check runs as one.
TEST_F(FileRemoverTest, UndeletableFileIsIgnored) {
  if (!test::isPosix()) GTEST_SKIP() << "a read-only folder keeps no file on Windows";
  const fs::path locked = folder / "locked";
  const fs::path table = locked / "table.txt";
  fs::create_directory(locked);
  std::ofstream(table) << "stays";
  // Without write permission on the folder, an ordinary user cannot unlink entries inside it.
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
  const auto kept = [&] {
    if (!fs::exists(table)) return false;  // the folder is out of its reach
    remove(table);
    return fs::exists(table);
  };
  EXPECT_TRUE(test::passesUnprivileged(kept));
  // Gives the permission back so the folder and its table can be removed afterwards. EXPECT does
  // not abort, so this line still runs after a failure.
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace rovenda
