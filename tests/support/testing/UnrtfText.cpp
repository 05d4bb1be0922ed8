/*
 * Runs unrtf on a file through a shell pipe and cuts its output down to the body, and squeezes
 * blanks in an expected text to match.
 */
#include "testing/UnrtfText.h"

#include <cstdio>

namespace qm::test {

std::string UnrtfText(const std::filesystem::path& path)
{
    const std::string command = "/usr/bin/unrtf --text '" + path.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "(unrtf could not be started)";
    std::string output;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    const std::string banner = "-----------------\n";
    const std::size_t body = output.find(banner);
    // The cut is at the first banner; with none, the whole output goes into the message so that a
    // failing test shows it.
    return body == std::string::npos ? "(no body in: " + output + ")" : output.substr(body + banner.size());
}

std::string AsUnrtfWrites(const std::string& text)
{
    std::string collapsed;
    // Only spaces collapse: "a   b" becomes "a b", while line breaks and tabs stay.
    for (const char c : text)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ')
            collapsed += c;
    return collapsed;
}

}  // namespace qm::test
