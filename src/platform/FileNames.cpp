/*
 * Finds files by name without regard to ASCII case, checks names before they are joined to a
 * folder, and splits and builds paths at '/'. Folder scans report file system errors as fewer or
 * no results instead of throwing them.
 */
#include "platform/FileNames.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace qm {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsRegularFile(const std::filesystem::path& path)
{
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // regular file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name)
{
    // A name that is not one plain component could reach outside the folder.
    if (!IsSafeNameComponent(name))
        return {};
    const std::filesystem::path base(folder.empty() ? std::string(".") : folder);
    // An exact match wins without a scan of the folder.
    if (IsRegularFile(base / name))
        return (base / name).string();

    // Of several names that differ only in case, the first in byte order, so the choice is stable.
    std::string found;
    std::error_code error;
    std::filesystem::directory_iterator entry(base, error);
    // An error on opening or advancing ends the scan, and what was found up to then still counts.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        // Of "a.TXT" and "A.txt" the second is taken, as 'A' sorts before 'a'. The file test comes
        // last because it may have to ask the file system.
        if (EqualIgnoringAsciiCase(candidate, name) && (found.empty() || candidate < found) &&
            IsRegularFile(entry->path())) {
            found = candidate;
        }
    }
    return found.empty() ? std::string() : (base / found).string();
}

bool IsSafeNameComponent(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Refuses a drive prefix such as "c:" or "c:x".
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':')
        return false;
    for (char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented names would be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::vector<std::string> FileNamesWithExtension(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // Separate from the loop's error, so one entry that cannot be examined does not end the
        // scan.
        std::error_code kindError;
        // The extension must bring its dot, or "txt" would match "mytxt" too. A name that is
        // nothing but the extension is left out.
        if (name.size() > extension.size() &&
            EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                   extension) &&
            entry->is_regular_file(kindError))
            names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderOfPath(const std::string& path)
{
    std::string trimmed = path;
    // Trailing slashes do not count: "/a/b/" gives "/a/". The root "/" is kept and gives itself.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return {};
    return trimmed.substr(0, slash + 1);
}

// The folder keeps its slash, so the two parts joined give the path back; "a/b/" has an empty
// name.
FolderAndName SplitFolderAndName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string JobFileFoundOrNamed(const std::string& folder, const std::string& name)
{
    const std::string existing = FindFileNoCase(folder, name);
    // Joined without a separator, so folder must end in its slash.
    return existing.empty() ? folder + name : existing;
}

bool IsJobFileName(const std::string& name, const std::string& job)
{
    if (job.empty() || name.size() <= job.size())
        return false;
    // For the job "K12", "list.k12" matches here by its extension; "K12.txt" and "k12 old.txt"
    // match below, while "K123.txt" does not.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && EqualIgnoringAsciiCase(std::string_view(name).substr(dot + 1), job))
        return true;
    const char after = name[job.size()];
    return (after == '.' || after == ' ') &&
           EqualIgnoringAsciiCase(std::string_view(name).substr(0, job.size()), job);
}

bool FileIsMissing(const std::string& path)
{
    struct stat status {};
    // Other failures, such as a folder that may not be searched, do not count as missing.
    return ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

std::string JobFilePath(const std::string& drive, const std::string& folder, const std::string& name,
                        const std::string& extension)
{
    // The dot is added here, while drive and folder must bring their own separators.
    return drive + folder + name + "." + extension;
}

}  // namespace qm
