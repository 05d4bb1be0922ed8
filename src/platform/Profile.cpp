/*
 * Keeps an INI file in memory as a list of raw lines and answers lookups by scanning that list, so
 * there is no parsed map to keep in step with the text. Load fills the list and decides whether
 * writing is allowed; the getters and WriteProfileString all go through Find to locate an entry. A
 * write edits a copy of the list, has Save put it on disk, and replaces the list in memory only
 * after that has succeeded. Since whole lines are kept, comments and unknown text survive a
 * rewrite.
 */
#include "platform/Profile.h"

#include "platform/AsciiCase.h"
#include "platform/FileReading.h"
#include "platform/ProgramName.h"
#include "platform/SafeFileWriter.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace qm {

namespace {

// The profile holds one user's settings: recent files, window places and dialog values, a few
// hundred lines. 4 MB is a thousand times that.
constexpr std::size_t kLargestProfile = 4u << 20;

bool SameNoCase(std::string_view a, std::string_view b)
{
    return EqualIgnoringAsciiCase(a, b);
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsComment(std::string_view line)
{
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// The name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    // The size check keeps a lone "[" from serving as both brackets; "[]" passes and gives an
    // empty name. Nothing is trimmed, so a line with a blank after the "]" is not a header.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

// The key of a "key=value" line; nothing for headers, comments and other lines.
std::optional<std::string_view> KeyOf(std::string_view line)
{
    // Headers are ruled out before the search for '=', so "[a=b]" is a section and not a key "[a".
    if (SectionName(line) || IsComment(line))
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Blanks before the '=' stay part of the key: "Width =5" does not match "Width".
    return line.substr(0, equals);
}

// Both members are indexes into the scanned lines. When both are empty the section does not exist,
// and WriteProfileString appends it.
struct Place {
    std::optional<std::size_t> keyLine;     // the line of the key, when it exists
    std::optional<std::size_t> sectionEnd;  // where a new key of the first matching section goes
};

// Where key of section is, or where it would go.
Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Place place;
    bool inSection = false;
    bool firstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (const auto name = SectionName(line)) {
            inSection = SameNoCase(*name, section);
            // True only for the first matching header, while sectionEnd is still empty. When a
            // section appears twice, keys are looked for in both, but a new key goes into the
            // first.
            firstSection = inSection && !place.sectionEnd;
            if (firstSection)
                place.sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = KeyOf(line);
        if (lineKey && SameNoCase(*lineKey, key)) {
            // The first match wins: a later duplicate of the key is neither read nor rewritten.
            place.keyLine = i;
            return place;
        }
        // New keys go after the section's last non-blank line, before the blank lines that part it
        // from the next section.
        if (firstSection && !line.empty())
            place.sectionEnd = i + 1;
    }
    return place;
}

bool IsStorableKey(std::string_view key)
{
    // A key must come back from KeyOf unchanged after a reload. "a=b" would be read as key "a",
    // and "[a" with the value "b]" would turn into a header.
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && !IsComment(key);
}

std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, since it would make the location depend on the
    // working directory.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config";
    return ".config";
}

}  // namespace

Profile::Profile(std::string path)
{
    Load(std::move(path));
}

Profile& Profile::Instance()
{
    // The path is worked out on the first call only; a later change of the environment takes
    // effect only through SetLocationForTests with an empty path.
    static Profile profile(StandardPath());
    return profile;
}

void Profile::SetLocationForTests(const std::string& filePath)
{
    Instance().Load(filePath.empty() ? StandardPath() : filePath);
}

std::string Profile::StandardPath()
{
    return ConfigHome() + "/" + kProfileKey + "/" + kProgramTitle + ".ini";
}

void Profile::Load(std::string path)
{
    path_ = std::move(path);
    // SetLocationForTests runs this again on the shared profile, so everything from the earlier
    // file has to go first.
    lines_.clear();
    lastError_.clear();
    readable_ = true;

    std::error_code status;
    // A missing file is a normal start: the list stays empty and readable_ stays true, so the
    // first write can create it. A failed check, for example in a folder that may not be searched,
    // counts as unreadable instead.
    if (!std::filesystem::exists(path_, status) && !status)
        return;
    std::vector<std::uint8_t> bytes;
    if (status || !ReadWholeFile(path_, kLargestProfile, bytes).empty()) {
        // Writing now would replace the settings we could not read with the few written later.
        readable_ = false;
        lastError_ = "Unable to read the settings file " + path_;
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    // A final line end adds no empty line, and a last line without one is still kept:
    // "a=1\r\n\r\nb=2" becomes "a=1", "" and "b=2".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Save writes '\n' alone, so a file with "\r\n" line ends changes to '\n' at the first
        // write that alters a value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const Place place = Find(lines_, section, key);
    if (!place.keyLine)
        return defaultValue;
    std::string_view text = lines_[*place.keyLine];
    // The '=' is certain to be found, because Find reports only lines from which KeyOf got a key.
    text.remove_prefix(text.find('=') + 1);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared to refuse
    // "12px". A number beyond int sets the error, and a leading '+' is refused too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return defaultValue;
    return value;
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const
{
    const Place place = Find(lines_, section, key);
    if (!place.keyLine)
        return std::string(defaultValue);
    const std::string& line = lines_[*place.keyLine];
    // Unlike in GetProfileInt, blanks are kept: "Name= x" gives " x".
    return line.substr(line.find('=') + 1);
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int value)
{
    // The longest int, "-2147483648", takes 11 characters. to_chars adds no terminating zero, so
    // the length comes from the end pointer.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;  // an int always fits
    return WriteProfileString(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break in any part would split the entry in two at the next load. These checks come
    // before any change, so a refused write leaves lines and file alone.
    if (section.empty() || HasLineBreak(section) || !IsStorableKey(key) || HasLineBreak(value)) {
        lastError_ = "The setting " + std::string(key) + " cannot be stored in the settings file";
        return false;
    }
    if (!readable_) {
        lastError_ = "Unable to read the settings file " + path_ + "; it is left as it is";
        return false;
    }
    Lines lines = lines_;
    const Place place = Find(lines, section, key);
    if (place.keyLine) {
        std::string& line = lines[*place.keyLine];
        // The text up to the '=' stays, and with it the key's spelling: writing 7 to "width" over
        // "Width=5" gives "Width=7".
        line = line.substr(0, line.find('=') + 1) + std::string(value);
    } else if (place.sectionEnd) {
        // With "[A]", "x=1", "", "[B]", a new key of A has sectionEnd 2 and lands right after
        // "x=1", ahead of the blank line.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd),
                     std::string(key) + "=" + std::string(value));
    } else {
        if (!lines.empty() && !lines.back().empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + std::string(value));
    }
    // A value written again as it stands leaves the file alone (a job's save writes its units
    // every time).
    if (lines == lines_) {
        lastError_.clear();
        return true;
    }
    if (!Save(lines))
        return false;
    // Done only after a successful save. Otherwise the comparison above would take a retry for an
    // unchanged value and skip the write.
    lines_ = std::move(lines);
    lastError_.clear();
    return true;
}

bool Profile::Save(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    std::error_code ignored;
    // The error can be ignored because without the folder the write below fails and reports the
    // reason.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    std::string error;
    if (!WriteFileReplacing(path_, std::vector<std::uint8_t>(text.begin(), text.end()), &error)) {
        lastError_ = error.empty() ? "Unable to write the settings file " + path_ : error;
        return false;
    }
    return true;
}

}  // namespace qm
