#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm::fuzz {

// What every harness shares: a quiet user interface (installed for the whole run, so a reader's
// messages cost nothing and no question waits), one scratch folder per process for the readers that
// only read files, and the check of a write-read-write round trip.

using Bytes = std::vector<std::uint8_t>;

// The process's scratch folder, made at the first call (in /dev/shm where it can be) and removed at
// exit; it ends with '/'. The folders that processes stopped at a failing input left are removed
// first.
const std::string& ScratchFolder();
// The path of a file in the scratch folder.
std::string ScratchPath(const std::string& name);
// Replaces the scratch file with the bytes; aborts when it cannot.
void WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
void WriteScratchFile(const std::string& name, const Bytes& bytes);
void RemoveScratchFile(const std::string& name);
// The scratch file's bytes; aborts when it cannot be read.
Bytes ReadScratchFile(const std::string& name);

// Aborts with the message when the condition does not hold, so that the fuzzer reports the input.
void Require(bool condition, const char* what);
// Aborts when the second write of a round trip differs from the first, naming the first byte that
// differs.
void RequireSameBytes(const Bytes& first, const Bytes& second, const char* what);

// The write-read-write round trip of a file format: the input becomes the scratch file `name`, and
// readAndWrite reads that file as the program does and writes what it read in its place (false
// when the input does not read: nothing more is checked then). The file written must read again,
// and what that gives must write the same bytes.
void CheckRoundTrip(const std::string& name, const std::uint8_t* data, std::size_t size,
                    const std::function<bool()>& readAndWrite);

}  // namespace qm::fuzz
