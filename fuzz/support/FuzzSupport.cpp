#include "support/FuzzSupport.h"

#include "platform/FileReading.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qm::fuzz {

namespace {

// Shows nothing and answers every question with its most cautious choice; Escape is never pressed.
class QuietUiServices : public UiServices {
public:
    void Message(const std::string&, MessageIcon) override {}
    Answer Ask(const std::string&, AskButtons buttons, MessageIcon) override
    {
        return CautiousAnswer(buttons);
    }
    void Status(const std::string&) override {}
    void StatusPane(int, const std::string&) override {}
    void StatusPointNumber(int) override {}
    void WaitCursor(bool) override {}
    void Progress(long, long) override {}
    void ProcessPendingEvents() override {}
    bool EscapePressed() override { return false; }

private:
    ScopedInstall<UiServices> install_{*this};
};

QuietUiServices quietUi;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void RemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

constexpr char kScratchPrefix[] = "qm-fuzz-";

// Removes the scratch folders in parent of harness processes that are gone: a process that stops
// at a failing input leaves its folder behind. A folder is named for its process.
void RemoveLeftScratchFolders(const std::filesystem::path& parent)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kScratchPrefix))
            continue;
        const long owner = std::strtol(name.c_str() + sizeof kScratchPrefix - 1, nullptr, 10);
        if (owner > 0 && ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

}  // namespace

const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        // A memory file system where there is one: the readers' writes sync their files, which costs
        // nothing there.
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path parent =
            std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
                ? memory
                : std::filesystem::temp_directory_path();
        RemoveLeftScratchFolders(parent);
        std::string pattern = (parent / (kScratchPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            Fail("cannot make a scratch folder");
        return pattern + "/";
    }();
    // Registered once the folder's name is made, so that the removal runs before the name is freed.
    [[maybe_unused]] static const int removal = std::atexit(RemoveScratchFolder);
    return folder;
}

std::string ScratchPath(const std::string& name)
{
    return ScratchFolder() + name;
}

void WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(ScratchPath(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush())
        Fail("cannot write " + ScratchPath(name));
}

void WriteScratchFile(const std::string& name, const Bytes& bytes)
{
    WriteScratchFile(name, bytes.data(), bytes.size());
}

void RemoveScratchFile(const std::string& name)
{
    std::remove(ScratchPath(name).c_str());
}

Bytes ReadScratchFile(const std::string& name)
{
    // What a writer made of a fuzzer's input: never more than the largest format the program writes.
    constexpr std::size_t kLargestWrittenFile = std::size_t{256} << 20;
    Bytes bytes;
    const std::string problem = ReadWholeFile(ScratchPath(name), kLargestWrittenFile, bytes);
    if (!problem.empty())
        Fail(problem);
    return bytes;
}

void Require(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

void RequireSameBytes(const Bytes& first, const Bytes& second, const char* what)
{
    if (first == second)
        return;
    const auto [at, ignored] = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    Fail(std::string(what) + ": the second write differs from the first at byte " +
         std::to_string(at - first.begin()) + " (" + std::to_string(first.size()) + " bytes, then " +
         std::to_string(second.size()) + ")");
}

void CheckRoundTrip(const std::string& name, const std::uint8_t* data, std::size_t size,
                    const std::function<bool()>& readAndWrite)
{
    WriteScratchFile(name, data, size);
    if (!readAndWrite())
        return;
    const Bytes first = ReadScratchFile(name);
    Require(readAndWrite(), ("a " + name + " that the program wrote does not read").c_str());
    RequireSameBytes(first, ReadScratchFile(name), name.c_str());
}

}  // namespace qm::fuzz
