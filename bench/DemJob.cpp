#include "DemJob.h"

#include "BenchJob.h"

#include <QProcess>
#include <QStringList>

#include <fstream>
#include <iterator>

namespace qm::bench {

std::vector<std::uint8_t> DemPointFile(bool jitter)
{
    JobFolder folder;
    QStringList arguments{QStringLiteral(QM_BENCH_SOURCE_DIR "/make_dem_job.py"),
                          QString::fromStdString(folder.Folder())};
    if (jitter)
        arguments << QStringLiteral("--jitter");
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!script.waitForFinished(120000) || script.exitCode() != 0)
        return {};
    std::ifstream in(folder.File("db.dem"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qm::bench
