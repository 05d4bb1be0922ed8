// The reading of the plot-control parameters (<job>.pcp, the numbered sets and the defaults file,
// all one record): the record read is written, read back and written again, which must give the
// same bytes.

#include "support/FuzzSupport.h"

#include "platform/Archive.h"
#include "plot/PlotControlParams.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

// The record read from the bytes, written. The parameters belong to a job without a .pcp file, so
// they start from the defaults as a view's do.
Bytes ReadAndWrite(Bytes bytes)
{
    CPlotControlParams params("", ScratchFolder(), "fuzz", nullptr, nullptr);
    Archive loading = Archive::ForLoading(std::move(bytes));
    params.Serialize(loading);
    Archive storing = Archive::ForStoring();
    params.Serialize(storing);
    Require(!storing.Failed(), "the parameters that were read cannot be written");
    return storing.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes first = ReadAndWrite(Bytes(data, data + size));
    RequireSameBytes(first, ReadAndWrite(first), "the plot-control parameters");
    return 0;
}
