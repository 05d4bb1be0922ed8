#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// The list of the job files opened last, newest first, as the File menu shows them. It is kept in
// the profile section "Recent File List" as "File1" (newest) to "File<n>"; unused entries are
// written empty.
class RecentFileList {
public:
    explicit RecentFileList(std::size_t capacity);

    // Reads the list from the profile; empty entries are skipped.
    void ReadList();
    // Writes the whole list to the profile; false when it could not be written.
    bool WriteList() const;

    // Puts the path at the top, removing an older entry of the same path (paths compare exactly:
    // Linux file names are case-sensitive) and the oldest entry when the list is full.
    void Add(const std::string& path);
    // Removes the entry at that position (a file that could not be opened).
    void Remove(std::size_t index);

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::size_t capacity_;
    std::vector<std::string> entries_;
};

}  // namespace qm
