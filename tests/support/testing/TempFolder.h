#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as a job folder: its path with a trailing '/'.
    std::string Folder() const { return path_.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Lets other users read the folder and the files in it, and not write into the folder: for a
    // test whose child runs as another user to find writes refused.
    void LetOthersOnlyRead() const;

private:
    std::filesystem::path path_;
};

}  // namespace qm::test
