// Reading a small text file whole, within a bound, and splitting it into lines: what the
// settings file and a model's coefficient file are read with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// How a text file was read.
enum class TextFileStatus {
  read,        // TEXT holds the whole file
  missing,     // there is no such file
  notRegular,  // a folder, a device, a pipe
  tooLarge,    // larger than the bound
  failed,      // it cannot be opened or read: REASON says why
};

struct TextFile {
  TextFileStatus status = TextFileStatus::failed;
  std::string text;    // the file's bytes, when read
  std::string reason;  // the system's reason, when failed ("Permission denied")
};

// The file PATH read whole, when it is a regular file of at most LARGEST bytes. It is
// opened without waiting (a pipe has no writer to wait for) and read no further than one
// byte past the bound, so that a file that grows meanwhile is still found too large.
TextFile ReadTextFile(const std::string& path, std::size_t largest);

// The lines of TEXT, without their ends: LF, CR LF and CR each end a line; a last line
// without an end counts, an empty text has none.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace norvane
