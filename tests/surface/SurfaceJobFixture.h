#pragma once

#include "document/JobParts.h"
#include "platform/Profile.h"
#include "surface/SurfaceParts.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qm::test {

// Every file of a folder with its bytes.
inline std::map<std::string, std::vector<std::uint8_t>> FolderFiles(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = FileBytes(entry.path());
    return files;
}

// A job "job" of points 1 (1000, 2000), 2 (1010, 2000) and 3 (1010, 2010) in a temporary folder, a
// profile of the test's own, the surface subsystem's parts registered.
class SurfaceJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
        WriteJob(jobFolder_.Path(), "job",
                 {MakeRecord(1, 1000.0, 2000.0, 10.0f), MakeRecord(2, 1010.0, 2000.0, 11.0f),
                  MakeRecord(3, 1010.0, 2010.0, 12.0f)});
        RegisterSurfaceParts();
    }
    void TearDown() override
    {
        JobPartReaders::Unregister(JobPart::Surfaces);
        JobPartReaders::Unregister(JobPart::SurfaceModel);
        JobPartReaders::Unregister(JobPart::Contours);
        std::filesystem::permissions(jobFolder_.Path(), std::filesystem::perms::owner_all);
        Profile::SetLocationForTests("");
    }
    std::string PointFile() const { return (jobFolder_ / "db.job").string(); }
    // Lets the user nobody read the job and the profile, and not write the job's folder.
    void MakeJobReadOnlyForOthers()
    {
        namespace fs = std::filesystem;
        fs::permissions(profileFolder_.Path(), fs::perms::all);
        if (fs::exists(profileFolder_ / "profile.ini"))
            fs::permissions(profileFolder_ / "profile.ini", fs::perms::all);
        jobFolder_.LetOthersOnlyRead();
    }

    ScriptedUiServices ui_;
    TempFolder profileFolder_;
    TempFolder jobFolder_;
};

}  // namespace qm::test
