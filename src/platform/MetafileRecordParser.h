#pragma once

#include "platform/BoundedBytes.h"
#include "platform/EmfFormat.h"
#include "platform/MetafileRecords.h"

#include <memory>
#include <utility>
#include <vector>

namespace qm {

// The pixels all the bitmaps of one picture may have together (kMaxDibPixels): a picture of many
// bitmaps would otherwise hold far more than its file.
struct PictureBudget {
    std::int64_t pixelsLeft = kMaxDibPixels;
};

// What the record parsers of both metafile formats share: the record's bytes, the records read so
// far, the picture's budget, and the forms both formats give their records.
class MetafileRecordParser {
protected:
    MetafileRecordParser(const BoundedBytes& record, std::vector<metafile::Record>& out,
                         PictureBudget& budget)
        : r_(record), out_(out), budget_(budget)
    {
    }

    // A decoded bitmap to keep, while the picture's budget holds it; none (and the record damaged)
    // when it does not.
    std::shared_ptr<const DibImage> Keep(DibImage image)
    {
        const std::int64_t pixels = static_cast<std::int64_t>(image.width) * image.height;
        if (pixels > budget_.pixelsLeft) {
            r_.MarkBad();
            return nullptr;
        }
        budget_.pixelsLeft -= pixels;
        return std::make_shared<const DibImage>(std::move(image));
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
    PictureBudget& budget_;
};

}  // namespace qm
