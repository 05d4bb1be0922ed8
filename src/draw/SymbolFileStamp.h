#pragma once

#include <cstdint>
#include <string>

namespace qm {

// What tells one state of a file apart from another, for the symbol caches: whether it exists, and
// then its device, inode, size and modification time. A file replaced by a rename gets a new inode,
// so a rewrite within the clock's step is seen too.
struct SymbolFileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const SymbolFileStamp&) const = default;
};

// The stamp of the file or folder at path; a missing one (or an empty path) has exists false.
SymbolFileStamp SymbolFileStampOf(const std::string& path);

}  // namespace qm
