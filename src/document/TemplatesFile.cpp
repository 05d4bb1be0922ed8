/*
 * Turns the road templates into the bytes of the versioned templates file and back, and reads the
 * older form made of fixed blocks. Elements move as raw memory, so the packed TemplateElement is
 * itself the file layout. Both readers empty the templates first, load the file through an Archive
 * with a size limit, and append each block's elements to the vector at index number - 1.
 */
#include "document/TemplatesFile.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr std::int32_t kFileVersion = 1;
// A template block's number and element count.
constexpr std::size_t kBlockHeader = 4 + 4;
constexpr std::size_t kElementSize = sizeof(TemplateElement);
// 50 templates of 32-byte elements, a cross-section having tens of them: 16 MB holds 10,000
// elements in every template (the older form too).
constexpr std::size_t kLargestTemplatesFile = 16u << 20;

// The old template.<job>: fixed blocks of 100 elements, of 29 bytes (the 32-byte layout without the
// reserved bytes) or of 32 bytes.
constexpr std::size_t kOldBlockElements = 100;
constexpr std::size_t kOldShortElementSize = 29;

// Has to hold before number - 1 serves as an index into the 50 vectors.
bool IsTemplateNumber(std::int32_t number)
{
    return number >= 1 && number <= kTemplateCount;
}

bool EndsOldTemplate(const TemplateElement& element)
{
    return element.flags == 0 || (element.flags & kTemplateEndBit) != 0;
}

void Empty(RoadTemplates& templates)
{
    for (std::vector<TemplateElement>& elements : templates)
        elements.clear();
}

// Reads one block of the old file (at least one element): its number from the first element, then
// its elements up to an end element.
void LoadOldBlock(Archive& archive, std::size_t elementSize, std::size_t elementCount,
                  RoadTemplates& templates)
{
    std::vector<TemplateElement> elements(elementCount);
    // With 29-byte elements the read stops after the number byte (4 + 6 * 4 + 1 = 29), and the
    // three reserved bytes keep the zeros they were created with.
    for (TemplateElement& element : elements)
        archive.ReadBytes(&element, elementSize);
    const int number = elements.front().number;
    // The whole block has been read by now, so leaving here still puts the archive at the start of
    // the next block.
    if (!IsTemplateNumber(number))
        return;
    // The first element's number byte carried the block's number; it is cleared so that it is not
    // kept as the element's own.
    elements.front().number = 0;
    std::vector<TemplateElement>& target = templates[static_cast<std::size_t>(number - 1)];
    // The end element is not kept, nor is anything after it in the block. A second block with the
    // same number adds to the first.
    for (const TemplateElement& element : elements) {
        if (EndsOldTemplate(element))
            break;
        target.push_back(element);
    }
}

}  // namespace

std::vector<std::uint8_t> TemplatesFileBytes(const RoadTemplates& templates)
{
    // The count stands before the blocks in the file, so it is taken in a pass of its own, and
    // must leave out the same empty templates as the loop below.
    std::int32_t used = 0;
    for (const std::vector<TemplateElement>& elements : templates)
        used += elements.empty() ? 0 : 1;

    Archive archive = Archive::ForStoring();
    archive << kFileVersion << used;
    for (int number = 1; number <= kTemplateCount; ++number) {
        const std::vector<TemplateElement>& elements = templates[static_cast<std::size_t>(number - 1)];
        if (elements.empty())
            continue;
        // The casts fix both fields at 4 bytes. Templates of 2 and 1 elements give 8 + (8 + 64) +
        // (8 + 32) = 120 bytes in all.
        archive << static_cast<std::int32_t>(number) << static_cast<std::int32_t>(elements.size());
        archive.WriteBytes(elements.data(), elements.size() * kElementSize);
    }
    return archive.Bytes();
}

TemplatesFileRead ReadTemplatesFile(const std::string& path, RoadTemplates& templates,
                                    std::vector<int>& skippedNumbers)
{
    Empty(templates);
    Archive archive = Archive::LoadFile(path, kLargestTemplatesFile, nullptr);
    if (archive.Failed())
        return TemplatesFileRead::Missing;
    std::int32_t version = 0;
    archive >> version;
    if (archive.Failed())
        return TemplatesFileRead::Damaged;
    if (version != kFileVersion)
        return TemplatesFileRead::OtherVersion;

    std::int32_t blockCount = 0;
    archive >> blockCount;
    // The sign is tested before the cast, which would turn -1 into a huge count. Each block needs
    // at least its 8-byte header, so 3 blocks need 24 bytes.
    if (blockCount < 0 || !archive.CanRead(static_cast<std::uint64_t>(blockCount), kBlockHeader))
        return TemplatesFileRead::Damaged;
    for (std::int32_t b = 0; b < blockCount; ++b) {
        std::int32_t number = 0;
        std::int32_t elementCount = 0;
        archive >> number >> elementCount;
        // Checked before the vector is sized, so a damaged count cannot ask for memory beyond what
        // the file could fill.
        if (elementCount < 0 || !archive.CanRead(static_cast<std::uint64_t>(elementCount), kElementSize))
            return TemplatesFileRead::Damaged;
        std::vector<TemplateElement> elements(static_cast<std::size_t>(elementCount));
        // Read even when the number turns out to be unusable, because the next block starts after
        // these bytes.
        archive.ReadBytes(elements.data(), elements.size() * kElementSize);
        if (!IsTemplateNumber(number)) {
            skippedNumbers.push_back(number);
            continue;
        }
        std::vector<TemplateElement>& target = templates[static_cast<std::size_t>(number - 1)];
        target.insert(target.end(), elements.begin(), elements.end());
    }
    return TemplatesFileRead::Read;
}

bool ReadOldTemplatesFile(const std::string& path, RoadTemplates& templates)
{
    Empty(templates);
    Archive archive = Archive::LoadFile(path, kLargestTemplatesFile, nullptr);
    if (archive.Failed())
        return false;
    // One full block is 2900 bytes in the short form and 3200 in the other; 3200 leaves 10 when
    // divided by 29, so it is read as 32-byte elements. An empty file gives no templates and still
    // returns true.
    const std::size_t elementSize =
        archive.Remaining() % kOldShortElementSize == 0 ? kOldShortElementSize : kElementSize;
    // A short last block gives the whole elements it holds.
    while (archive.Remaining() >= elementSize) {
        // The loop condition makes this at least 1, which LoadOldBlock needs. For 4350 bytes of
        // 29-byte elements the blocks hold 100 and then 50.
        const std::size_t elementCount = std::min(kOldBlockElements, archive.Remaining() / elementSize);
        LoadOldBlock(archive, elementSize, elementCount, templates);
    }
    return true;
}

}  // namespace qm
