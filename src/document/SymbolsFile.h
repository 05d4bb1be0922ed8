#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// One symbol placed in the job: the symbol's metafile name, its position (or the point it sits
// on), scale and rotation.
struct SymbolUse {
    std::string fileName;
    double easting = 0.0;
    double northing = 0.0;
    int pointNumber = -1;  // -1: placed at the position, not on a point
    double scale = 1.0;
    double rotation = 0.0;
};

// The bytes of symbols.<job>: version 1, the record count, then each record's fields in order.
std::vector<std::uint8_t> SymbolsFileBytes(const std::vector<SymbolUse>& symbols);

// How reading symbols.<job> went.
enum class SymbolsFileRead {
    Missing,       // no such file: nothing read
    OtherVersion,  // not version 1: nothing read
    Damaged,       // the file ends early or holds a negative count: the records before the
                   // damage were appended
    Read,
};

// Appends the file's records to symbols.
SymbolsFileRead ReadSymbolsFile(const std::string& path, std::vector<SymbolUse>& symbols);

}  // namespace qm
