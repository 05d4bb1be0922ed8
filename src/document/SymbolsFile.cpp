#include "document/SymbolsFile.h"

#include "platform/Archive.h"

namespace qm {

namespace {

constexpr std::int32_t kFileVersion = 1;
// A placed symbol takes its file name (a path of at most a few hundred characters) and 32 bytes:
// 64 MB holds 200,000 of them.
constexpr std::size_t kLargestSymbolsFile = 64u << 20;

}  // namespace

std::vector<std::uint8_t> SymbolsFileBytes(const std::vector<SymbolUse>& symbols)
{
    Archive archive = Archive::ForStoring();
    archive << kFileVersion << static_cast<std::int32_t>(symbols.size());
    for (const SymbolUse& symbol : symbols)
        archive << symbol.fileName << symbol.easting << symbol.northing << symbol.pointNumber << symbol.scale
                << symbol.rotation;
    return archive.Bytes();
}

SymbolsFileRead ReadSymbolsFile(const std::string& path, std::vector<SymbolUse>& symbols)
{
    Archive archive = Archive::LoadFile(path, kLargestSymbolsFile, nullptr);
    if (archive.Failed())
        return SymbolsFileRead::Missing;
    std::int32_t version = 0;
    archive >> version;
    if (archive.Failed())
        return SymbolsFileRead::Damaged;
    if (version != kFileVersion)
        return SymbolsFileRead::OtherVersion;

    std::int32_t count = 0;
    archive >> count;
    if (count < 0)
        return SymbolsFileRead::Damaged;
    // Record by record, so the records before a damage are kept; nothing is reserved for the count.
    for (std::int32_t i = 0; i < count; ++i) {
        SymbolUse symbol;
        archive >> symbol.fileName >> symbol.easting >> symbol.northing >> symbol.pointNumber >>
            symbol.scale >> symbol.rotation;
        if (archive.Failed())
            return SymbolsFileRead::Damaged;
        symbols.push_back(std::move(symbol));
    }
    return archive.Failed() ? SymbolsFileRead::Damaged : SymbolsFileRead::Read;
}

}  // namespace qm
