#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// One element of a road design template: 32 bytes, little-endian, stored in the files as held.
// The flag word holds the element type and its options; the values are metres except value 4,
// a grade; number is a design line, template or condition number by type.
#pragma pack(push, 1)
struct TemplateElement {
    std::uint32_t flags = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    float value5 = 0.0f;
    float value6 = 0.0f;
    std::uint8_t number = 0;
    std::uint8_t reserved[3] = {0, 0, 0};
};
#pragma pack(pop)
static_assert(sizeof(TemplateElement) == 32);

// A flag word of 0 or with this bit ends a template in the old file format.
inline constexpr std::uint32_t kTemplateEndBit = 0x40000000;

inline constexpr int kTemplateCount = 50;

// The job's road templates 1 to 50 (index 0 holds template 1), each an ordered list of elements.
using RoadTemplates = std::array<std::vector<TemplateElement>, kTemplateCount>;

// The bytes of a templates file (<job>.rtm, archive.rtm): version 1, the number of templates that
// have elements, then per such template in ascending number its number, element count and
// elements.
std::vector<std::uint8_t> TemplatesFileBytes(const RoadTemplates& templates);

// How reading a templates file went.
enum class TemplatesFileRead {
    Missing,       // no such file, or it cannot be read
    OtherVersion,  // not version 1: no templates
    Damaged,       // the file ends early or a count exceeds its bytes: the templates read
                   // before the damage are kept
    Read,
};

// Reads a templates file into templates, which is emptied first. A block whose template number is
// outside 1 to 50 is skipped and its number added to skippedNumbers.
TemplatesFileRead ReadTemplatesFile(const std::string& path, RoadTemplates& templates,
                                    std::vector<int>& skippedNumbers);

// Reads the old template.<job> (fixed blocks of 100 elements: 29-byte elements when the file size
// is a multiple of 29, else 32-byte ones) into templates, which is emptied first. A block's number
// is the number byte of its first element (then set to 0); blocks numbered outside 1 to 50 are
// skipped. Elements are taken until an end element; a short last block gives the whole elements it
// holds. False when the file cannot be read.
bool ReadOldTemplatesFile(const std::string& path, RoadTemplates& templates);

}  // namespace qm
