#pragma once

#include "TriangleModelFixture.h"
#include "platform/ProgramName.h"
#include "surface/ContourFile.h"
#include "surface/ContourSet.h"
#include "surface/SurfaceList.h"
#include "testing/FixtureBytes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qm::test {

// A contour set over the model of surface 1 of job "job", bound as the document binds its own, with
// the job's surface list (its one default surface, numbered 1).
class ContourJobTest : public TriangleModelTest {
protected:
    // Makes the surface list over the points added so far and binds the contour set; the surface's
    // minor and major intervals and its level range as given.
    void MakeSurface(double interval, double majorInterval, double minLevel, double maxLevel)
    {
        list_ = std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, 0);
        CSurface* surface = list_->FindByNumber(1);
        ASSERT_NE(surface, nullptr);
        surface->RemoveAllContourIntervals();
        surface->AddContourInterval(interval, "minor", minLevel, maxLevel, false);
        surface->AddContourInterval(majorInterval, "major", minLevel, maxLevel, false);
        contours_.m_surfaceNumber = 1;
        contours_.SetTriangleSet(&model_);
        contours_.SetDocument(nullptr, &store_);
        contours_.SetJobPath("", folder_.Folder(), "job", list_.get());
    }
    CSurface& Surface() { return *list_->FindByNumber(1); }

    std::unique_ptr<CSurfaceList> list_;
    CContourSet contours_;
};

// The bytes of a cuts file, written field by field.
inline FixtureBytes CutsFileStart(double originEasting, double originNorthing, double majorInterval,
                                  double interval, double minLevel, double maxLevel)
{
    FixtureBytes bytes;
    bytes.U16(1)
        .F64(originEasting)
        .F64(originNorthing)
        .F64(majorInterval)
        .F64(interval)
        .F64(minLevel)
        .F64(maxLevel);
    bytes.Zeros(206);
    return bytes;
}

inline FixtureBytes& Cut(FixtureBytes& bytes, float level, std::int32_t e1, std::int32_t n1, std::int32_t e2,
                         std::int32_t n2)
{
    return bytes.F32(level).I32(e1).I32(n1).I32(e2).I32(n2);
}

}  // namespace qm::test
