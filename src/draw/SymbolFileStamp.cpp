/*
 * Packs the result of stat into one comparable value; an empty path or a failed stat gives the
 * default stamp, so two missing files compare equal.
 */
#include "draw/SymbolFileStamp.h"

#include <sys/stat.h>

namespace qm {

SymbolFileStamp SymbolFileStampOf(const std::string& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    constexpr std::int64_t kNsPerSecond = 1000000000;
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNsPerSecond + status.st_mtim.tv_nsec};
}

}  // namespace qm
