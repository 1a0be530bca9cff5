/*
 * Joins each folder with the file name and hands the path to the caller's reader, stopping at the
 * first success, so the order of the folders decides which of two files of one name is used.
 */
#include "picture_search.h"

namespace norvane {

std::vector<std::string> PictureFolders(const std::string& installedFolder) {
  std::vector<std::string> folders{std::string()};
  if (!installedFolder.empty()) folders.push_back(installedFolder);
  return folders;
}

std::string PicturePath(const std::string& folder, std::string_view fileName) {
  if (folder.empty()) return std::string(fileName);
  std::string path = folder;
  // A folder that already ends in a slash gets no second one.
  if (path.back() != '/') path += '/';
  path += fileName;
  return path;
}

std::string FindPictureFile(std::string_view fileName, const std::vector<std::string>& folders,
                            const PictureReader& read) {
  for (const std::string& folder : folders) {
    std::string path = PicturePath(folder, fileName);
    if (read(path)) return path;
  }
  return {};
}

}  // namespace norvane
