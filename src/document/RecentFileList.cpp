/*
 * Keeps a bounded list of paths in memory and copies it to and from numbered profile entries. Add
 * and Remove change only the list in memory, so a change lasts only once WriteList has run, and
 * ReadList discards whatever was not written.
 */
#include "document/RecentFileList.h"

#include "platform/Profile.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kRecentFileSection = "Recent File List";

std::string EntryKey(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(std::size_t capacity) : capacity_(capacity) {}

void RecentFileList::ReadList()
{
    entries_.clear();
    const Profile& profile = Profile::Instance();
    for (std::size_t index = 0; index < capacity_; ++index) {
        std::string path = profile.GetProfileString(kRecentFileSection, EntryKey(index));
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

bool RecentFileList::WriteList() const
{
    Profile& profile = Profile::Instance();
    bool written = true;
    // All slots up to the capacity are written, not just the used ones: after a removal the old
    // last entry would otherwise stay in the profile and come back with ReadList.
    for (std::size_t index = 0; index < capacity_; ++index) {
        const std::string path = index < entries_.size() ? entries_[index] : std::string();
        // The call stands before the && so that one failed entry does not keep the later ones from
        // being written.
        written = profile.WriteProfileString(kRecentFileSection, EntryKey(index), path) && written;
    }
    return written;
}

void RecentFileList::Add(const std::string& path)
{
    if (capacity_ == 0 || path.empty())
        return;
    std::erase(entries_, path);
    // With capacity 3 and A, B, C in the list, adding B gives B, A, C, while adding D gives D, A,
    // B.
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > capacity_)
        entries_.resize(capacity_);
}

void RecentFileList::Remove(std::size_t index)
{
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace qm
