/*
 * Makes a uniquely named folder on construction, deletes its tree on destruction and can narrow
 * its permissions in between.
 */
#include "testing/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace qm::test {

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in this string itself, so path_ can take the name only after
    // the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::LetOthersOnlyRead() const
{
    namespace fs = std::filesystem;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // Only direct entries gain the read bit; files made after the call keep their own modes.
    for (const auto& entry : fs::directory_iterator(path_))
        fs::permissions(entry.path(), fs::perms::others_read, fs::perm_options::add);
}

}  // namespace qm::test
