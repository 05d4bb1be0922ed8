#pragma once

#include "platform/BoundedBytes.h"
#include "platform/EmfFormat.h"
#include "platform/MetafileRecords.h"

#include <utility>
#include <vector>

namespace qm {

// What the record parsers of both metafile formats share: the record's bytes, the records read so
// far, and the forms both formats give their records.
class MetafileRecordParser {
protected:
    MetafileRecordParser(const BoundedBytes& record, std::vector<metafile::Record>& out)
        : r_(record), out_(out)
    {
    }

    // Keeps a record read from fields that all lay inside the record; false (nothing kept) when one
    // did not.
    template <typename T>
    bool Add(T record)
    {
        if (r_.Bad())
            return false;
        out_.emplace_back(std::move(record));
        return true;
    }

    // A block transfer without a source bitmap: PATCOPY, BLACKNESS and WHITENESS fill the
    // destination; other operations are left out.
    bool Fill(std::uint32_t rop, DcPoint destination, DcSize size)
    {
        using metafile::PatternFill;
        using metafile::PatternFillKind;
        if (rop == emf::kPatCopy)
            return Add(PatternFill{PatternFillKind::Brush, destination, size});
        if (rop == emf::kBlackness)
            return Add(PatternFill{PatternFillKind::Black, destination, size});
        if (rop == emf::kWhiteness)
            return Add(PatternFill{PatternFillKind::White, destination, size});
        return !r_.Bad();
    }

    const BoundedBytes& r_;
    std::vector<metafile::Record>& out_;
};

}  // namespace qm
