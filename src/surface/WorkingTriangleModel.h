#pragma once

#include "document/JobParts.h"
#include "document/WorkingSurfaceModel.h"
#include "surface/Triangulator.h"

#include <memory>

namespace qm {

class CQm1Doc;

// The job document's working surface model, its triangulator: the triangles of the active surface,
// loaded at the job's opening without a report (of the type of the surface's definition until its model file
// gives one), and saved by the job's close when marked modified.
class WorkingTriangleModel final : public JobPartData, public WorkingSurfaceModel {
public:
    // Loads the model of the document's active surface.
    explicit WorkingTriangleModel(CQm1Doc& document);

    CTriangulator& Model() { return model_; }

    // Saves a model marked modified; a failure is added, naming the file.
    bool Close(JobWriteFailures& failures) override;
    // The job's save writes nothing of the model; its own Save below writes its file.
    using JobPartData::Save;

    int GetCount() const override { return model_.GetCount(); }
    bool IsDeleted(int triangle) const override { return model_.IsDeleted(triangle) != 0; }
    bool GetTrianglePoints(int triangle, std::array<int, 3>& pointNumbers) const override;
    void DeleteTriangle(int triangle) override { model_.DeleteTriangle(triangle); }
    int AddTriangle(const std::array<int, 3>& pointNumbers,
                    const std::array<std::uint16_t, 3>& records) override;
    int FindTriangleScan(double easting, double northing) const override;
    double HeightAt(double easting, double northing) const override
    {
        return model_.HeightAt(easting, northing);
    }
    double AreaWithinPolygon(const CDoubleArray& eastings, const CDoubleArray& northings,
                             double& planArea) const override
    {
        return model_.AreaWithinPolygon(eastings, northings, planArea);
    }

    bool RenumberPoints(const std::vector<std::int32_t>& oldNumbers,
                        const std::vector<std::int32_t>& newNumbers) override
    {
        return model_.RenumberPoints(oldNumbers, newNumbers) == 0;
    }
    bool Save(std::string* error) override { return model_.Save(error) == 0; }
    std::uint64_t Generation() const override { return model_.ChangeCount(); }
    bool InstantHeightDisplay() const override { return model_.m_instantHeight; }

private:
    CTriangulator model_;
};

// Reads the working model of a job being opened.
std::unique_ptr<JobPartData> ReadWorkingTriangleModel(CQm1Doc& document);

// The document's working model; none before the job's opening has read it.
CTriangleSetEx* WorkingModelOf(CQm1Doc& document);

}  // namespace qm
