#pragma once

#include <string>

namespace qm {

// Removes a file as std::remove does (true when its name was removed), without waiting for the
// file system to free its blocks: the file is held open across the removal and closed on a thread
// of its own, which frees them. A large file that the disk has taken takes tens of milliseconds to
// free. If the program ends first, the system frees them as it closes the program's files.
bool RemoveFileFreeingLater(const std::string& path);

}  // namespace qm
