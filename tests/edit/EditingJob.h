/*
 * Provides the base fixture for editing tests: a real document opened from records written to a
 * temporary folder, together with helpers to build strings, select points and read results. A
 * derived test calls OpenJob before it uses the document, and TearDown closes the job and undoes
 * the global registrations. Profile location and part readers are shared by the whole process, so
 * a test that left them set would affect the next one.
 */
#pragma once

#include "document/JobParts.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A job "job" opened from those records in a temporary folder, with an in-memory surface model and
// a scripted user interface; the profile is the folder's own.
class EditingJob : public ::testing::Test {
protected:
    void OpenJob(const std::vector<CPointRecord>& records)
    {
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        // Must be registered before the job is opened, since opening is what calls it. The
        // document takes ownership of the model; model_ is just a view of it and must not be used
        // after the job is closed.
        JobPartReaders::Register(JobPart::SurfaceModel, [this](CQm1Doc&) -> std::unique_ptr<JobPartData> {
            auto model = std::make_unique<FakeSurfaceModel>();
            model_ = model.get();
            return model;
        });
        // A failure here ends OpenJob but not the test that called it, so the lines after the call
        // still run.
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(folder_.Path(), "job", records)));
        // Drops what opening the job recorded, so tests see the messages of their own actions
        // alone.
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        // A test may have closed the job itself or failed to open it.
        if (doc_.IsJobOpen())
            doc_.OnCloseDocument();
        // The registered function holds a pointer to this fixture, so it has to go before the
        // fixture does.
        JobPartReaders::Unregister(JobPart::SurfaceModel);
        Profile::SetLocationForTests("");
    }

    CPointStore& Store() { return doc_.m_pointStore; }

    // A folder of the job holding one string a list of vertices, string k named "s<k>".
    CStringFolder& AddFolder(const std::string& name, const std::vector<std::vector<int>>& strings)
    {
        auto folder = std::make_unique<CStringFolder>();
        EXPECT_TRUE(folder->SetName(name));
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        // The folder was moved into the document, so it is looked up again by name; a name already
        // in use would lead to the existing folder.
        CStringFolder* added = doc_.FindStringFolder(name);
        for (std::size_t k = 0; k < strings.size(); ++k) {
            added->AddString("s" + std::to_string(k), 1, 1);
            for (const int vertex : strings[k])
                added->AppendVertex(vertex, 0);
        }
        return *added;
    }

    static std::vector<int> Vertices(const CStringFolder& folder, int s)
    {
        std::vector<int> points;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
            points.push_back(folder.GetStore().GetVertexPoint(s, i));
        return points;
    }

    void Select(const std::vector<int>& numbers)
    {
        doc_.ClearPointSelection();
        for (const int number : numbers)
            doc_.SelectPoint(number);
    }

    // The live numbers in number order.
    std::vector<int> LiveNumbersInOrder()
    {
        std::vector<int> numbers;
        // Walks the store's number order and drops numbers that are not positive, which removes
        // the deleted points.
        for (int position = 0; position < Store().GetCount(); ++position)
            if (const int number = Store().GetNumber(Store().GetNumberOrder(position)); number > 0)
                numbers.push_back(number);
        return numbers;
    }

    // Members are destroyed in reverse order, so the document goes before the temporary folder and
    // the user interface declared above it.
    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    FakeSurfaceModel* model_ = nullptr;
};

}  // namespace qm::test
