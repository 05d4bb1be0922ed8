#pragma once

#include <string>

namespace qm {

// The job settings file <job>.JOB: a text file of section header lines "[section]" and value lines
// "key=value". Sections and keys compare without case. Lines may end with LF or CR LF; a rewrite
// writes CR LF throughout, as the Windows program did. A missing file reads as all defaults.
class CJobSettingsFile {
public:
    CJobSettingsFile(const std::string& drive, const std::string& folder, const std::string& job);

    // The value of the key in the section (the first such key of the first such section that holds
    // it), or the default. A file that exists but cannot be read (no regular file, or larger than a
    // settings file can be) gives the default, with a message.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // ReadString with the default formatted "%d", read as a decimal number (0 for text that is no
    // number, clamped to the range of int).
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const;

    // Rewrite the file with the key's value line in the section: it replaces the key's line, else
    // ends the section, else a new section is appended at the end of the file. The new file is
    // written to a temporary file of a unique name (see SafeFileWriter) and renamed over <job>.JOB;
    // a read-only <job>.JOB is not replaced. False (with a message shown, naming the file and the
    // reason) when that fails, and for a section, key or value that holds a line break or a key that
    // holds '='.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);

    // The settings file: an existing <job>.JOB in any case, else the name in its documented case.
    std::string FilePath() const;

private:
    std::string folder_;
    std::string job_;
};

}  // namespace qm
