/*
 * Gets the DEM points from a Python script and turns stored points into Delaunay triangles. The
 * script writes into a temporary folder, from which the bytes are read back before it is removed.
 * The triangulating functions all end in TriangulateRecords, which passes coordinates to the
 * triangulation and maps its results back to the store's records.
 */
#include "DemJob.h"

#include "BenchJob.h"
#include "jobdb/PointStore.h"
#include "surface/Delaunay.h"
#include "surface/TriangleSet.h"

#include <QProcess>
#include <QStringList>

#include <array>
#include <fstream>
#include <iterator>
#include <numeric>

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
    // Waits up to two minutes. A script that cannot start, overruns or exits with an error gives
    // the empty result.
    if (!script.waitForFinished(120000) || script.exitCode() != 0)
        return {};
    std::ifstream in(folder.File("db.dem"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TriangulateRecords(CPointStore& store, const std::vector<std::uint16_t>& records, CTriangleSet& model)
{
    std::vector<double> x;
    std::vector<double> y;
    for (const std::uint16_t record : records) {
        x.push_back(store.GetEasting(record));
        y.push_back(store.GetNorthing(record));
    }
    DelaunayTriangulation delaunay;
    delaunay.Triangulate(x, y);
    for (const auto& t : delaunay.Triangles()) {
        std::array<std::uint16_t, 3> r{};
        // Triangle corners are positions in the coordinate lists, not record indexes: with records
        // {5, 9, 12}, corners (0, 2, 1) become records 5, 12 and 9.
        for (std::size_t k = 0; k < 3; ++k)
            r[k] = records[static_cast<std::size_t>(t[k])];
        model.AddTriangle(store.GetNumber(r[0]), store.GetNumber(r[1]), store.GetNumber(r[2]), r[0], r[1],
                          r[2]);
    }
}

void TriangulateStore(CPointStore& store, CTriangleSet& model)
{
    // Record indexes have 16 bits; the 65,001 DEM points use 0 to 65,000.
    std::vector<std::uint16_t> records(static_cast<std::size_t>(store.GetCount()));
    std::iota(records.begin(), records.end(), std::uint16_t{0});
    TriangulateRecords(store, records, model);
}

void TriangulateAsSurfaceOne(CPointStore& store, const std::string& folder, CTriangleSet& model)
{
    // Nothing here clears the model, so the triangles are added to what it already holds.
    model.SetPointStore(&store);
    model.SetJobPath("", folder, kJob);
    model.SetSurfaceNumber(1);
    model.SetSurfaceType(0);
    TriangulateStore(store, model);
}

}  // namespace qm::bench
