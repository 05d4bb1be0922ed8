#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// Runs a Python script with the system's interpreter (/usr/bin/python3, whose packages the
// independent readers are), the script written to check.py in the folder and given the arguments;
// matplotlib keeps its cache in the folder. Returns what it printed, errors included, and its exit
// status.
std::pair<std::string, int> RunPythonScript(const std::filesystem::path& folder, const std::string& script,
                                            const std::vector<std::filesystem::path>& arguments);

}  // namespace qm::test
