#pragma once

#include <memory>
#include <string>

namespace qm {

class Metafile;

// The pictures of the symbols, each parsed once and kept by path: a later call reads the file again
// only when it changed (its identity, size or time). A file that does not load is remembered as
// such until it changes. A picture read again does not take away the one a user still holds.
std::shared_ptr<const Metafile> CachedSymbolPicture(const std::string& path);

// SymbolPicturePath of the name in the Variable folder, remembered until the folder changes (a file
// added, removed or renamed there), so that a redraw does not search the folder for every name.
std::string CachedSymbolPicturePath(const std::string& variableFolder, const std::string& name);

}  // namespace qm
