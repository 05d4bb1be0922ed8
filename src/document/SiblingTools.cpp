#include "document/SiblingTools.h"

#include "common/NumberText.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/ToolLauncher.h"
#include "platform/UiServices.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qm {

namespace {

constexpr const char* kImportTool = "qmkimport";
constexpr const char* kDataEntryTool = "qmkdataentry";
constexpr const char* kRawImportTool = "qmrawimp";
constexpr const char* kRawExportTool = "qmkrawexp";
constexpr const char* kCommunicationTool = "qmcomm32";
constexpr const char* kGpsTool = "qmgps";

constexpr const char* kImportProblemMessage = "Problem running QmkImport.exe";
constexpr const char* kDataEntryProblemMessage = "Problem running QmkDataEntry.exe";
constexpr const char* kRawImportProblemMessage = "error no %d";
constexpr const char* kRawExportProblemMessage = "Problem running QmkRawExp.exe";
constexpr const char* kCommunicationProblemMessage = "Problem running qmcomm32.exe";
constexpr const char* kGpsProblemMessage = "The GPS desktop program failed to start";
constexpr const char* kStadiaRunningQuestion =
    "An Instance of Electronic Stadia is already runningDo you really wish to run another instance ?";
constexpr const char* kFoldersNotWrittenMessage =
    "The string folders of the job %s could not be written, so the import tool was not started:%s";

constexpr const char* kToolNotInstalledLine =
    "The tool %s is not installed: looked for through the key \"%s\" of the profile section \"%s\"%s%s.";
constexpr const char* kProfileNamesMissingFile = " (set to %s)";
constexpr const char* kInFolder = "in ";
constexpr const char* kOnPath = "on PATH";
constexpr const char* kToolNotExecutableLine = "The tool %s at %s is not executable.";
constexpr const char* kToolDidNotStartLine = "The tool %s at %s could not be started%s.";

const char* ModeWord(DataEntryMode mode)
{
    switch (mode) {
    case DataEntryMode::Traverse: return "traverse";
    case DataEntryMode::ElectronicStadia: return "stadia";
    case DataEntryMode::FieldLevels: return "levelbook";
    case DataEntryMode::ReducedLevels: return "levelsheet";
    case DataEntryMode::TraditionalStadia: break;
    }
    return "traditional";
}

// A path as a tool's argument. The tools run in the program's folder, so a relative path is made
// absolute from this program's current folder, or given "./" in front when that is unknown: either
// way no path reaches a tool as something that starts with '-' and reads as an option.
std::string ToolPathArgument(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    if (error || current.empty() || current.front() != '/')
        return "./" + path;
    if (current.back() != '/')
        current += '/';
    return current + path;
}

// The job's drive, folder and name run together: the path its files are named from.
std::string JobBasePath(const CQm1Doc& doc)
{
    return ToolPathArgument(doc.GetJobDrive() + doc.GetJobFolder() + doc.GetJobName());
}

std::string JobFolder(const CQm1Doc& doc)
{
    return ToolPathArgument(doc.GetJobFolder());
}

std::string CollectorFlag(const CQm1Doc& doc)
{
    return doc.IsCollectorJob() ? "1" : "0";
}

std::string DistanceInputUnit(const CQm1Doc& doc)
{
    return std::to_string(doc.m_modes.distanceInputUnit);
}

// Where a tool that is not installed was looked for: the profile's key, the program's folder and
// PATH, whose folders are not listed.
std::string NotInstalledLine(const std::string& tool, const ToolSearch& searched)
{
    const std::string named = searched.namedByProfile.empty()
                                  ? std::string()
                                  : FormatC(kProfileNamesMissingFile, searched.namedByProfile.c_str());
    std::vector<std::string> places;
    if (!searched.programFolder.empty())
        places.push_back(kInFolder + searched.programFolder);
    if (searched.path)
        places.emplace_back(kOnPath);
    std::string rest;
    for (std::size_t i = 0; i < places.size(); ++i)
        rest += (i + 1 == places.size() ? " and " : ", ") + places[i];
    return FormatC(kToolNotInstalledLine, tool.c_str(), tool.c_str(), kToolsSection, named.c_str(),
                   rest.c_str());
}

// The line under a failure message that names the tool and why it did not start.
std::string WhyLine(const std::string& tool, const ToolLaunchResult& result)
{
    switch (result.status) {
    case ToolLaunchStatus::Launched: break;
    case ToolLaunchStatus::NotFound: return NotInstalledLine(tool, result.searched);
    case ToolLaunchStatus::NotExecutable:
        return FormatC(kToolNotExecutableLine, tool.c_str(), result.path.c_str());
    case ToolLaunchStatus::FailedToStart: {
        const std::string reason = result.reason.empty() ? std::string() : ": " + result.reason;
        return FormatC(kToolDidNotStartLine, tool.c_str(), result.path.c_str(), reason.c_str());
    }
    }
    return {};
}

// Shows a failed start: the problem line, then the line that names the tool and why.
void ShowLaunchFailure(const char* tool, const ToolLaunchResult& result, const std::string& problem)
{
    UiServices::Current().Message(problem + "\n" + WhyLine(tool, result), MessageIcon::Error);
}

bool Launched(const ToolLaunchResult& result)
{
    return result.status == ToolLaunchStatus::Launched;
}

// Starts a tool whose failure only needs its message; true when it started.
bool Launch(const char* tool, const std::vector<std::string>& arguments, const char* problem)
{
    const ToolLaunchResult result = ToolLauncher::Current().Launch(tool, arguments);
    if (!Launched(result))
        ShowLaunchFailure(tool, result, problem);
    return Launched(result);
}

}  // namespace

bool RunImportTool(CQm1Doc& doc)
{
    doc.m_importPending = 1;
    JobWriteFailures failures;
    if (!doc.WriteStringFolders(failures)) {
        // The tool works on the written folders: without them it is not started.
        doc.m_importPending = 0;
        std::string lines;
        for (const std::string& failure : failures)
            lines += "\n" + failure;
        UiServices::Current().Message(
            FormatC(kFoldersNotWrittenMessage, doc.GetJobName().c_str(), lines.c_str()), MessageIcon::Error);
        return false;
    }
    const ToolLaunchResult result =
        ToolLauncher::Current().Launch(kImportTool, {JobBasePath(doc), DistanceInputUnit(doc)});
    if (Launched(result))
        return true;
    doc.m_importPending = 0;
    ShowLaunchFailure(kImportTool, result, kImportProblemMessage);
    return false;
}

bool RunDataEntryTool(CQm1Doc& doc, DataEntryMode mode)
{
    int& stadiaRunning = ApplicationOptions::Current().stadiaRunning;
    if (mode == DataEntryMode::ElectronicStadia) {
        if (stadiaRunning == 1 &&
            UiServices::Current().Ask(kStadiaRunningQuestion, AskButtons::YesNo) != Answer::Yes)
            return false;
        stadiaRunning = 1;
    }
    const ToolLaunchResult result = ToolLauncher::Current().Launch(
        kDataEntryTool, {ModeWord(mode), doc.GetJobDrive(), JobFolder(doc), JobBasePath(doc),
                         CollectorFlag(doc), DistanceInputUnit(doc)});
    if (Launched(result))
        return true;
    if (mode == DataEntryMode::ElectronicStadia || mode == DataEntryMode::TraditionalStadia)
        stadiaRunning = 0;
    ShowLaunchFailure(kDataEntryTool, result, kDataEntryProblemMessage);
    return false;
}

bool RunRawImportTool(CQm1Doc& doc)
{
    const ToolLaunchResult result = ToolLauncher::Current().Launch(
        kRawImportTool, {JobBasePath(doc), CollectorFlag(doc), DistanceInputUnit(doc)});
    if (Launched(result))
        return true;
    ShowLaunchFailure(kRawImportTool, result,
                      FormatC(kRawImportProblemMessage, ToolErrorNumber(result.status)));
    return false;
}

bool RunRawExportTool(CQm1Doc& doc)
{
    return Launch(kRawExportTool, {JobBasePath(doc)}, kRawExportProblemMessage);
}

bool RunCommunicationTool()
{
    return Launch(kCommunicationTool, {}, kCommunicationProblemMessage);
}

bool RunGpsProgram()
{
    return Launch(kGpsTool, {}, kGpsProblemMessage);
}

}  // namespace qm
