#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The block of points and strings that Copy puts on the clipboard and Paste reads back (the format
// registered as "QM_FORMAT"): the bytes of the framework's archive, little-endian, with no header,
// version or terminator. Texts are the archive's length-prefixed strings, Windows-1252 bytes.
//
//   i32 point count, then each point: text layer, i32 number, f64 easting, f64 northing, f32 height,
//       text code (at most 8), text description (at most 20), i16 road number, f32 chainage,
//       f32 offset, f32 design height, u8 attribute;
//   i32 string count, then each string: text folder, text string ID, i32 pen word, i32 line type,
//       i32 vertex count, and each vertex: i16 arc direction (0, +1, -1), i32 point number.

struct JobBlockPoint {
    std::string layer;
    std::int32_t number = 0;
    double easting = 0.0;
    double northing = 0.0;
    float height = 1e15f;
    std::string code;
    std::string description;
    std::int16_t road = 0;
    float chainage = 0.0f;
    float offset = 0.0f;
    float designHeight = 1e15f;
    std::uint8_t attribute = 0;
};

struct JobBlockVertex {
    std::int16_t arcDirection = 0;
    std::int32_t pointNumber = 0;
};

struct JobBlockString {
    std::string folder;
    std::string id;
    std::uint32_t penWord = 0;
    std::int32_t lineType = 0;
    std::vector<JobBlockVertex> vertices;
};

struct JobBlock {
    std::vector<JobBlockPoint> points;
    std::vector<JobBlockString> strings;
};

std::vector<std::uint8_t> WriteJobBlock(const JobBlock& block);

// Reads a whole block and checks it: every count and length within the bytes that remain, no byte
// left over, every code, description and layer within its field, every arc direction -1, 0 or +1,
// every folder name one a folder may take (CStringFolder::IsValidName, for it names a file in the job
// folder) and every string ID one a folder text file can store. None when the block fails a check;
// *problem (when given) then says why.
std::optional<JobBlock> ReadJobBlock(const std::vector<std::uint8_t>& bytes, std::string* problem);

}  // namespace qm
