#pragma once

namespace qm::test {

// Prepares the process for a test run, whether ctest or a person starts the test executable:
// no display is needed, the Variable folder is the one the build makes, and profile settings go to
// a fresh folder of the run, never to the user's own. Variables already set are kept.
void PrepareTestEnvironment();

}  // namespace qm::test
