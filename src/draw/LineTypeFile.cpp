#include "draw/LineTypeSet.h"

#include "common/NumberText.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace qm {

namespace {

constexpr char kUnnamed[] = "Continuous";
constexpr char kFileName[] = "ltype";
// 250 line types of a name line and a line of elements, 80 characters each: the file is some 40 KB;
// 1 MB leaves room for comments.
constexpr std::size_t kLargestLineTypeFile = 1u << 20;
constexpr char kNoFileMessage[] = "No linetype file defined";

// The file has always been read through a buffer of 80 characters: a line longer than 79 characters
// goes on as a line of its own.
constexpr std::size_t kPieceLength = 79;
// The longest text of a text element.
constexpr std::size_t kMaxTextLength = 80;
constexpr std::size_t kValuesPerElement = 4;
// The value that holds a text element's text when it begins with a double quote.
constexpr std::size_t kTextValue = 2;

// An element line: up to four values, each after the blanks and commas before it and running to the
// next comma; a third value that begins with a double quote is the text of a text element.
LineTypeElement ParseElement(std::string_view line)
{
    LineTypeElement element;
    std::size_t pos = 0;
    for (std::size_t index = 0; index < kValuesPerElement; ++index) {
        pos = line.find_first_not_of(" ,", pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t fieldEnd = pos;
        if (index == kTextValue && line[pos] == '"') {
            const std::size_t textStart = pos + 1;
            const std::size_t closing = line.find('"', textStart);
            const std::size_t textEnd = closing == std::string_view::npos ? line.size() : closing;
            element.kind = kLineTypeText;
            element.text = std::string(line.substr(textStart, std::min(textEnd - textStart, kMaxTextLength)));
            // A comma inside the quotes belongs to the text, not to the values.
            fieldEnd = textEnd;
        } else {
            element.value[index] = ReadLeadingDouble(line.substr(pos));
        }
        pos = line.find(',', fieldEnd);
        if (pos == std::string_view::npos)
            break;
    }
    return element;
}

// A header line "*N)Name" or "*(N)Name": starts line type N (1 to 249) at the next element.
void ParseHeader(std::string_view line, LineTypeTable& table)
{
    const std::size_t numberAt = line.size() > 1 && line[1] == '(' ? 2 : 1;
    const long number = ReadLeadingLong(line.substr(std::min(numberAt, line.size())));
    if (number < 1 || number >= kLineTypeSlots)
        return;
    const auto slot = static_cast<std::size_t>(number);
    table.firstElement[slot] = static_cast<int>(table.elements.size());
    if (const std::size_t close = line.find(')'); close != std::string_view::npos) {
        const std::string_view name = line.substr(close + 1);
        table.names[slot] = name.empty() ? std::string(kUnnamed) : std::string(name);
    }
}

// Where a folder's ltype file was found, and when and how large it was then.
struct FileState {
    std::string path;
    std::filesystem::file_time_type modified{};
    std::uintmax_t size = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};

struct CachedTable {
    FileState file;
    std::shared_ptr<const LineTypeTable> table;
    // Set once the missing file has been reported, until the file is seen again.
    bool missingReported = false;
};

// The modification time and size of the file at path; false when it cannot be read.
bool StatFile(const std::string& path, FileState& state)
{
    std::error_code error;
    state.path = path;
    state.modified = std::filesystem::last_write_time(path, error);
    if (error)
        return false;
    state.size = std::filesystem::file_size(path, error);
    return !error;
}

// The folder's ltype file with its modification time and size; false when there is none (nor when
// the program has no Variable folder). The file found before is looked at first: sets are loaded
// for every polyline drawn, and finding the file in any case means reading the folder.
bool StatLineTypeFile(const std::string& variableFolder, const std::string& foundBefore, FileState& state)
{
    if (variableFolder.empty())
        return false;
    if (!foundBefore.empty() && StatFile(foundBefore, state))
        return true;
    const std::string path = FindFileNoCase(variableFolder, kFileName);
    return !path.empty() && StatFile(path, state);
}

std::shared_ptr<const LineTypeTable> ReadLineTypeFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, kLargestLineTypeFile, bytes).empty())
        return nullptr;
    return std::make_shared<const LineTypeTable>(
        ParseLineTypeFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace

LineTypeTable::LineTypeTable()
{
    firstElement.fill(-1);
    names.fill(kUnnamed);
}

LineTypeTable ParseLineTypeFile(std::string_view text)
{
    LineTypeTable table;
    bool headerSeen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string line(NextLinePiece(text, pos, kPieceLength));
        if (!line.empty() && line[0] == '*') {
            // A header closes the pattern of the line type before it.
            if (headerSeen && !table.elements.empty())
                table.elements.back().kind = kLineTypeEnd;
            headerSeen = true;
            ParseHeader(line, table);
        } else {
            table.elements.push_back(ParseElement(line));
        }
    }
    if (!table.elements.empty())
        table.elements.back().kind = kLineTypeEnd;
    // Headers with no element after them in the file have no pattern: they stay undefined.
    for (int& first : table.firstElement) {
        if (first >= static_cast<int>(table.elements.size()))
            first = -1;
    }
    return table;
}

std::shared_ptr<const LineTypeTable> LoadLineTypeTable(const std::string& variableFolder)
{
    static std::mutex mutex;
    static std::map<std::string, CachedTable> cache;
    static const auto noTable = std::make_shared<const LineTypeTable>();

    bool reportMissing = false;
    std::shared_ptr<const LineTypeTable> result;
    {
        const std::lock_guard lock(mutex);
        CachedTable& cached = cache[variableFolder];
        FileState file;
        if (StatLineTypeFile(variableFolder, cached.file.path, file)) {
            if (!cached.table || cached.file != file) {
                cached.table = ReadLineTypeFile(file.path);
                cached.file = file;
            }
        } else {
            cached.table.reset();
        }
        if (cached.table) {
            cached.missingReported = false;
            result = cached.table;
        } else {
            reportMissing = !cached.missingReported;
            cached.missingReported = true;
            result = noTable;
        }
    }
    // Shown outside the lock: the message box lets repaints through, and they load line types too.
    if (reportMissing)
        UiServices::Current().Message(kNoFileMessage, MessageIcon::Warning);
    return result;
}

}  // namespace qm
