#pragma once

#include <filesystem>
#include <sys/stat.h>

namespace qm::test {

// The inode of a file: a file replaced through a temporary file gets a new one, so an unchanged
// inode shows that the file was not written.
inline ino_t Inode(const std::filesystem::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

}  // namespace qm::test
