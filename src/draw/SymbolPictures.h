#pragma once

#include <string>

namespace qm {

class Metafile;

// The pictures of the symbols, each parsed once and kept by path: a later call reads the file again
// only when it changed (its identity, size or time). A file that does not load is remembered as
// such until it changes. The picture stays valid until the next call for the same path.
const Metafile* CachedSymbolPicture(const std::string& path);

}  // namespace qm
