#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The program's settings under "Quillmark Software", kept as an INI file:
// $XDG_CONFIG_HOME/Quillmark Software/Quillmark.ini ($HOME/.config when XDG_CONFIG_HOME is unset).
// Sections and keys keep the program's names ("Options", "ScreenText", "Recent File List", ...) and
// compare without regard to ASCII case; an existing entry keeps the spelling it was first written
// with.
//
// The file is read once, when the profile is first used, and every write that changes a value saves
// the whole file at once through a temporary file renamed over the old one (a value written again
// as it stands leaves the file alone). A failed save leaves the file and the
// values in memory as they were and returns false, with the reason in LastError(). A file that
// exists but cannot be read is never overwritten: every write to it fails.
//
// File layout: "[section]" lines, then "key=value" lines; the value is every byte after the first
// '=', stored as given. Lines the profile does not understand (comments starting with ';' or '#',
// lines without '=') are kept on rewrite. A value holding a line break, or a key holding a line
// break or '=' or starting with '[', ';' or '#', cannot be stored and is refused.
//
// Tests: SetLocationForTests points the process-wide profile at a file of their own (typically in
// a qm::test::TempFolder), so no test reads or writes the user's settings; an empty path goes back
// to the standard location. A test may also construct a Profile on a file of its own.
// The section of the program's general options.
inline constexpr const char* kOptionsSection = "Options";
// The key, in the options section, of the version the About box and the splash window show.
inline constexpr const char* kVersionKey = "VERSION";

class Profile {
public:
    // A profile kept in the file at path; the file need not exist yet.
    explicit Profile(std::string path);

    // The profile the whole program shares, at the standard location (or the one set for tests).
    static Profile& Instance();
    // Reloads the shared profile from filePath; "" means the standard location.
    static void SetLocationForTests(const std::string& filePath);
    // The standard location of the profile file.
    static std::string StandardPath();

    // The whole number stored under section and key; defaultValue when there is none or when the
    // stored text is not a decimal whole number in the range of int (blanks around it allowed).
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const;

    bool WriteProfileInt(std::string_view section, std::string_view key, int value);
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Path() const { return path_; }
    // Why the last failed write failed (or why the file could not be read); empty when nothing failed.
    const std::string& LastError() const { return lastError_; }

private:
    // The file's lines without their line ends.
    using Lines = std::vector<std::string>;

    void Load(std::string path);
    bool Save(const Lines& lines);

    std::string path_;
    Lines lines_;
    bool readable_ = true;  // false when the file exists but could not be read: writes are refused
    std::string lastError_;
};

}  // namespace qm
