#include "DemJob.h"

#include "BenchJob.h"
#include "jobdb/PointStore.h"
#include "surface/Delaunay.h"
#include "surface/TriangleSet.h"

#include <QProcess>
#include <QStringList>

#include <fstream>
#include <iterator>

namespace qm::bench {

std::vector<std::uint8_t> DemPointFile(bool jitter, int points)
{
    JobFolder folder;
    QStringList arguments{QStringLiteral(QM_BENCH_SOURCE_DIR "/make_dem_job.py"),
                          QString::fromStdString(folder.Folder())};
    if (jitter)
        arguments << QStringLiteral("--jitter");
    arguments << QStringLiteral("--points") << QString::number(points);
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!script.waitForFinished(120000) || script.exitCode() != 0)
        return {};
    std::ifstream in(folder.File("db.dem"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TriangulateStore(CPointStore& store, CTriangleSet& model)
{
    std::vector<double> x;
    std::vector<double> y;
    for (int record = 0; record < store.GetCount(); ++record) {
        x.push_back(store.GetEasting(record));
        y.push_back(store.GetNorthing(record));
    }
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(x, y);
    for (const auto& t : delaunay.Triangles()) {
        const auto record = [&t](int k) {
            return static_cast<std::uint32_t>(t[static_cast<std::size_t>(k)]);
        };
        model.AddTriangle(store.GetNumber(static_cast<int>(record(0))),
                          store.GetNumber(static_cast<int>(record(1))),
                          store.GetNumber(static_cast<int>(record(2))), record(0), record(1), record(2));
    }
}

void TriangulateAsSurfaceOne(CPointStore& store, const std::string& folder, CTriangleSet& model)
{
    model.SetPointStore(&store);
    model.SetJobPath("", folder, kJob);
    model.SetSurfaceNumber(1);
    model.SetSurfaceType(0);
    TriangulateStore(store, model);
}

}  // namespace qm::bench
