// The search for a skin's picture file: the current directory first, then the installed
// folder, then the built-in picture; a file that is missing or does not read as a
// picture is passed over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "picture_search.h"

namespace norvane {
namespace {

constexpr const char* kInstalled = "/opt/norvane/bin/../share/norvane";

TEST(PictureSearch, CurrentDirectoryThenInstalledFolder) {
  EXPECT_EQ(PictureFolders(kInstalled), (std::vector<std::string>{"", kInstalled}));
  // Not knowing the installed folder leaves the current directory alone.
  EXPECT_EQ(PictureFolders(""), (std::vector<std::string>{""}));
}

TEST(PictureSearch, PathOfTheFileInAFolder) {
  EXPECT_EQ(PicturePath("", "world2.png"), "world2.png");  // opened relative to the current directory
  EXPECT_EQ(PicturePath("/usr/share/norvane", "world2.png"), "/usr/share/norvane/world2.png");
  EXPECT_EQ(PicturePath("/usr/share/norvane/", "world2.png"), "/usr/share/norvane/world2.png");
  EXPECT_EQ(PicturePath("/", "world2.png"), "/world2.png");
}

// What a folder holds for the file searched: nothing, a file that does not read as a
// picture (truncated, unreadable, not a picture), or a picture.
enum class Holds { kNothing, kUnreadable, kPicture };

TEST(PictureSearch, FirstFolderWhereThePictureReadsWins) {
  const std::string inCwd = "world1.png";
  const std::string installed = std::string(kInstalled) + "/world1.png";
  const struct {
    Holds cwd;
    Holds installedFolder;
    std::string found;             // empty: the built-in picture
    std::vector<std::string> read;  // the paths tried, in order
  } cases[] = {
      {Holds::kPicture, Holds::kPicture, inCwd, {inCwd}},  // the current directory wins
      {Holds::kPicture, Holds::kNothing, inCwd, {inCwd}},
      {Holds::kPicture, Holds::kUnreadable, inCwd, {inCwd}},
      {Holds::kNothing, Holds::kPicture, installed, {inCwd, installed}},
      {Holds::kUnreadable, Holds::kPicture, installed, {inCwd, installed}},
      {Holds::kNothing, Holds::kNothing, "", {inCwd, installed}},
      {Holds::kUnreadable, Holds::kUnreadable, "", {inCwd, installed}},
      {Holds::kNothing, Holds::kUnreadable, "", {inCwd, installed}},
  };
  for (const auto& c : cases) {
    const std::map<std::string, Holds> files{{inCwd, c.cwd}, {installed, c.installedFolder}};
    std::vector<std::string> tried;
    const PictureReader read = [&](const std::string& path) {
      tried.push_back(path);
      const auto file = files.find(path);
      return file != files.end() && file->second == Holds::kPicture;
    };
    const std::string found = FindPictureFile("world1.png", PictureFolders(kInstalled), read);
    const std::string label = "cwd " + std::to_string(int(c.cwd)) + ", installed " + std::to_string(int(c.installedFolder));
    EXPECT_EQ(found, c.found) << label;
    EXPECT_EQ(tried, c.read) << label;
  }
}

TEST(PictureSearch, WithoutInstalledFolderOnlyTheCurrentDirectory) {
  std::vector<std::string> tried;
  const PictureReader none = [&](const std::string& path) {
    tried.push_back(path);
    return false;
  };
  EXPECT_EQ(FindPictureFile("world4.png", PictureFolders(""), none), "");
  EXPECT_EQ(tried, std::vector<std::string>{"world4.png"});
  EXPECT_EQ(FindPictureFile("world4.png", {}, none), "");  // no folder at all: the built-in picture
  EXPECT_EQ(tried.size(), 1u);
}

}  // namespace
}  // namespace norvane
