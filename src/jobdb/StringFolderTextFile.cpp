// The folder text file <folder>.<job>: how string folders come from and go to other tools.
//
// Each string is a record "LOT <id>,P<pen>,L<line type>,<vertices>,E". The pen and line type
// settings and the ID carry over to the strings that follow. A vertex is a point number n, +n for
// the centre of a clockwise arc, -n for an anticlockwise one, or a run a.b of the points a to b
// (counting down when b < a). A record goes on over line ends until its E.

#include "jobdb/StringFolder.h"

#include "common/NumberText.h"
#include "common/TextBlanks.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

namespace qm {

namespace {

// The name of the text file of a folder that has no name.
constexpr char kUntitledName[] = "Untitled";

constexpr char kUnreadableLineMessage[] = "%s, line %d: a point number or point run is too large to read";
constexpr char kTooManyVerticesMessage[] =
    "%s, line %d: the folder would hold more than %d vertices, the most one folder can hold";
constexpr char kInvalidFileNameMessage[] = "\"%s.%s\" cannot be the name of a string folder file";
constexpr char kUnstorableIdMessage[] = "Cannot write the file %s: the string ID \"%s\" cannot be stored. %s";
constexpr char kOutOfMemoryMessage[] = "%s: there is not enough memory for the folder";

constexpr char kIdWithComma[] = "A string ID cannot hold a comma.";
constexpr char kIdWithLeadingStar[] = "A string ID cannot begin with \"*\".";
constexpr char kIdWithOuterBlank[] = "A string ID cannot begin or end with a blank.";
constexpr char kIdWithLineBreak[] = "A string ID cannot hold a line break or a NUL character.";

// The reader takes lines in pieces of at most this many characters (the line end counts as one),
// each piece scanned as a line of its own.
constexpr std::size_t kLinePieceLength = 254;
// The longest string ID the reader keeps.
constexpr std::size_t kMaxIdLength = 20;
// The pen value that stands for pen number 0 (which cannot be written as itself).
constexpr int kPenZeroValue = 1;
// Vertex flags the reader gives arc centres: an anticlockwise centre gets every bit set.
constexpr std::uint8_t kClockwiseCentreFlags = kVertexArcClockwise;
constexpr std::uint8_t kAnticlockwiseCentreFlags = 0xFF;

// The largest folder text file: a vertex is written in at most 12 characters (",+2147483647"), a
// record's head and line ends add some more; 32 bytes for each of the most vertices a folder holds
// make 33 MB.
constexpr std::size_t kLargestTextFile = static_cast<std::size_t>(kMaxFolderVertices) * 32;

// The writer breaks records of this many characters or more (the line end counted as one) after
// the last comma among their first kBreakSearchLength characters.
constexpr std::size_t kLongRecordLength = 80;
constexpr std::size_t kBreakSearchLength = 75;
constexpr char kLineEnd[] = "\r\n";

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The file name of the folder's text file without the job: its name as file names are written
// (UTF-8), or "Untitled".
std::string TextFileStem(const std::string& name)
{
    return name.empty() ? std::string(kUntitledName) : Cp1252ToUtf8(name);
}

// The lines of a text file as the reader takes them: a CR before a LF belongs to the line end,
// which is kept as one '\n'; a line longer than the piece length arrives in pieces. A piece ends
// at a NUL byte, as a C text does.
class TextFilePieces {
public:
    explicit TextFilePieces(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // The next piece; false at the end of the file.
    bool Next(std::string& piece)
    {
        if (offset_ >= line_.size() && !ReadLine())
            return false;
        piece = line_.substr(offset_, kLinePieceLength);
        offset_ += piece.size();
        piece = piece.substr(0, piece.find('\0'));
        return true;
    }

    // The number (from 1) of the file line the last piece came from.
    int LineNumber() const { return lineNumber_; }

private:
    bool ReadLine()
    {
        if (position_ >= bytes_.size())
            return false;
        std::size_t end = position_;
        while (end < bytes_.size() && bytes_[end] != '\n')
            ++end;
        const bool hasLineEnd = end < bytes_.size();
        std::size_t textEnd = end;
        if (hasLineEnd && textEnd > position_ && bytes_[textEnd - 1] == '\r')
            --textEnd;
        line_.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(textEnd));
        if (hasLineEnd)
            line_ += '\n';
        position_ = hasLineEnd ? end + 1 : end;
        offset_ = 0;
        ++lineNumber_;
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
    std::string line_;
    std::size_t offset_ = 0;
    int lineNumber_ = 0;
};

// One number token: an optional sign (an arc centre), a digit run, and after a point an optional
// second digit run (the end of a run of points).
struct NumberToken {
    int sign = 0;
    std::int32_t first = 0;
    std::optional<std::int32_t> second;

    // The first number with its sign, as the L and P settings take it.
    std::int32_t SignedValue() const { return sign < 0 ? -first : first; }
};

// Why a folder text file could not be read.
enum class ParseFailure { None, UnreadableNumber, TooManyVertices };

// Reads folder text file lines into a store. The store is a scratch one: a file that cannot be
// read must leave the folder as it was.
class FolderTextParser {
public:
    // The file may give at most vertexLimit vertices.
    FolderTextParser(TextFilePieces& pieces, CStringStore& into, std::int64_t vertexLimit)
        : pieces_(pieces), into_(into), verticesLeft_(vertexLimit)
    {
    }

    // Why the file could not be read; None when it was.
    ParseFailure Parse()
    {
        while (TakeNextLine()) {
            stringBegun_ = false;
            if (!ScanLine())
                return failure_ == ParseFailure::None ? ParseFailure::UnreadableNumber : failure_;
        }
        return ParseFailure::None;
    }

private:
    bool AtEnd() const { return position_ >= line_.size(); }
    char Current() const { return line_[position_]; }
    void Skip(std::size_t count) { position_ = std::min(position_ + count, line_.size()); }

    // Scans tokens until E or the end of the text; line ends before E go on in the next line.
    bool ScanLine()
    {
        for (;;) {
            while (!AtEnd() && (Current() == ' ' || Current() == '\t'))
                ++position_;
            if (AtEnd())
                return true;
            const char c = UpperAsciiChar(Current());
            if (c == 'E')
                return true;
            if (IsLineEnd(c)) {
                if (!TakeNextLine())
                    return true;
                continue;
            }
            NumberToken token;
            if (c == 'L' && position_ + 1 < line_.size() && UpperAsciiChar(line_[position_ + 1]) == 'O') {
                ReadHead();
            } else if (c == 'L') {
                Skip(1);
                if (!ReadToken(token))
                    return false;
                const auto n = static_cast<std::uint32_t>(token.SignedValue());
                lineType_ = static_cast<std::int16_t>(n & 0xFFFFu);
                lineGroup_ = static_cast<std::int16_t>(n >> 16) + 1;
            } else if (c == 'P') {
                Skip(1);
                if (!ReadToken(token))
                    return false;
                const int pen = static_cast<std::int16_t>(token.SignedValue() & 0xFFFF);
                penNumber_ = pen == kPenZeroValue ? 0 : pen;
            } else if (c == 'D') {
                Skip(2);
                if (!ReadToken(token))
                    return false;
            } else {
                if (!ReadToken(token) || !AddVertices(token))
                    return false;
            }
        }
    }

    // The next line that is not empty takes the place of this one; false at the end of the file.
    bool TakeNextLine()
    {
        std::string piece;
        while (pieces_.Next(piece)) {
            if (piece.empty() || IsLineEnd(piece[0]))
                continue;
            line_ = piece;
            position_ = 0;
            return true;
        }
        return false;
    }

    // "LOT", an optional '*' and blanks, then the ID up to the next comma or the line's end, of which
    // the first kMaxIdLength characters are kept without blanks at either end, which the writer
    // could not write back (see IsStorableStringId). An ID cannot begin with '*' either, so every
    // star before it is taken as the marker: the writer writes one, and the ID comes back as read.
    void ReadHead()
    {
        Skip(3);
        while (!AtEnd() && (Current() == ' ' || Current() == '*'))
            ++position_;
        const std::size_t comma = line_.find(',', position_);
        std::string id;
        if (comma == std::string::npos) {
            id = line_.substr(position_);
            while (!id.empty() && IsLineEnd(id.back()))
                id.pop_back();
            position_ = line_.size();
        } else {
            id = line_.substr(position_, comma - position_);
            position_ = comma + 1;
        }
        id_ = TrimBlanks(std::string_view(id).substr(0, kMaxIdLength));
    }

    // A digit run; false when its value does not fit a 32-bit number.
    bool ReadDigits(std::int32_t& value)
    {
        std::int64_t sum = 0;
        while (!AtEnd() && IsDigit(Current())) {
            sum = sum * 10 + (Current() - '0');
            if (sum > std::numeric_limits<std::int32_t>::max())
                return false;
            ++position_;
        }
        value = static_cast<std::int32_t>(sum);
        return true;
    }

    // A number token.
    bool ReadToken(NumberToken& token)
    {
        if (!AtEnd() && (Current() == '+' || Current() == '-')) {
            token.sign = Current() == '+' ? 1 : -1;
            ++position_;
        }
        if (!ReadDigits(token.first))
            return false;
        if (!AtEnd() && Current() == '.') {
            ++position_;
            if (!AtEnd() && IsDigit(Current())) {
                std::int32_t second = 0;
                if (!ReadDigits(second))
                    return false;
                token.second = second;
            }
        }
        // The character after the token goes with it, except a line end: the record then goes on
        // in the next line, as it does after a comma.
        if (!AtEnd() && !IsLineEnd(Current()))
            Skip(1);
        return true;
    }

    // The token's vertices, starting a string with the current settings when none is begun.
    bool AddVertices(const NumberToken& token)
    {
        if (!stringBegun_) {
            into_.AddString(id_, PenWordFromNumber(penNumber_), lineType_, lineGroup_, std::string(), 1);
            stringBegun_ = true;
        }
        if (token.sign != 0)
            return AddVertex(token.first, token.sign > 0 ? kClockwiseCentreFlags : kAnticlockwiseCentreFlags);
        if (!token.second)
            return AddVertex(token.first, 0);
        const std::int64_t first = token.first;
        const std::int64_t last = *token.second;
        const std::int64_t step = last < first ? -1 : 1;
        const std::int64_t count = (last - first) * step + 1;
        if (count > kMaxRecords)
            return false;
        if (!TakeVertices(count))
            return false;
        for (std::int64_t n = first; n != last + step; n += step)
            into_.InsertVertex(-1, -1, static_cast<int>(n), -1, 0);
        return true;
    }

    bool AddVertex(int pointNumber, std::uint8_t flags)
    {
        if (!TakeVertices(1))
            return false;
        into_.InsertVertex(-1, -1, pointNumber, -1, flags);
        return true;
    }

    // Counts vertices against the limit; false (the folder would hold too many) beyond it.
    bool TakeVertices(std::int64_t count)
    {
        if (count > verticesLeft_) {
            failure_ = ParseFailure::TooManyVertices;
            return false;
        }
        verticesLeft_ -= count;
        return true;
    }

    TextFilePieces& pieces_;
    CStringStore& into_;
    std::int64_t verticesLeft_;
    ParseFailure failure_ = ParseFailure::None;
    std::string line_;
    std::size_t position_ = 0;
    bool stringBegun_ = false;
    // Settings that carry over from string to string.
    std::string id_;
    int penNumber_ = 0;
    int lineType_ = 1;
    int lineGroup_ = 1;
};

// Writes a record as lines: one line, unless it is long and can be broken after a comma.
void AppendRecordLines(std::string record, std::string& text)
{
    while (record.size() + 1 >= kLongRecordLength) {
        const std::size_t comma = record.rfind(',', kBreakSearchLength - 1);
        if (comma == std::string::npos)
            break;
        text += record.substr(0, comma + 1);
        text += kLineEnd;
        record.erase(0, comma + 1);
    }
    text += record;
    text += kLineEnd;
}

// The L value of a string: its line type plus 65536 times its line group less one, which the reader
// takes apart as the low 16 bits (signed) and the high 16 bits (signed) plus one. A negative line
// type borrows one from the high half, so its group is written one higher; but not group 1, since
// the 0 the reader then finds stands for 1 as well. The store keeps both within what this holds.
std::int32_t LineValue(int lineType, int lineGroup)
{
    const std::int64_t group = lineGroup > 0 ? lineGroup : 1;
    const std::int64_t borrowed = lineType < 0 && group > 1 ? 1 : 0;
    return static_cast<std::int32_t>(lineType + 65536 * (group - 1 + borrowed));
}

// The record of string s: head, vertices with ascending runs joined, and E.
std::string TextFileRecord(const CStringStore& store, int s)
{
    const CStringHeader* header = store.GetString(s);
    int pen = PenNumberFromWord(header->penWord);
    if (pen == 0)
        pen = kPenZeroValue;
    std::string record = "LOT " + header->id + ",P" + std::to_string(pen) + ",L" +
                         std::to_string(LineValue(header->lineType, header->lineGroup));

    bool runOpen = false;
    std::int64_t runFirst = 0;
    std::int64_t runLast = 0;
    auto closeRun = [&] {
        if (runOpen && runLast == runFirst + 1)
            record += "," + std::to_string(runLast);
        else if (runOpen && runLast != runFirst)
            record += "." + std::to_string(runLast);
        runOpen = false;
    };
    for (const CStringVertex& vertex : header->vertices) {
        const std::uint8_t arcBits = vertex.flags & kVertexArcBits;
        if (arcBits != 0) {
            closeRun();
            record += (arcBits == kVertexArcClockwise ? ",+" : ",-") + std::to_string(vertex.pointNumber);
        } else if (runOpen && vertex.pointNumber == runLast + 1) {
            runLast = vertex.pointNumber;
        } else {
            closeRun();
            record += "," + std::to_string(vertex.pointNumber);
            runOpen = true;
            runFirst = runLast = vertex.pointNumber;
        }
    }
    closeRun();
    return record + ",E";
}

// Whether the folder's text file can be named from these, else the error text.
bool CheckTextFileName(const std::string& name, const std::string& job, std::string* error)
{
    if (IsSafeNameComponent(TextFileStem(name)) && IsSafeNameComponent(job))
        return true;
    if (error != nullptr)
        *error = FormatC(kInvalidFileNameMessage, TextFileStem(name).c_str(), job.c_str());
    return false;
}

}  // namespace

bool IsStorableStringId(std::string_view id, std::string* message)
{
    const char* problem = nullptr;
    if (id.find(',') != std::string_view::npos)
        problem = kIdWithComma;
    else if (id.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        problem = kIdWithLineBreak;
    else if (TrimBlanks(id).size() != id.size())
        problem = kIdWithOuterBlank;
    else if (id.starts_with('*'))
        problem = kIdWithLeadingStar;
    if (problem != nullptr && message != nullptr)
        *message = problem;
    return problem == nullptr;
}

std::string CStringFolder::TextFilePath() const
{
    return JobFileFoundOrNamed(drive_ + directory_, TextFileStem(name_) + "." + job_);
}

int CStringFolder::ReadTextFile(std::string* error)
{
    if (!CheckTextFileName(name_, job_, error))
        return -1;
    const std::string path = TextFilePath();
    std::vector<std::uint8_t> bytes;
    std::string problem = ReadWholeFile(path, kLargestTextFile, bytes);
    if (problem.empty()) {
        try {
            problem = ReadTextFileBytes(path, bytes);
        } catch (const std::bad_alloc&) {
            problem = FormatC(kOutOfMemoryMessage, path.c_str());
        }
    }
    if (problem.empty())
        return 0;
    if (error != nullptr)
        *error = problem;
    return -1;
}

std::string CStringFolder::ReadTextFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    int vertices = 0;
    for (int s = 0; s < strings_.GetStringCount(); ++s)
        vertices += strings_.GetVertexCount(s);
    TextFilePieces pieces(bytes);
    CStringStore read;
    FolderTextParser parser(pieces, read, kMaxFolderVertices - vertices);
    switch (parser.Parse()) {
    case ParseFailure::UnreadableNumber:
        return FormatC(kUnreadableLineMessage, path.c_str(), pieces.LineNumber());
    case ParseFailure::TooManyVertices:
        return FormatC(kTooManyVerticesMessage, path.c_str(), pieces.LineNumber(), kMaxFolderVertices);
    case ParseFailure::None: break;
    }
    for (int s = 0; s < read.GetStringCount(); ++s) {
        const CStringHeader* header = read.GetString(s);
        AddStringRecord(header->id, header->stringClass, header->penWord, header->lineType, header->lineGroup,
                        header->visible);
        for (const CStringVertex& vertex : header->vertices)
            AppendVertex(vertex.pointNumber, vertex.flags);
    }
    return {};
}

bool CStringFolder::WriteTextFile(std::string* error) const
{
    if (!CheckTextFileName(name_, job_, error))
        return false;
    const std::string path = TextFilePath();
    std::string text;
    try {
        for (int s = 0; s < strings_.GetStringCount(); ++s) {
            if (strings_.GetVertexCount(s) < 2)
                continue;
            std::string problem;
            if (!IsStorableStringId(strings_.GetString(s)->id, &problem)) {
                if (error != nullptr)
                    *error = FormatC(kUnstorableIdMessage, path.c_str(), strings_.GetString(s)->id.c_str(),
                                     problem.c_str());
                return false;
            }
            AppendRecordLines(TextFileRecord(strings_, s), text);
        }
    } catch (const std::bad_alloc&) {
        if (error != nullptr)
            *error = FormatC(kOutOfMemoryMessage, path.c_str());
        return false;
    }
    SafeFileWriter writer;
    if (writer.Open(path) && writer.Write(text.data(), text.size()) && writer.Commit())
        return true;
    if (error != nullptr)
        *error = writer.Error();
    return false;
}

}  // namespace qm
