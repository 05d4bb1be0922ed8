#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace qm::test {

// Runs a Python script with the system's ezdxf (python3-ezdxf) on a DXF file, the script written to
// check.py in the folder; the script reads the file's path as its first argument and a picture's
// path, when given, as its second. Returns what it printed and its exit status.
std::pair<std::string, int> RunEzdxf(const std::filesystem::path& folder, const std::string& script,
                                     const std::filesystem::path& dxf,
                                     const std::filesystem::path& picture = {});

// The drawing rendered by ezdxf's drawing add-on with its matplotlib back end to
// <build>/screenshots/<name>.png for a reviewer; what the script printed when that failed, else empty.
std::string RenderWithEzdxf(const std::filesystem::path& dxf, const std::string& name);

// The drawing printed by LibreCAD (librecad dxf2pdf, fitted to the page) into a PDF beside it and
// rasterised by pdftoppm to <build>/screenshots/<name>.png; the picture's path, empty on failure.
std::filesystem::path PrintWithLibreCad(const std::filesystem::path& dxf, const std::string& name);

}  // namespace qm::test
