#include "platform/ProgramFolders.h"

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

// The folder part of a path, up to and with its last '/'; "/" stays "/".
std::string FolderOf(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return {};
    return trimmed.substr(0, slash + 1);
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
    static const std::string folder = FolderOf(ExecutablePath());
    return folder;
}

std::string BaseFolderOf(const std::string& programPath)
{
    return FolderOf(FolderOf(programPath));
}

std::string BaseFolder()
{
    return FolderOf(ProgramFolder());
}

std::string VariableFolder()
{
    if (const char* forTests = std::getenv("QM_VARIABLE_DIR"); forTests && forTests[0] != '\0')
        return WithTrailingSlash(forTests);
    std::string fromProfile = Profile::Instance().GetProfileString("Options", "VariableFolder");
    if (!fromProfile.empty())
        return WithTrailingSlash(std::move(fromProfile));
    const std::string base = BaseFolder();
    return base.empty() ? std::string() : base + "Variable/";
}

std::string HelpFilePath()
{
    const std::string base = BaseFolder();
    return base.empty() ? std::string() : base + "Help/qm.hlp";
}

}  // namespace qm
