/*
 * Converts feature-code libraries between rows in memory and fixed-width bytes, and lists,
 * locates, reads and replaces their files. Writing appends fields one after another, so the order
 * of the calls is the layout, while reading takes the header at fixed offsets and steps through
 * records by the same widths. A change of layout must therefore be made on both sides.
 */
#include "document/FeatureCodeLibrary.h"

#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qm {

namespace {

// Follows from the mark at byte 43: the tag field starts at 44, the attribute field two bytes on
// at 46, and the records at 48.
constexpr std::size_t kTagCharacterAt = 44;
constexpr std::size_t kAttributeCharacterAt = 46;
constexpr std::size_t kCharacterFieldWidth = 2;
constexpr std::uint8_t kEndOfFileMark = 0x1A;
constexpr std::size_t kEndOfFileMarkAt = 43;

// Appends the text NUL-terminated and zero-filled to width bytes, cut to width - 1 characters.
void AppendField(std::vector<std::uint8_t>& bytes, const std::string& text, std::size_t width)
{
    // The width must be at least 1, as the subtraction is unsigned. In the 9-byte CODE field
    // "ABCDEFGHIJ" is stored as "ABCDEFGH" and one zero.
    const std::size_t length = std::min(text.size(), width - 1);
    bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    bytes.insert(bytes.end(), width - length, 0);
}

// The text of a field of width bytes at the position: up to its first NUL, and never its last byte.
std::string ReadField(const std::uint8_t* field, std::size_t width)
{
    const auto* text = reinterpret_cast<const char*>(field);
    // The bounded length keeps the read inside the field even when it holds no NUL.
    return std::string(text, ::strnlen(text, width - 1));
}

// Needs kFeatureCodeRecordSize readable bytes at record; the caller checks this. The pointer moves
// by each width in turn, so FOLDER is read at 9 + 3 + 21 + 33 = 66.
FeatureCodeRecord ReadRecord(const std::uint8_t* record)
{
    FeatureCodeRecord row;
    row.code = ReadField(record, kCodeFieldWidth);
    record += kCodeFieldWidth;
    row.type = ReadField(record, kTypeFieldWidth);
    record += kTypeFieldWidth;
    row.action = ReadField(record, kActionFieldWidth);
    record += kActionFieldWidth;
    row.layer = ReadField(record, kLayerFieldWidth);
    record += kLayerFieldWidth;
    row.folder = ReadField(record, kFolderFieldWidth);
    return row;
}

}  // namespace

std::vector<std::uint8_t> FeatureCodeLibraryBytes(const FeatureCodeLibraryHeader& header,
                                                  const std::vector<FeatureCodeRecord>& rows)
{
    std::vector<std::uint8_t> bytes;
    // Room for a full table, 48 + 1000 * 75 = 75048 bytes, so appending does not reallocate.
    bytes.reserve(kFeatureCodeFileLimit);
    // The 40 banner characters are padded with three zeros to 43 bytes, which puts the mark at its
    // offset.
    AppendField(bytes, kFeatureCodeBanner, kEndOfFileMarkAt);
    bytes.push_back(kEndOfFileMark);
    AppendField(bytes, header.tagCharacter, kCharacterFieldWidth);
    AppendField(bytes, header.attributeCharacter, kCharacterFieldWidth);
    int written = 0;
    for (const FeatureCodeRecord& row : rows) {
        if (row.code.empty())
            continue;
        // Counts only rows that have a code, so empty rows use up none of the limit; the 1001st
        // row with a code ends the loop.
        if (written++ == kFeatureCodeRows)
            break;
        AppendField(bytes, row.code, kCodeFieldWidth);
        AppendField(bytes, row.type, kTypeFieldWidth);
        AppendField(bytes, row.action, kActionFieldWidth);
        AppendField(bytes, row.layer, kLayerFieldWidth);
        AppendField(bytes, row.folder, kFolderFieldWidth);
    }
    return bytes;
}

void ReadFeatureCodeLibraryBytes(const std::vector<std::uint8_t>& bytes, FeatureCodeLibrary& library)
{
    library.records.clear();
    if (bytes.size() < kFeatureCodeHeaderSize)
        return;
    library.header.tagCharacter = ReadField(bytes.data() + kTagCharacterAt, kCharacterFieldWidth);
    library.header.attributeCharacter = ReadField(bytes.data() + kAttributeCharacterAt, kCharacterFieldWidth);
    std::size_t at = kFeatureCodeHeaderSize;
    // The subtraction cannot wrap: at starts within the size and moves on only when a whole record
    // is left. Of 200 bytes, 152 follow the header, giving two records and two bytes that are
    // ignored.
    while (library.records.size() < static_cast<std::size_t>(kFeatureCodeRows) &&
           bytes.size() - at >= kFeatureCodeRecordSize) {
        library.records.push_back(ReadRecord(bytes.data() + at));
        at += kFeatureCodeRecordSize;
    }
}

bool ReadFeatureCodeLibraryFile(const std::string& path, FeatureCodeLibrary& library)
{
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
    if (!ReadFilePrefix(path, kFeatureCodeFileLimit, bytes, fileSize).empty())
        return false;
    // Reached only after a successful read, which keeps library unchanged on failure. A file
    // shorter than the header still counts as read and leaves the records empty.
    ReadFeatureCodeLibraryBytes(bytes, library);
    return true;
}

bool WriteFeatureCodeLibraryFile(const std::string& path, const FeatureCodeLibraryHeader& header,
                                 const std::vector<FeatureCodeRecord>& rows, std::string* error)
{
    return WriteFileReplacing(path, FeatureCodeLibraryBytes(header, rows), error);
}

bool IsPlainFileName(const std::string& name)
{
    return IsSafeNameComponent(name) && name.front() != '.';
}

std::vector<std::string> ListFeatureCodeLibraries(const std::string& variableFolder)
{
    std::vector<std::string> names;
    for (const std::string& fileName : FileNamesWithExtension(variableFolder, kFeatureCodeExtension)) {
        // Both "roads.cde" and "roads.old.cde" give "roads", which is why duplicates are removed
        // below; ".cde" gives an empty name and is dropped.
        std::string name = fileName.substr(0, fileName.find('.'));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    // Sorting must come first, as unique removes only neighbouring equals. Names that differ in
    // case both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string FeatureCodeLibraryPath(const std::string& variableFolder, const std::string& name)
{
    return JobFileFoundOrNamed(variableFolder, name + kFeatureCodeExtension);
}

}  // namespace qm
