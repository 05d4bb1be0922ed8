/*
 * Reads and rewrites single values in a job's sectioned text file. No contents are kept between
 * calls: each read or write finds the file, loads it whole and splits it into lines. ReadString
 * and RewrittenText walk those lines with the same header and key tests, so a value just written
 * is the one read back. WriteString builds the complete new text in memory and hands it to a
 * SafeFileWriter in the order Open, Write, Commit; the integer methods go through the string ones.
 */
#include "jobdb/JobSettingsFile.h"

#include "common/NumberText.h"
#include "common/TextBlanks.h"
#include "jobdb/JobPath.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qm {

namespace {

constexpr char kFailedToCreateJobFile[] = "Failed to create JOB file %s";
constexpr char kFailedToOpenTmpFile[] = "Failed to open TMP file %s";
constexpr char kFailedToReadJobFile[] = "Failed to read JOB file %s";
constexpr char kFailedToWriteTmpFile[] = "Failed to write TMP file %s";
constexpr char kFailedToReplaceJobFile[] = "Failed to replace JOB file %s with %s";
constexpr char kLineEnd[] = "\r\n";
// The file holds a few lines of the program's own and whatever sections other tools keep there;
// 1 MB is a thousand times more than they write, and a bigger file is no settings file.
constexpr std::size_t kLargestSettingsFile = 1u << 20;

// The message of a failed step followed by the reason, naming the file.
void ShowFailure(const std::string& message, const std::string& reason)
{
    UiServices::Current().Message(reason.empty() ? message : message + "\n" + reason, MessageIcon::Error);
}

bool HoldsLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// The file's lines without their line ends (LF or CR LF).
std::vector<std::string> SplitLines(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!rest.empty()) {
        // Without a further LF, end is npos and substr takes all that is left, so an unended last
        // line counts. A final LF adds no empty line: "a\r\nb\n" gives "a" and "b".
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

// The section name of a header line "[name]" (trimmed); nothing for other lines.
std::optional<std::string_view> SectionOfHeader(std::string_view line)
{
    // The size test must come first: front and back need a character, and the length below must
    // not wrap around. The brackets have to be the line's first and last characters; only the name
    // within is trimmed, so "[ Plot ]" gives "Plot".
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return TrimBlanks(line.substr(1, line.size() - 2));
}

// True when the line is a value line of the key ("key=...").
bool IsLineOfKey(std::string_view line, const std::string& key)
{
    // The first '=' ends the key, so a value may hold more of them. The key is not trimmed: "Size
    // =3" is no line of "Size".
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && EqualIgnoringAsciiCase(line.substr(0, equals), key);
}

std::string ValueLine(const std::string& key, const std::string& value)
{
    return key + "=" + value + kLineEnd;
}

std::string HeaderLine(const std::string& section)
{
    return "[" + section + "]" + kLineEnd;
}

// The file rewritten with the value line of the key in the section.
std::string RewrittenText(const std::vector<std::string>& lines, const std::string& section,
                          const std::string& key, const std::string& valueLine)
{
    std::string text;
    // inSection is true only while the line can still be placed in the section being copied;
    // written ensures that the value line goes in once.
    bool inSection = false;
    bool written = false;
    for (const std::string& line : lines) {
        if (const std::optional<std::string_view> name = SectionOfHeader(line)) {
            // The next header ends the section without the key having been found, so the line goes
            // in just before it: adding y=2 to A in "[A]", "x=1", "[B]" gives "[A]", "x=1", "y=2",
            // "[B]".
            if (inSection && !written) {
                text += valueLine;
                written = true;
            }
            // Once the line is written, later sections of the same name are copied unchanged.
            inSection = !written && EqualIgnoringAsciiCase(*name, section);
        } else if (inSection && IsLineOfKey(line, key)) {
            text += valueLine;
            written = true;
            // Leaving the section lets later duplicates of the key pass through as they are;
            // ReadString takes the first one. The continue drops the old line.
            inSection = false;
            continue;
        }
        text += line + kLineEnd;
    }
    // The section was the last of the file, so no header came to end it.
    if (inSection && !written) {
        text += valueLine;
        written = true;
    }
    if (!written)
        text += HeaderLine(section) + valueLine;
    return text;
}

}  // namespace

CJobSettingsFile::CJobSettingsFile(const std::string& drive, const std::string& folder,
                                   const std::string& job)
    : folder_(drive + folder), job_(job)
{
}

std::string CJobSettingsFile::FilePath() const
{
    return JobFileFoundOrNamed(folder_, job_ + ".JOB");
}

std::string CJobSettingsFile::ReadString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const
{
    const std::string path = FilePath();
    // Tested before reading, so that a job without settings gives the default with no message.
    if (FileIsMissing(path))
        return defaultValue;
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = ReadWholeFile(path, kLargestSettingsFile, bytes); !problem.empty()) {
        ShowFailure(FormatC(kFailedToReadJobFile, path.c_str()), problem);
        return defaultValue;
    }
    bool inSection = false;
    for (const std::string& line : SplitLines(bytes)) {
        // Each header decides anew, so the search goes on in a later section of the same name when
        // an earlier one lacks the key.
        if (const std::optional<std::string_view> name = SectionOfHeader(line))
            inSection = EqualIgnoringAsciiCase(*name, section);
        else if (inSection && IsLineOfKey(line, key))
            return line.substr(line.find('=') + 1);
    }
    return defaultValue;
}

int CJobSettingsFile::ReadInt(const std::string& section, const std::string& key, int defaultValue) const
{
    // The default travels as text too, so a missing key and a stored number take the same path.
    // The clamp matters where long is wider than int: 3000000000 becomes 2147483647 instead of
    // being cut to other bits.
    const long value = ReadLeadingLong(ReadString(section, key, FormatC("%d", defaultValue)));
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool CJobSettingsFile::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value)
{
    // A line break would split the entry into lines that could pass for headers or other keys. A
    // key "a=b" would be read back as key "a", since IsLineOfKey stops at the first '='.
    if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value) ||
        key.find('=') != std::string::npos) {
        return false;
    }
    const std::string jobPath = FilePath();
    const std::string valueLine = ValueLine(key, value);

    std::string text;
    std::vector<std::uint8_t> bytes;
    const bool missing = FileIsMissing(jobPath);
    if (missing) {
        text = HeaderLine(section) + valueLine;
    } else if (const std::string problem = ReadWholeFile(jobPath, kLargestSettingsFile, bytes);
               !problem.empty()) {
        // Going on without the old contents would replace all the other sections with this one
        // value.
        ShowFailure(FormatC(kFailedToReadJobFile, jobPath.c_str()), problem);
        return false;
    } else {
        text = RewrittenText(SplitLines(bytes), section, key, valueLine);
    }

    SafeFileWriter writer;
    if (!writer.Open(jobPath)) {
        // For a new file the message names the job file itself, otherwise the temporary file.
        ShowFailure(missing ? FormatC(kFailedToCreateJobFile, jobPath.c_str())
                            : FormatC(kFailedToOpenTmpFile, writer.TemporaryPath().c_str()),
                    writer.Error());
        return false;
    }
    // Taken before Commit because the message of a failed replacement names both files.
    const std::string tmpPath = writer.TemporaryPath();
    if (!writer.Write(text.data(), text.size())) {
        ShowFailure(FormatC(kFailedToWriteTmpFile, tmpPath.c_str()), writer.Error());
        return false;
    }
    // Until this succeeds <job>.JOB still holds its old contents, so the earlier returns lose only
    // the new value.
    if (!writer.Commit()) {
        ShowFailure(FormatC(kFailedToReplaceJobFile, jobPath.c_str(), tmpPath.c_str()), writer.Error());
        return false;
    }
    return true;
}

bool CJobSettingsFile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, FormatC("%d", value));
}

}  // namespace qm
