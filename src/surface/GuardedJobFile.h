#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// A job file that the job's save writes from its contents. It is written only when it does not hold
// those bytes already, through a temporary file renamed over it after a complete, checked write. A
// file that was there at the opening but could not be read is kept until the job's contents for it
// change, and then replaced only when the user agrees.
class GuardedJobFile {
public:
    enum class Outcome { Unchanged, Kept, Written, Failed };

    // The file could not be read at the opening, for the reason given (to be shown), when the job's
    // contents for it made contentsAtOpen.
    void NoteUnread(std::string reason, std::vector<std::uint8_t> contentsAtOpen);
    // The file was read (or is not there): it is written whenever its bytes differ.
    void NoteRead() { unread_.reset(); }
    bool IsUnread() const { return unread_.has_value(); }

    // Writes bytes to path as said above; contents names them in the question ("surfaces"). On
    // Failed, error names the file and what went wrong, and the file is as it was.
    Outcome Write(const std::string& path, const std::vector<std::uint8_t>& bytes, const char* contents,
                  std::string& error);

private:
    struct Unread {
        std::string reason;
        std::vector<std::uint8_t> contentsAtOpen;
    };
    std::optional<Unread> unread_;
};

}  // namespace qm
