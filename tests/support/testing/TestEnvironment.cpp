#include "testing/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace qm::test {

namespace {

std::filesystem::path g_profileFolder;

void RemoveProfileFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_profileFolder, ignored);
}

}  // namespace

void PrepareTestEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QM_VARIABLE_DIR", QM_TEST_VARIABLE_DIR, 0);

    // One profile folder for each test process, so tests that run in parallel never share settings.
    g_profileFolder = std::filesystem::path(QM_TEST_BUILD_DIR) / "test-config" /
                      std::to_string(static_cast<long>(getpid()));
    std::filesystem::create_directories(g_profileFolder);
    std::atexit(RemoveProfileFolder);
    setenv("XDG_CONFIG_HOME", g_profileFolder.c_str(), 1);
}

}  // namespace qm::test
