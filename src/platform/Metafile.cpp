/*
 * Takes over a parsed picture's parts, moving the header and records in rather than copying them.
 */
#include "platform/Metafile.h"

#include <utility>

namespace qm {

Metafile::Metafile(MetafileKind kind, MetafileHeader header, PictureFrame frame,
                   std::vector<metafile::Record> records)
    : kind_(kind), header_(std::move(header)), frame_(frame), records_(std::move(records))
{
}

}  // namespace qm
