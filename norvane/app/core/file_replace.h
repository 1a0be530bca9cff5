// Writing a whole file so that nothing is lost when the write fails: the new contents
// go to a temporary file beside the old one, which is renamed over it only once every
// byte is on the disk. A full disk, a folder that cannot be written or a name that
// cannot be made leaves the old file as it was and no temporary file behind, and the
// caller learns why.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane {

// The system calls the write goes through. The program uses the system's own; tests
// put failing ones here to see a full disk.
struct FileWriteCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
};
const FileWriteCalls& SystemFileWriteCalls();

// Replaces the contents of the file PATH by BYTES, or makes the file with them when
// there is none. PATH holds afterwards either its old contents or all of BYTES, never a
// part. A symbolic link stays and its file gets the new contents; a file replaced keeps
// its permissions, a new one gets those the process's umask leaves of rw-rw-rw-. False
// when PATH cannot be written (it is no regular file, its folder does not exist or
// cannot be written, the disk is full, ...), with the system's reason in REASON
// ("No space left on device").
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& reason,
                         const FileWriteCalls& calls = SystemFileWriteCalls());

}  // namespace norvane
