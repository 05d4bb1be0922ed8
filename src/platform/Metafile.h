#pragma once

#include "platform/DrawingTypes.h"
#include "platform/MetafileRecords.h"

#include <string>
#include <vector>

namespace qm {

enum class MetafileKind { Enhanced, Placeable, Plain };

// A rectangle in the picture's device units, as doubles.
struct PictureFrame {
    double left = 0.0;
    double top = 0.0;
    double right = 1.0;
    double bottom = 1.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// What an enhanced metafile's header says of the picture; a Windows metafile read into a picture
// gets the same fields from its reference device (see MetafileReader.h).
struct MetafileHeader {
    DcRect bounds;        // device units, inclusive; (0, 0, -1, -1) when nothing is drawn
    DcRect frame;         // 0.01 mm, inclusive
    DcSize devicePixels;  // the reference device's drawable size
    DcSize deviceMillimetres;
    std::string description;  // its UTF-16 text as UTF-8, the terminating zeros left out
};

// A picture read from an enhanced, placeable or plain Windows metafile: parsed once, played any
// number of times (MetafilePlayer). The frame is what a player maps onto the destination
// rectangle: for an enhanced metafile its header's frame in the reference device's pixels; for a
// Windows metafile the placeable header's bounding box or the window its records set, in its
// logical units, and its window is then mapped onto the frame whatever its mapping mode (as Windows
// converts a Windows metafile to fit its destination).
class Metafile {
public:
    Metafile(MetafileKind kind, MetafileHeader header, PictureFrame frame,
             std::vector<metafile::Record> records);

    MetafileKind Kind() const { return kind_; }
    const MetafileHeader& Header() const { return header_; }
    const PictureFrame& Frame() const { return frame_; }
    const std::vector<metafile::Record>& Records() const { return records_; }
    // True for the Windows metafile kinds (see the class comment).
    bool WindowMapsToFrame() const { return kind_ != MetafileKind::Enhanced; }

private:
    MetafileKind kind_;
    MetafileHeader header_;
    PictureFrame frame_;
    std::vector<metafile::Record> records_;
};

}  // namespace qm
