// A file written under a temporary name beside its target and renamed over the target
// only when it is complete, so that a failed or interrupted write leaves the target as
// it was and no partial file behind.
#pragma once

#include <string>

namespace norvane::cli {

class ReplacingFile {
 public:
  // Makes a new, empty file in the folder of TARGET, named after it with a random part
  // and ending as it does (".out.tif.Xk3p9a.tif" for "out.tif": some writers go by the
  // ending). Raises std::runtime_error "cannot write 'TARGET': REASON" when TARGET is a
  // folder or its folder takes no new file.
  explicit ReplacingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Target() const { return target_; }

  // Removes the empty temporary file, for a writer that makes its file itself and
  // refuses one that exists (GDAL's GeoPackage driver); the random part of the name
  // keeps it free.
  void Vacate() const;

  // Flushes the temporary file to the disk, gives it the permissions of the file it
  // replaces (or those of a new file) and renames it to TARGET. Raises as above.
  void Commit();

  // Raises std::runtime_error "cannot write 'TARGET': REASON", with the temporary name
  // in REASON replaced by TARGET.
  [[noreturn]] void Fail(std::string reason) const;

 private:
  std::string target_;
  std::string path_;
  unsigned newFileMode_;
  bool committed_ = false;
};

}  // namespace norvane::cli
