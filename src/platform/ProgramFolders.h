#pragma once

#include <string>

namespace qm {

// The folders the program finds its files in. Every folder is returned with a trailing '/'.
//
// The program's folder holds its executable (found through /proc/self/exe); the base folder is
// the parent of the program's folder; the Variable folder, which holds the support files (line
// types, hatches, symbols, defaults), is <base>/Variable/ unless overridden. Overrides, strongest
// first: the environment variable QM_VARIABLE_DIR (set by the test runs), then the profile's
// "VariableFolder" in section "Options". Without an override, the folders below the program's
// folder are empty when that folder cannot be found.

// The folder of the program's executable; empty when it cannot be found. Read once.
std::string ProgramFolder();
std::string BaseFolder();
std::string VariableFolder();
// The program's help file, <base>/Help/qm.hlp.
std::string HelpFilePath();

// The base folder for an executable at programPath: the parent of the folder that holds it
// ("/opt/qm/bin/quillmark" gives "/opt/qm/"). Empty for an empty path.
std::string BaseFolderOf(const std::string& programPath);

}  // namespace qm
