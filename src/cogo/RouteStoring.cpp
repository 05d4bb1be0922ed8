/*
 * Carries out a finished route plan: first the curve files, then the points into the document's
 * store, and last the centre line string. The steps are linked by numberOfPoint, which turns a
 * plan's point index into the number that point was stored under, so the string has to wait until
 * the points are in. A curve file that fails is noted and the rest goes on.
 */
#include "cogo/RouteStoring.h"

#include "cogo/RouteCurveFile.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointBatch.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"

namespace qm {

std::string RouteStringFolderPath(const std::string& jobDrive, const std::string& jobFolder,
                                  const std::string& name, const std::string& jobName)
{
    return FormatC("%s%s%s.%s", jobDrive.c_str(), jobFolder.c_str(), name.c_str(), jobName.c_str());
}

RouteStored StoreRoute(CQm1Doc& document, const RoutePlan& plan, int newPoint,
                       const RouteStoreRequest& request)
{
    RouteStored stored;
    for (const RouteCurveText& curve : plan.curveFiles) {
        const std::string path =
            CurveFilePath(request.jobDrive, request.jobFolder, curve.curveNumber, request.jobName);
        if (!WriteCurveFile(path, curve.text, nullptr))
            stored.unwrittenCurveFiles.push_back(curve.curveNumber);
    }

    constexpr int kNotStored = 0;
    // Points left out keep 0 here, and a vertex that refers to one is skipped below; a declined
    // arc centre thus drops out everywhere it occurs.
    std::vector<int> numberOfPoint(plan.points.size(), kNotStored);
    {
        // The inner braces end the batch before the string is built from the stored points.
        const PointBatch batch(document.m_pointStore);
        for (std::size_t i = 0; i < plan.points.size(); ++i) {
            const RoutePoint& point = plan.points[i];
            PointValues values;
            values.easting = point.position.easting;
            values.northing = point.position.northing;
            values.code = point.code;
            values.road = point.road;
            values.chainage = point.chainage;
            values.offset = 0.0;
            int number = newPoint;
            if (document.StorePointWithModes(values, number, false) != kNotFound) {
                numberOfPoint[i] = number;
                stored.numbers.push_back(number);
            }
            // Counts on from number as it stands after the call, also for a declined point: 102
            // declined is followed by 103.
            newPoint = number + 1;
        }
    }
    stored.nextPoint = newPoint;

    if (!request.stringFolderPath.empty()) {
        stored.folder = std::make_unique<CStringFolder>(request.stringFolderPath);
        stored.folder->SetPointStore(&document.m_pointStore);
        stored.folder->AddString(request.stringId, 1, 1);
        for (const RouteVertex& vertex : plan.vertices)
            if (numberOfPoint[vertex.point] != kNotStored)
                stored.folder->AppendVertex(numberOfPoint[vertex.point],
                                            VertexFlagsOfArcDirection(vertex.arcDirection));
        stored.folder->WriteTextFile();
    }
    return stored;
}

}  // namespace qm
