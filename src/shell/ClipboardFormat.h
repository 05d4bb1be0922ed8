#pragma once

namespace qm {

// The MIME type under which the program puts its block of selected points and strings (the format
// registered as "QM_FORMAT") on the clipboard, and by which Paste knows it.
inline constexpr const char* kJobBlockMimeType = "application/x-quillmark-qm-format";

}  // namespace qm
