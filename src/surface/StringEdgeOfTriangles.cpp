/*
 * Turns the outer edges of a surface's triangles into a string and stores it in a text file and in
 * the document. The model is loaded from the job, its boundary edges are chained and walked into a
 * list of point numbers, and these become the vertices of one string.
 */
#include "surface/StringEdgeOfTriangles.h"

#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/TriangleSet.h"

#include <memory>

namespace qm {

std::vector<std::int32_t> BoundaryStringPoints(CTriangleSet& model)
{
    std::vector<std::int32_t> points;
    model.BuildEdges();
    std::int32_t from = 0;
    std::int32_t to = 0;
    if (model.ChainBoundaryEdges() == 0 || model.FirstBoundaryEdge(from, to) == 0)
        return points;
    points.push_back(from);
    do {
        // Edges that join share a point, written once: 5-6 and 6-7 give 5, 6, 7. After a break
        // both ends are added, so 5-6 and 9-4 give 5, 6, 9, 4.
        if (from != points.back())
            points.push_back(from);
        points.push_back(to);
    } while (model.NextBoundaryEdge(from, to) != 0);
    return points;
}

std::string MakeStringEdgeOfTriangles(CQm1Doc& document, int surfaceNumber, int surfaceType)
{
    CTriangleSet model;
    model.SetPointStore(&document.m_pointStore);
    model.SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    model.SetSurfaceNumber(surfaceNumber);
    model.SetSurfaceType(surfaceType);
    model.Load(false);
    const std::vector<std::int32_t> points = BoundaryStringPoints(model);
    if (points.empty())
        return {};
    const std::string path =
        FormatC("%s%sedge%1d.%s", document.GetJobDrive().c_str(), document.GetJobFolder().c_str(),
                surfaceNumber, document.GetJobName().c_str());
    auto folder = std::make_unique<CStringFolder>(path);
    folder->SetPointStore(&document.m_pointStore);
    folder->AddString("1", 1, 1);
    for (const std::int32_t point : points)
        folder->AppendVertex(point, 0);
    std::string error;
    if (!folder->WriteTextFile(&error)) {
        UiServices::Current().Message(error, MessageIcon::Warning);
        return {};
    }
    // Reached after the file is written, so a failed write leaves the document without the folder.
    document.FindOrCreateStringFolder(std::move(folder), 0, 0);
    return path;
}

}  // namespace qm
