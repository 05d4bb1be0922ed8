#pragma once

#include <cstdint>

// The numbers of the enhanced-metafile format that its reader and its writer share: record types,
// the header's layout and the values of the records' fields.
namespace qm::emf {

enum RecordType : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetPixelV = 15,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetRop2 = 20,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kCreatePalette = 49,
    kLineTo = 54,
    kArcTo = 55,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kAbortPath = 68,
    kBitBlt = 76,
    kStretchBlt = 77,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
    kCreateColorSpace = 99,
    kCreateColorSpaceW = 122,
};

// The header record: its fixed fields and the signature at byte 40 of the file.
inline constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t kVersion = 0x00010000;
inline constexpr std::uint32_t kHeaderSignatureOffset = 40;
inline constexpr std::uint32_t kBaseHeaderSize = 88;
// With the pixel format fields and the size in micrometres that later versions add.
inline constexpr std::uint32_t kFullHeaderSize = 108;

inline constexpr std::uint32_t kEofRecordSize = 20;

// Map modes, background modes, fill modes, raster operations and arc directions.
inline constexpr std::uint32_t kMapModeText = 1;
inline constexpr std::uint32_t kMapModeAnisotropic = 8;
inline constexpr std::uint32_t kTransparent = 1;
inline constexpr std::uint32_t kOpaque = 2;
inline constexpr std::uint32_t kAlternate = 1;
inline constexpr std::uint32_t kWinding = 2;
inline constexpr std::uint32_t kRop2Not = 6;
inline constexpr std::uint32_t kRop2NotXorPen = 10;
inline constexpr std::uint32_t kRop2CopyPen = 13;
inline constexpr std::uint32_t kClockwise = 2;

// Text alignment flags.
inline constexpr std::uint32_t kAlignUpdateCp = 0x0001;
inline constexpr std::uint32_t kAlignRight = 0x0002;
inline constexpr std::uint32_t kAlignCentre = 0x0006;
inline constexpr std::uint32_t kAlignBottom = 0x0008;
inline constexpr std::uint32_t kAlignBaseline = 0x0018;

// Pen and brush styles.
inline constexpr std::uint32_t kPenSolid = 0;
inline constexpr std::uint32_t kPenDash = 1;
inline constexpr std::uint32_t kPenDot = 2;
inline constexpr std::uint32_t kPenDashDot = 3;
inline constexpr std::uint32_t kPenDashDotDot = 4;
inline constexpr std::uint32_t kPenNull = 5;
inline constexpr std::uint32_t kPenUserStyle = 7;
inline constexpr std::uint32_t kPenAlternate = 8;
inline constexpr std::uint32_t kPenStyleMask = 0x0000000F;
inline constexpr std::uint32_t kPenGeometric = 0x00010000;
inline constexpr std::uint32_t kBrushSolid = 0;
inline constexpr std::uint32_t kBrushNull = 1;

// Stock objects, the stock bit set.
inline constexpr std::uint32_t kWhiteBrush = 0x80000000;
inline constexpr std::uint32_t kLightGreyBrush = 0x80000001;
inline constexpr std::uint32_t kGreyBrush = 0x80000002;
inline constexpr std::uint32_t kDarkGreyBrush = 0x80000003;
inline constexpr std::uint32_t kBlackBrush = 0x80000004;
inline constexpr std::uint32_t kNullBrush = 0x80000005;
inline constexpr std::uint32_t kWhitePen = 0x80000006;
inline constexpr std::uint32_t kBlackPen = 0x80000007;
inline constexpr std::uint32_t kNullPen = 0x80000008;
inline constexpr std::uint32_t kDefaultPalette = 0x8000000F;
inline constexpr std::uint32_t kDcBrush = 0x80000012;
inline constexpr std::uint32_t kDcPen = 0x80000013;

// Raster operations of block transfers.
inline constexpr std::uint32_t kPatCopy = 0x00F00021;
inline constexpr std::uint32_t kBlackness = 0x00000042;
inline constexpr std::uint32_t kWhiteness = 0x00FF0062;

// The fixed part of a logical font: five 32-bit fields, eight bytes, 32 UTF-16 face characters.
inline constexpr std::uint32_t kLogFontSize = 92;
inline constexpr std::uint32_t kFaceNameLength = 32;

}  // namespace qm::emf
