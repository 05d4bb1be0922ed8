#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct ContourLine;

// One label line of <job>.ncl, drawn by the user across the contours: its two ends in the world.
struct ContourLabelLine {
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    friend bool operator==(const ContourLabelLine&, const ContourLabelLine&) = default;
};

// The label-line file: a 256-byte header (uint16 1, uint16 the line count, zeros), then 32 bytes a
// line (four doubles), little-endian.
inline constexpr std::size_t kLabelLineHeaderSize = 256;
inline constexpr std::size_t kLabelLineSize = 32;
// At most this many label lines; the count is 16-bit.
inline constexpr std::size_t kMaxLabelLines = 65535;
// At most this many labels a line: automatic and from label lines.
inline constexpr std::size_t kMaxAutoLabels = 200;
inline constexpr std::size_t kMaxCrossingLabels = 99;

// The path of the job's label-line file: job name + ".ncl".
std::string LabelLineFilePath(const std::string& drive, const std::string& folder, const std::string& job);

std::vector<std::uint8_t> LabelLineFileBytes(const std::vector<ContourLabelLine>& lines);
// The lines of the file's bytes: at most the header's count, and no more than the bytes hold.
// False when the bytes are shorter than the header.
bool ReadLabelLineFileBytes(const std::vector<std::uint8_t>& bytes, std::vector<ContourLabelLine>& lines);

// Adds a label line to the job's file: the first line of an entry replaces what the file held.
// False, with the failure said naming the file, when the file cannot be written; it is then as it was.
bool AddLabelLine(const std::string& path, const ContourLabelLine& line, bool firstOfEntry);

// The line's labels replaced by ones at 0, spacing, 2 spacing, ...: floor(length / spacing) of them,
// at most kMaxAutoLabels.
void SetSpacedLabels(ContourLine& line, double spacing);
// The line's labels replaced by one where each label line crosses it (touching counts), walked
// segment by segment and the label lines in file order, at most kMaxCrossingLabels.
void SetCrossingLabels(ContourLine& line, const std::vector<ContourLabelLine>& labelLines);

}  // namespace qm
