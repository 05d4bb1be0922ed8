#include "platform/FileRemoval.h"

#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace qm {

bool RemoveFileFreeingLater(const std::string& path)
{
    // Neither a link's target nor a pipe is opened (opening a pipe could wait for a writer).
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    const bool removed = ::unlink(path.c_str()) == 0;
    if (descriptor < 0)
        return removed;
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
    return removed;
}

}  // namespace qm
