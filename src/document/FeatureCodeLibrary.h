#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A feature-code library: the table that says what applying it does to the job's points of each
// code. It is a file <name>.cde in the Variable folder (little-endian, no checksum):
//
// FeatureCodeLibraryHeader, 48 bytes: the banner "Kestrane Software Code Library version 3" and its
// NUL (0-40), two zero bytes (41-42), 0x1A (43), the Tag Character (44-45) and the Attribute
// Character (46-47), each a NUL-terminated text of at most one character.
//
// Then up to 1000 FeatureCodeRecords of 75 bytes, one a table row whose CODE is not empty, in row
// order: CODE (0-8), TYPE (9-11), ACTION (12-32), LAYER (33-65) and FOLDER (66-74), each a
// NUL-terminated text filling its width with zeros.
//
// Texts are Windows-1252 bytes. The reader checks neither the banner nor the 0x1A byte: it reads
// each field within its width (the last byte of the width always ends it) and records until 1000
// are read or fewer than 75 bytes remain.

inline constexpr std::size_t kFeatureCodeHeaderSize = 48;
inline constexpr std::size_t kFeatureCodeRecordSize = 75;
inline constexpr int kFeatureCodeRows = 1000;
// The largest file the reader takes anything from; bytes beyond it are passed over.
inline constexpr std::size_t kFeatureCodeFileLimit =
    kFeatureCodeHeaderSize + kFeatureCodeRows * kFeatureCodeRecordSize;
inline constexpr const char* kFeatureCodeBanner = "Kestrane Software Code Library version 3";
inline constexpr const char* kFeatureCodeExtension = ".cde";

// The widths of a record's fields, their terminating NUL included.
inline constexpr std::size_t kCodeFieldWidth = 9;
inline constexpr std::size_t kTypeFieldWidth = 3;
inline constexpr std::size_t kActionFieldWidth = 21;
inline constexpr std::size_t kLayerFieldWidth = 33;
inline constexpr std::size_t kFolderFieldWidth = 9;

struct FeatureCodeLibraryHeader {
    std::string tagCharacter = "+";
    std::string attributeCharacter = "-";
};

// One row of the table.
struct FeatureCodeRecord {
    std::string code;
    std::string type;
    std::string action;
    std::string layer;
    std::string folder;

    bool operator==(const FeatureCodeRecord&) const = default;
};

// A library as its file holds it: the header's two characters and the records in order.
struct FeatureCodeLibrary {
    FeatureCodeLibraryHeader header;
    std::vector<FeatureCodeRecord> records;
};

// The file's bytes: the header, then one record for each row whose CODE is not empty. Texts longer
// than their field are cut.
std::vector<std::uint8_t> FeatureCodeLibraryBytes(const FeatureCodeLibraryHeader& header,
                                                  const std::vector<FeatureCodeRecord>& rows);

// Reads a library from its bytes. Bytes shorter than the header give no records and leave the
// header as it was; a short last record is not read.
void ReadFeatureCodeLibraryBytes(const std::vector<std::uint8_t>& bytes, FeatureCodeLibrary& library);

// Reads the library file at path into library; false, with library as it was, when the file cannot
// be read.
bool ReadFeatureCodeLibraryFile(const std::string& path, FeatureCodeLibrary& library);

// Replaces the library file at path through a temporary file; false with *error set when it fails
// (the old file then stays as it was).
bool WriteFeatureCodeLibraryFile(const std::string& path, const FeatureCodeLibraryHeader& header,
                                 const std::vector<FeatureCodeRecord>& rows, std::string* error);

// Whether a text taken from a library or typed by the user can name a file of its own in a folder:
// no separators, no "..", no drive form, no control characters and no leading ".".
bool IsPlainFileName(const std::string& name);

// The library names in the Variable folder: of every regular file whose name ends in ".cde" (any
// case), its name up to its first ".". Sorted, each name once.
std::vector<std::string> ListFeatureCodeLibraries(const std::string& variableFolder);

// The file of the named library in the Variable folder (ending with '/'): an existing file of that
// name in any case, else <folder><name>.cde.
std::string FeatureCodeLibraryPath(const std::string& variableFolder, const std::string& name);

}  // namespace qm
