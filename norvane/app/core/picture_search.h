// Where the globe view finds the picture file of a skin: the folders it searches, in
// order, and the first file there that reads as a picture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The folders searched for a picture file, in order: the current directory, written as
// an empty folder (the file is opened by its bare name), then INSTALLED_FOLDER, the
// folder the program's installation carries the high-resolution pictures in. An empty
// INSTALLED_FOLDER (not known) is left out.
std::vector<std::string> PictureFolders(const std::string& installedFolder);

// The path of FILE_NAME in FOLDER: the bare FILE_NAME for the empty folder (the current
// directory), else FOLDER/FILE_NAME.
std::string PicturePath(const std::string& folder, std::string_view fileName);

// Tries to read the picture file at a path; true when it read a picture. A missing file,
// one that cannot be opened and one that holds no picture all give false.
using PictureReader = std::function<bool(const std::string& path)>;

// The path of FILE_NAME in the first of FOLDERS where READ reads it, READ being called
// for one folder after the other until it succeeds; empty when it reads none, and the
// view then shows its built-in picture.
std::string FindPictureFile(std::string_view fileName, const std::vector<std::string>& folders,
                            const PictureReader& read);

}  // namespace norvane
