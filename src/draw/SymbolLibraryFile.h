#pragma once

#include "draw/SymbolLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// library.sym in the Variable folder (ending with '/'): its path in any case, else the name as
// written; empty when there is no Variable folder.
std::string SymbolLibraryPath(const std::string& variableFolder);

// Reads the library of a Variable folder. A missing or unreadable file gives the list rebuilt from
// the folder's pictures without a message; a wrong first text shows kSymbolLibraryHeaderMessage and
// gives the rebuilt list; a damaged file shows kSymbolLibraryDamagedMessage and gives the entries
// read before the damage followed by the rebuilt list. Nothing is written.
SymbolLibrary LoadSymbolLibrary(const std::string& variableFolder);

// The one library that the painters and the dialogs read, of the program's Variable folder. It is
// read at the first call and again only when library.sym changes (or, while there is none, when the
// folder does), so a redraw costs one look at the file. Reading it never writes it. A library read
// again does not take away the one a user still holds.
std::shared_ptr<const SymbolLibrary> CurrentSymbolLibrary();
// The same for a given Variable folder.
std::shared_ptr<const SymbolLibrary> CurrentSymbolLibrary(const std::string& variableFolder);

// Writes library.sym of the Variable folder, version 2, through a temporary file renamed over the
// old one only after a complete write. False with *error (naming the file) set when it could not be
// written; the old file then stays as it was.
bool WriteSymbolLibrary(const std::string& variableFolder, const std::vector<SymbolDef>& symbols,
                        std::string* error);

}  // namespace qm
