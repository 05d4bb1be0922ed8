/*
 * Derives the program's folders from the path of the running executable, one parent at a time, and
 * lets the environment and then the shared profile override the Variable folder. A failed lookup
 * travels through these steps as an empty string.
 */
#include "platform/ProgramFolders.h"

#include "platform/FileNames.h"
#include "platform/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qm {

namespace {

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace

std::string ProgramFolder()
{
    // Kept after the first call, even when the lookup failed and the result is empty.
    static const std::string folder = FolderOfPath(ExecutablePath());
    return folder;
}

std::string BaseFolderOf(const std::string& programPath)
{
    return FolderOfPath(FolderOfPath(programPath));
}

std::string BaseFolder()
{
    return FolderOfPath(ProgramFolder());
}

std::string VariableFolder()
{
    // Read at each call; a variable set to nothing counts as unset.
    if (const char* forTests = std::getenv("QM_VARIABLE_DIR"); forTests && forTests[0] != '\0')
        return WithTrailingSlash(forTests);
    std::string fromProfile = Profile::Instance().GetProfileString(kOptionsSection, "VariableFolder");
    if (!fromProfile.empty())
        return WithTrailingSlash(std::move(fromProfile));
    const std::string base = BaseFolder();
    // Without this check an unknown base would give "Variable/", a path relative to the working
    // directory.
    return base.empty() ? std::string() : base + "Variable/";
}

std::string HelpFilePath()
{
    const std::string base = BaseFolder();
    return base.empty() ? std::string() : base + "Help/qm.hlp";
}

}  // namespace qm
