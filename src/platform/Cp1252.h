#pragma once

#include <string>

namespace qm {

// The one pair of conversions between the two encodings of the program's texts. Job files store
// their texts (codes, descriptions, layers, folder names, string IDs, free texts) as Windows-1252
// bytes, and the core keeps them so; the user interface (UiServices and every widget) and file
// paths take UTF-8. A job-file text is converted where it is shown, put into a message or made part
// of a path, and a typed text where it is read from a widget for the job.

// Windows-1252 bytes (what job files store) to UTF-8 (what the user interface takes). The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the
// same number, so every byte string survives a round trip.
std::string Cp1252ToUtf8(const std::string& text);

// UTF-8 to Windows-1252 bytes. A character with no Windows-1252 form becomes '?', and so does each
// byte of a malformed UTF-8 sequence.
std::string Utf8ToCp1252(const std::string& text);

}  // namespace qm
