#pragma once

#include "platform/Metafile.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qm {

class DeviceContext;

// The largest picture file read: symbols and sheet borders are a few hundred kilobytes at most, and
// a file from elsewhere is not read whole beyond this.
inline constexpr std::size_t kMaxMetafileFileBytes = 64u * 1024 * 1024;

// The failures of a plain Windows metafile that are shown: its size, the memory for its records,
// its records.
inline constexpr const char* kMetafileSizeFailure = "Fail in 1st GetMetaFileBitsEx!";
inline constexpr const char* kMetafileMemoryFailure = "Fail in Memory Allocation";
inline constexpr const char* kMetafileRecordsFailure = "Fail in 2nd GetMetaFileBitsEx";

// Reads a picture file of any of the three metafile kinds: the file must be larger than 10 bytes;
// the enhanced-metafile signature at byte 40 is tested first, then the placeable key at byte 0
// (the Windows metafile from byte 22, its size in words at byte 28), else it is read as a plain
// Windows metafile. The file's bytes are read (no mapping of it is shared with anyone). A missing,
// short, unreadable or damaged file gives none; only a plain Windows metafile whose size, memory or
// records fail shows a message, one of the three texts above. The reference device (may be none)
// gives a Windows metafile its size. The caller owns the picture.
std::unique_ptr<Metafile> LoadMetafile(const std::string& path, const DeviceContext* reference);

}  // namespace qm
