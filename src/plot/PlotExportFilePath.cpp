/*
 * Turns the plot file name into an export path without extension: the name is cut, and a relative
 * one is checked and placed behind drive, folder and, at times, job. An empty result means no
 * usable name.
 */
#include "plot/PlotControlParams.h"

#include <algorithm>

namespace qm {

namespace {

bool HoldsControlCharacter(const std::string& name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, a signed char from 0x80 up would be negative and pass as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// True when a part of the path between its separators is "..".
bool ClimbsUp(const std::string& name)
{
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string CPlotControlParams::GetExportFilePath() const
{
    const std::string& name = m_plotFileName;
    const std::size_t lastPart = name.find_last_of('/');
    const std::size_t partStart = lastPart == std::string::npos ? 0 : lastPart + 1;
    // Only dots in the last part count: "a.b/c.d.e" gives "a.b/c".
    const std::string stem = name.substr(0, std::min(name.find('.', partStart), name.size()));
    if (stem.empty())
        return {};
    if (stem.front() == '/')
        return stem;
    if (ClimbsUp(name) || HoldsControlCharacter(name) || stem.size() == partStart)
        return {};
    // With job "J", "12.x" ends as "J12" and "p12.x" as "p12".
    const bool numbered = stem.front() >= '0' && stem.front() <= '9';
    return m_drive + m_folder + (numbered ? m_job : std::string()) + stem;
}

}  // namespace qm
