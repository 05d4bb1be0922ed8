#include "document/StringFoldersFile.h"

#include "jobdb/StringFolder.h"
#include "platform/Archive.h"

namespace qm {

namespace {

constexpr std::int32_t kFileVersion = 3;
// A shorter file cannot hold the version and the folder count of a usable file.
constexpr std::size_t kSmallestUsableFile = 10;
constexpr std::int32_t kReservedStringField = 0;
constexpr float kReservedVertexField = -1e15f;

// The smallest records the counts announce: an empty name is one length byte.
constexpr std::size_t kSmallestFolderRecord = 1 + 1 + 1 + 4;
constexpr std::size_t kSmallestStringRecord = 1 + 4 + 4 + 4 + 4 + 1 + 4 + 4;
constexpr std::size_t kVertexRecord = 4 + 5 * 1 + 4 + 4 + 2 * 4;
// Every folder of the job: 256 MB holds ten million vertices, ten folders of the most that one
// folder holds (kMaxFolderVertices).
constexpr std::size_t kLargestStringFoldersFile = 256u << 20;

void StoreString(Archive& archive, const CStringHeader& string)
{
    archive << string.id << string.visible << string.penWord << string.lineType << string.lineGroup
            << string.stringClass << kReservedStringField
            << static_cast<std::int32_t>(string.vertices.size());
    for (const CStringVertex& vertex : string.vertices)
        archive << vertex.pointNumber << vertex.flags << vertex.kind << vertex.labelled << vertex.bearingLabel
                << vertex.distanceLabel << vertex.shortLine << vertex.shortLineNumber << kReservedVertexField
                << kReservedVertexField;
}

void StoreStrings(Archive& archive, const CStringFolder* folder)
{
    const int stringCount = folder ? folder->GetStore().GetStringCount() : 0;
    archive << static_cast<std::int32_t>(stringCount);
    for (int s = 0; s < stringCount; ++s)
        StoreString(archive, *folder->GetStore().GetString(s));
}

void StoreFolder(Archive& archive, const CStringFolderItem& item)
{
    archive << item.GetName() << static_cast<std::uint8_t>(item.IsCurrent() ? 1 : 0)
            << static_cast<std::uint8_t>(item.IsDisplayed() ? 1 : 0);
    StoreStrings(archive, item.GetFolder());
}

// A count read from the file: false when it is negative or more records of recordSize than the
// bytes left can hold.
bool ReadCount(Archive& archive, std::size_t recordSize, std::int32_t& count)
{
    archive >> count;
    return !archive.Failed() && count >= 0 && archive.CanRead(static_cast<std::uint64_t>(count), recordSize);
}

// Reads one string into the folder; false when the file is damaged inside it.
bool LoadString(Archive& archive, CStringFolder& folder)
{
    std::string id;
    std::string stringClass;
    std::int32_t visible = 0;
    std::uint32_t penWord = 0;
    std::int32_t lineType = 0;
    std::int32_t lineGroup = 0;
    std::int32_t reserved = 0;
    archive >> id >> visible >> penWord >> lineType >> lineGroup >> stringClass >> reserved;
    std::int32_t vertexCount = 0;
    if (!ReadCount(archive, kVertexRecord, vertexCount))
        return false;
    folder.AddStringRecord(id, stringClass, penWord, lineType, lineGroup, visible);
    for (std::int32_t i = 0; i < vertexCount; ++i) {
        std::int32_t pointNumber = 0;
        std::uint8_t flags = 0;
        archive >> pointNumber >> flags;
        // Kind, label bytes, short-line fields and the reserved floats are not restored.
        std::uint8_t passedOver[kVertexRecord - 4 - 1];
        archive.ReadBytes(passedOver, sizeof passedOver);
        folder.AppendVertex(pointNumber, flags);
    }
    return !archive.Failed();
}

// Reads one folder; none when the file is damaged inside it.
std::unique_ptr<CStringFolderItem> LoadFolder(Archive& archive, const std::string& drive,
                                              const std::string& directory, const std::string& job,
                                              CPointStore* store)
{
    std::string name;
    std::uint8_t current = 0;
    std::uint8_t displayed = 0;
    archive >> name >> current >> displayed;
    std::int32_t stringCount = 0;
    if (!ReadCount(archive, kSmallestStringRecord, stringCount))
        return nullptr;
    auto item = std::make_unique<CStringFolderItem>(name, drive, directory, job, store);
    item->SetCurrent(current != 0);
    item->SetDisplayed(displayed != 0);
    for (std::int32_t s = 0; s < stringCount; ++s)
        if (!LoadString(archive, *item->GetFolder()))
            return nullptr;
    return item;
}

}  // namespace

std::vector<std::uint8_t> StringFoldersFileBytes(const StringFolderItems& folders)
{
    Archive archive = Archive::ForStoring();
    archive << kFileVersion << static_cast<std::int32_t>(folders.size());
    for (const auto& item : folders)
        StoreFolder(archive, *item);
    return archive.Bytes();
}

std::vector<std::uint8_t> StringFolderStringsBytes(const CStringFolder& folder)
{
    Archive archive = Archive::ForStoring();
    StoreStrings(archive, &folder);
    return archive.Bytes();
}

StringFoldersFileRead ReadStringFoldersFile(const std::string& path, const std::string& drive,
                                            const std::string& folder, const std::string& job,
                                            CPointStore* store, StringFolderItems& folders)
{
    Archive archive = Archive::LoadFile(path, kLargestStringFoldersFile, nullptr);
    if (archive.Remaining() < kSmallestUsableFile)
        return StringFoldersFileRead::Unusable;
    std::int32_t version = 0;
    archive >> version;
    if (version != kFileVersion)
        return StringFoldersFileRead::Unusable;

    std::int32_t folderCount = 0;
    if (!ReadCount(archive, kSmallestFolderRecord, folderCount))
        return StringFoldersFileRead::Damaged;
    for (std::int32_t f = 0; f < folderCount; ++f) {
        std::unique_ptr<CStringFolderItem> item = LoadFolder(archive, drive, folder, job, store);
        if (!item)
            return StringFoldersFileRead::Damaged;
        folders.push_back(std::move(item));
    }
    return StringFoldersFileRead::Read;
}

}  // namespace qm
