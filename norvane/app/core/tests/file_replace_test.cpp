// Whole-file writes that never leave a part: a full disk, a failed flush to the disk or
// a folder that does not exist leave the old file as it was and nothing beside it.
#include "file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace norvane {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder of its own for each test.
class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("norvane_file_replace_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // The names in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path folder_;
};

// The disk fills after the first ten bytes of a file, or the flush to the disk fails.
ssize_t FullAfterTenBytes(int fd, const void* data, std::size_t size) {
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at >= 10) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(10 - at)));
}
int FailingFsync(int) {
  errno = EIO;
  return -1;
}
ssize_t ShortWrites(int fd, const void* data, std::size_t size) { return ::write(fd, data, size > 3 ? 3 : size); }

TEST_F(FileReplaceTest, WritesANewFileAndReplacesAnOldOneWhole) {
  const fs::path path = folder_ / "report.txt";
  std::string reason;
  ASSERT_TRUE(ReplaceFileContents(path, "first\r\n", reason)) << reason;
  EXPECT_EQ(Contents(path), "first\r\n");
  ASSERT_TRUE(ReplaceFileContents(path, "second, longer\r\n", reason)) << reason;
  EXPECT_EQ(Contents(path), "second, longer\r\n");
  ASSERT_TRUE(ReplaceFileContents(path, "3", reason)) << reason;
  EXPECT_EQ(Contents(path), "3");
  // Writes cut short by the system are carried on to the end.
  ASSERT_TRUE(ReplaceFileContents(path, "a longer text in pieces", reason, {ShortWrites, ::fsync})) << reason;
  EXPECT_EQ(Contents(path), "a longer text in pieces");
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
}

TEST_F(FileReplaceTest, FailedWritesKeepTheOldFileByteForByte) {
  const fs::path path = folder_ / "Norvane.conf";
  const std::string old = "[3.0.0.0]\r\nLon=-90\rLat=45\n";
  std::ofstream(path, std::ios::binary) << old;
  const FileWriteCalls full{FullAfterTenBytes, ::fsync};
  const FileWriteCalls unflushed{::write, FailingFsync};
  struct Case {
    const FileWriteCalls* calls;
    const char* reason;
  } cases[] = {{&full, "No space left on device"}, {&unflushed, "Input/output error"}};
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ReplaceFileContents(path, std::string(4096, 'x'), reason, *c.calls));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"Norvane.conf"});  // no temporary file left
  }
  // Nor is a new file left when there was none.
  std::string reason;
  EXPECT_FALSE(ReplaceFileContents(folder_ / "new.txt", std::string(100, 'x'), reason, full));
  EXPECT_EQ(Names(), std::vector<std::string>{"Norvane.conf"});
}

TEST_F(FileReplaceTest, NamesThatCannotBeMadeGiveTheReason) {
  std::string reason;
  EXPECT_FALSE(ReplaceFileContents(folder_ / "no such folder" / "report.txt", "x", reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(ReplaceFileContents(folder_, "x", reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_TRUE(fs::is_directory(folder_));
  EXPECT_FALSE(ReplaceFileContents("/dev/null", "x", reason));
  EXPECT_EQ(reason, "not a regular file");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileReplaceTest, ALinkStaysAndItsFileKeepsItsPermissions) {
  const fs::path file = folder_ / "settings.ini";
  const fs::path link = folder_ / "link.ini";
  std::ofstream(file) << "old";
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  fs::create_symlink("settings.ini", link);
  std::string reason;
  ASSERT_TRUE(ReplaceFileContents(link, "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(file), "new");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.ini", "settings.ini"}));
}

}  // namespace
}  // namespace norvane
