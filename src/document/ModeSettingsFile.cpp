#include "document/ModeSettingsFile.h"

#include "platform/Archive.h"

namespace qm {

namespace {

constexpr const char* kVersionMarker = "VERSION";
constexpr std::int32_t kFileVersion = 3;
constexpr const char* kPlanViewMarker = "Plan";
// The modes and a view take a few hundred bytes; a folder's record at most 264 (its name of at most
// 259 characters): 16 MB holds the records of 60,000 folders.
constexpr std::size_t kLargestModeSettingsFile = 16u << 20;

// The smallest folder record: an empty name (one length byte) and the displayed flag.
constexpr std::size_t kSmallestFolderRecord = 1 + 4;

void StoreModes(Archive& archive, const ModeSettings& modes)
{
    archive << modes.bearingInputUnit << modes.bearingOutputUnit << modes.distanceInputUnit
            << modes.distanceOutputUnit;
    archive << modes.heightMode << modes.heightConstant << modes.roadNumberMode << modes.roadNumberConstant
            << modes.chainageMode << modes.chainageConstant << modes.offsetMode << modes.offsetConstant
            << modes.designHeightMode << modes.designHeightConstant << modes.codeMode << modes.codeConstant
            << modes.descriptionMode << modes.descriptionConstant << modes.layerMode << modes.layerConstant
            << modes.heightByGrade << modes.designHeightByGrade;
}

void LoadModes(Archive& archive, ModeSettings& modes)
{
    archive >> modes.bearingInputUnit >> modes.bearingOutputUnit >> modes.distanceInputUnit >>
        modes.distanceOutputUnit;
    archive >> modes.heightMode >> modes.heightConstant >> modes.roadNumberMode >> modes.roadNumberConstant >>
        modes.chainageMode >> modes.chainageConstant >> modes.offsetMode >> modes.offsetConstant >>
        modes.designHeightMode >> modes.designHeightConstant >> modes.codeMode >> modes.codeConstant >>
        modes.descriptionMode >> modes.descriptionConstant >> modes.layerMode >> modes.layerConstant >>
        modes.heightByGrade >> modes.designHeightByGrade;
}

// The folder records; false when the count is negative or more than the bytes left can hold, or the
// file ends inside them.
bool LoadFolders(Archive& archive, std::vector<FolderDisplayRecord>& folders)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || !archive.CanRead(static_cast<std::uint64_t>(count), kSmallestFolderRecord))
        return false;
    folders.resize(static_cast<std::size_t>(count));
    for (FolderDisplayRecord& folder : folders)
        archive >> folder.name >> folder.displayed;
    return !archive.Failed();
}

}  // namespace

std::vector<std::uint8_t> ModeSettingsFileBytes(const ModeSettingsFileContents& contents)
{
    Archive archive = Archive::ForStoring();
    archive << kVersionMarker << kFileVersion;
    StoreModes(archive, contents.modes);
    archive << static_cast<std::int32_t>(contents.folders.size());
    for (const FolderDisplayRecord& folder : contents.folders)
        archive << folder.name << folder.displayed;
    archive << static_cast<std::int32_t>(contents.views.size());
    for (const ViewDisplaySettings& view : contents.views) {
        archive << kPlanViewMarker;
        view.Store(archive);
        archive << contents.currentLayer;
    }
    return archive.Bytes();
}

ModeSettingsFileRead ReadModeSettingsFile(const std::string& path, ModeSettingsFileContents& contents)
{
    Archive archive = Archive::LoadFile(path, kLargestModeSettingsFile, nullptr);
    if (archive.Failed())
        return ModeSettingsFileRead::Missing;

    std::string marker;
    archive >> marker;
    if (archive.Failed())
        return ModeSettingsFileRead::Bad;
    if (marker != kVersionMarker)
        return ModeSettingsFileRead::Unversioned;
    std::int32_t version = 0;
    archive >> version;
    if (version != kFileVersion)
        return ModeSettingsFileRead::Bad;

    ModeSettingsFileContents read;
    LoadModes(archive, read.modes);
    if (!LoadFolders(archive, read.folders))
        return ModeSettingsFileRead::Bad;

    // Only the first view record is read: the document restores one view.
    std::int32_t viewCount = 0;
    archive >> viewCount;
    if (viewCount >= 1) {
        std::string viewMarker;
        archive >> viewMarker;
        ViewDisplaySettings view;
        view.Load(archive);
        archive >> read.currentLayer;
        read.views.push_back(view);
    }
    if (archive.Failed())
        return ModeSettingsFileRead::Bad;
    contents = std::move(read);
    return ModeSettingsFileRead::Read;
}

}  // namespace qm
