/*
 * Saves the script in the folder, builds one shell command around it and collects what the pipe
 * delivers until the script closes it.
 */
#include "testing/PythonScript.h"

#include <cstdio>
#include <fstream>

namespace qm::test {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

}  // namespace

std::pair<std::string, int> RunPythonScript(const fs::path& folder, const std::string& script,
                                            const std::vector<fs::path>& arguments)
{
    const fs::path scriptPath = folder / "check.py";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the interpreter starts.
    std::ofstream(scriptPath) << script;
    std::string command = "MPLCONFIGDIR=" + Quoted(folder) + " /usr/bin/python3 " + Quoted(scriptPath);
    for (const fs::path& argument : arguments)
        command += " " + Quoted(argument);
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    // pclose gives the wait status, so exit code 1 arrives as 256 on Linux; -1 also covers a pipe
    // that never opened.
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    return {output, status};
}

}  // namespace qm::test
