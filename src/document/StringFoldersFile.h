#pragma once

#include "jobdb/StringFolderItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CStringFolder;

using StringFolderItems = std::vector<std::unique_ptr<CStringFolderItem>>;

// The bytes of <job>.str: version 3, the folder count and per folder its name, current and
// displayed flags (bytes) and strings; per string its ID, visible flag, pen word, line type, line
// group, class name, a reserved 0 and its vertices; per vertex its point number, flags byte,
// kind, labelled, bearing-label and distance-label bytes, short-line flag and number and two
// reserved floats of -1e15.
std::vector<std::uint8_t> StringFoldersFileBytes(const StringFolderItems& folders);

// The strings of one folder as <job>.str holds them (the string count, then each string): what the
// folder's text file is written from, to tell whether it changed.
std::vector<std::uint8_t> StringFolderStringsBytes(const CStringFolder& folder);

// How reading <job>.str went.
enum class StringFoldersFileRead {
    Unusable,  // missing, shorter than 10 bytes or not version 3: the caller falls back
    Damaged,   // the file ends early or holds a count or length beyond its bytes: the folders
               // read before the damage were appended
    Read,
};

// Appends the file's folders to folders: each a new item of the job's drive, folder and name over
// the point store, with its flags, strings and vertices (point number and flags; the other vertex
// fields are read past). Counts and lengths are never trusted beyond the bytes that remain.
StringFoldersFileRead ReadStringFoldersFile(const std::string& path, const std::string& drive,
                                            const std::string& folder, const std::string& job,
                                            CPointStore* store, StringFolderItems& folders);

}  // namespace qm
