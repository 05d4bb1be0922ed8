/*
 * Finds a tool's file and starts it as a detached process. Launch first has LocateTool search the
 * profile, the program's folder and PATH, and turns a failed search into a result that says where
 * it looked. Otherwise it builds the arguments and the environment, adding the entries collected
 * by SetEnvironmentEntry, so these must be set before the launch they are meant for.
 */
#include "shell/QtToolLauncher.h"

#include "platform/Profile.h"
#include "platform/ProgramFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdlib>

namespace qm {

namespace {

// Decodes with the file name encoding, so paths and arguments held as local bytes become the text
// that Qt expects.
QString LocalText(const std::string& text)
{
    return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// The folders of PATH in order, each ending with '/'.
std::vector<std::string> PathFolders()
{
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    const std::string entries = path ? path : "";
    std::size_t start = 0;
    // The <= lets the last entry through, and start then passes the size and ends the loop.
    // "/usr/bin::/opt/" gives "/usr/bin/" and "/opt/"; the empty entry between the colons is
    // dropped.
    while (start <= entries.size()) {
        std::size_t end = entries.find(':', start);
        if (end == std::string::npos)
            end = entries.size();
        std::string folder = entries.substr(start, end - start);
        if (!folder.empty())
            folders.push_back(folder.back() == '/' ? folder : folder + '/');
        start = end + 1;
    }
    return folders;
}

// Where a tool is: its file (empty when none was found) and whether it may be executed, or where
// it was looked for.
struct ToolLocation {
    std::string path;
    bool executable = false;
    ToolSearch searched;
};

// The record of places searched is returned only when no file was found; a location with a path
// carries an empty one.
ToolLocation LocateTool(const std::string& tool)
{
    ToolLocation location;
    const std::string named = Profile::Instance().GetProfileString(kToolsSection, tool);
    if (!named.empty()) {
        const QFileInfo info(LocalText(named));
        // A file named by the profile settles the search even when it may not be executed. A name
        // that leads to no file is kept for the report and the folders are tried.
        if (info.isFile())
            return {named, info.isExecutable(), {}};
        location.searched.namedByProfile = named;
    }
    const std::vector<std::string> pathFolders = PathFolders();
    location.searched.programFolder = ProgramFolder();
    location.searched.path = !pathFolders.empty();
    std::vector<std::string> folders = pathFolders;
    if (!location.searched.programFolder.empty())
        folders.insert(folders.begin(), location.searched.programFolder);
    std::string notExecutable;
    for (const std::string& folder : folders) {
        // Joined without a separator, so each folder has to end with '/'.
        const std::string candidate = folder + tool;
        const QFileInfo info(LocalText(candidate));
        if (info.isFile() && info.isExecutable())
            return {candidate, true, {}};
        // Keeps the first such file, while the search goes on for an executable one further along.
        if (info.isFile() && notExecutable.empty())
            notExecutable = candidate;
    }
    if (!notExecutable.empty())
        return {notExecutable, false, {}};
    return location;
}

}  // namespace

void QtToolLauncher::SetEnvironmentEntry(const std::string& name, const std::string& value)
{
    // Replacing in place keeps each name in the list once.
    for (auto& entry : environment_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    environment_.emplace_back(name, value);
}

ToolLaunchResult QtToolLauncher::Launch(const std::string& tool, const std::vector<std::string>& arguments)
{
    ToolLocation location = LocateTool(tool);
    if (location.path.empty())
        return {ToolLaunchStatus::NotFound, {}, {}, std::move(location.searched)};
    if (!location.executable)
        return {ToolLaunchStatus::NotExecutable, location.path, {}, {}};

    QStringList argumentList;
    for (const std::string& argument : arguments)
        argumentList.push_back(LocalText(argument));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inserted after the inherited variables, so an entry here wins over one of the same name.
    for (const auto& [name, value] : environment_)
        environment.insert(LocalText(name), LocalText(value));

    QProcess process;
    process.setProgram(LocalText(location.path));
    process.setArguments(argumentList);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(LocalText(ProgramFolder()));
    // True means only that the process was started; how the tool ends is not known here.
    if (process.startDetached())
        return {ToolLaunchStatus::Launched, location.path, {}, {}};
    return {ToolLaunchStatus::FailedToStart, location.path, process.errorString().toStdString(), {}};
}

}  // namespace qm
