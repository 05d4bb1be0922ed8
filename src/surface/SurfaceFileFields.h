#pragma once

#include <cstddef>
#include <string>

namespace qm {

class Archive;

// Fixed-width text fields of the surface files.

// A field of fieldSize bytes: its text up to the first NUL, and never more than maxLength
// characters (a field without a terminator ends there).
std::string ReadFixedText(Archive& archive, std::size_t fieldSize, std::size_t maxLength);
// At most maxLength characters of the text (no more than the field holds), the rest of the field
// zero.
void WriteFixedText(Archive& archive, const std::string& text, std::size_t fieldSize, std::size_t maxLength);
// fieldSize zero bytes.
void WriteZeros(Archive& archive, std::size_t fieldSize);

}  // namespace qm
