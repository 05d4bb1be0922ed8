/*
 * Builds the job's points, surface triangles and strings into one VRML text in memory and writes
 * it to disk. VrmlWorldText measures the heighted points first, as the viewpoint and the centring
 * translation depend on them, then appends the surface and the strings through one
 * SharedCoordinates. That object's flag decides which shape carries the point list, so the shapes
 * must be appended in the order they stand in the text. Faces and lines refer to points by record
 * index, which works because no record is skipped in the list.
 */
#include "surface/VrmlExport.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/UiServices.h"
#include "surface/TriangleSetEx.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace qm {

namespace {

// The light's angles are converted with pi taken to five decimals, which sets the direction's
// last digits.
constexpr double kPi = 3.14159;
constexpr double kLightBearing = 45.0 * kPi / 180.0;
constexpr double kLightElevation = 75.0 * kPi / 180.0;
constexpr double kNullMagnitude = 1e10;

// The same as printf's "%<width>.3f" and "%<width>d", without parsing a format for each of the
// hundreds of thousands of numbers of a large job.
void AppendPadded(std::string& text, const char* first, const char* last, int width)
{
    const auto length = static_cast<int>(last - first);
    if (length < width)
        text.append(static_cast<std::size_t>(width - length), ' ');
    text.append(first, last);
}

void AppendFixed3(std::string& text, double value, int width)
{
    char buffer[64];
    // to_chars reports an error when the fixed form does not fit the 64 characters, which only a
    // huge magnitude can cause; such a value goes through FormatC instead of being cut.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        text += FormatC("%*.3f", width, value);
    else
        AppendPadded(text, buffer, result.ptr, width);
}

void AppendInt(std::string& text, int value, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendPadded(text, buffer, result.ptr, width);
}

struct Extents {
    // Each pair starts inside out, so the first heighted record sets both ends. With no such
    // record maxHeight stays at -1e15, below any accepted height, and VrmlWorldText tests for
    // that.
    double minEasting = 1e15, maxEasting = -1e15;
    double minNorthing = 1e15, maxNorthing = -1e15;
    double minHeight = 1e15, maxHeight = -1e15;
};

// Over the records whose own height is present.
Extents HeightedExtents(CPointStore& store)
{
    Extents extents;
    for (int record = 0; record < store.GetCount(); ++record) {
        const double height = store.GetHeight(record);
        if (std::fabs(height) > kNullMagnitude)
            continue;
        const double easting = store.GetEasting(record);
        const double northing = store.GetNorthing(record);
        extents.minEasting = std::min(extents.minEasting, easting);
        extents.maxEasting = std::max(extents.maxEasting, easting);
        extents.minNorthing = std::min(extents.minNorthing, northing);
        extents.maxNorthing = std::max(extents.maxNorthing, northing);
        extents.minHeight = std::min(extents.minHeight, height);
        extents.maxHeight = std::max(extents.maxHeight, height);
    }
    return extents;
}

void AppendPoints(std::string& text, CPointStore& store)
{
    text += "DEF pts Coordinate {\n   point [\n";
    for (int record = 0; record < store.GetCount(); ++record) {
        double height = store.GetEffectiveHeight(record);
        // A null-height record still takes its place in the list, since leaving it out would shift
        // the index of each later point; it is written at height 0. Heights under 0.001 become 0
        // too, so -0.0004 prints as 0.000 and not -0.000.
        if (std::fabs(height) > kNullMagnitude || std::fabs(height) < 0.001)
            height = 0.0;
        if (record > 0)
            text += ",\n";
        text += "      ";
        AppendFixed3(text, store.GetEasting(record), 8);
        text += ' ';
        AppendFixed3(text, height, 8);
        text += ' ';
        AppendFixed3(text, store.GetNorthing(record), 8);
    }
    text += "         ]\n}\n";
}

// The points are defined once, in the coord field of the first geometry that indexes them (a
// Coordinate node is not allowed outside a geometry, and readers fail on one at the top level), and
// used by name in the geometries after it; a geometry before it indexes nothing and needs none.
class SharedCoordinates {
public:
    explicit SharedCoordinates(CPointStore& store) : store_(store) {}

    // The coord field of a geometry, after the line's indent.
    void AppendField(std::string& text, const char* indent, bool indexesPoints)
    {
        if (defined_) {
            text += indent;
            text += "coord USE pts\n";
        } else if (indexesPoints) {
            text += indent;
            text += "coord ";
            AppendPoints(text, store_);
            defined_ = true;
        }
    }

private:
    CPointStore& store_;
    bool defined_ = false;
};

// A triangle is written when it is live with its three points in the store.
bool HasWrittenTriangle(const CTriangleSetEx* model)
{
    // This must apply the same test as the loop in AppendSurface: a false answer while faces are
    // written could leave their indexes without a coord field. A null model gives false.
    for (int slot = 0; model != nullptr && slot < model->GetCount(); ++slot)
        if (model->IsValid(slot) != 0)
            return true;
    return false;
}

void AppendSurface(std::string& text, const CTriangleSetEx* model, SharedCoordinates& coordinates)
{
    text += "      Shape {\n"
            "         appearance Appearance {\n"
            "            material  Material {\n"
            "               diffuseColor 0.5 1 0.5\n"
            "            }\n"
            "         }\n"
            "         geometry IndexedFaceSet {\n"
            "            creaseAngle 2.0\n";
    coordinates.AppendField(text, "            ", HasWrittenTriangle(model));
    text += "            coordIndex [\n";
    bool first = true;
    for (int slot = 0; model != nullptr && slot < model->GetCount(); ++slot) {
        if (model->IsValid(slot) == 0)
            continue;
        const int a = model->PointIndex(slot, 0);
        int b = model->PointIndex(slot, 1);
        int c = model->PointIndex(slot, 2);
        // Easting, height and northing go out as x, y and z, which mirrors the plan, so a
        // clockwise plan order gives a normal that points up under VRML's default counterclockwise
        // rule. Points 4, 7, 9 found counterclockwise are written 4, 9, 7.
        if (model->IsClockwise(slot) == 0)
            std::swap(b, c);
        if (!first)
            text += ",\n";
        first = false;
        text += "             ";
        AppendInt(text, a, 5);
        text += ", ";
        AppendInt(text, b, 5);
        text += ", ";
        AppendInt(text, c, 5);
        text += ", -1";
    }
    text += "            ]\n"
            "            solid FALSE\n"
            "         }\n"
            "      }\n";
}

// Each string of more than one vertex: its colour, and the record indexes of its vertices whose
// point exists.
void AppendStrings(std::string& text, const StringFolderItems& folders, SharedCoordinates& coordinates)
{
    std::string colours;
    std::string indexes;
    bool indexesPoints = false;
    for (const auto& item : folders) {
        CStringFolder* folder = item->GetFolder();
        if (folder == nullptr)
            continue;
        CStringStore& strings = folder->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            const int vertices = strings.GetVertexCount(s);
            if (vertices <= 1)
                continue;
            // The low byte goes out as red, the next as green and the third as blue. Dividing by
            // 256 keeps each below 1: 0x00FF80 gives 0.500 0.996 0.000.
            const std::uint32_t pen = strings.GetPenWord(s);
            if (!colours.empty())
                colours += ",\n";
            colours += FormatC("           %1.3f %1.3f %1.3f", (pen & 0xFFu) / 256.0,
                               ((pen >> 8) & 0xFFu) / 256.0, ((pen >> 16) & 0xFFu) / 256.0);
            if (!indexes.empty())
                indexes += ",\n";
            bool written = false;
            for (int v = 0; v < vertices; ++v) {
                // A missing vertex is dropped and the line runs straight on between its
                // neighbours. The flag written, not v, decides on the comma, because the first
                // vertex kept need not be vertex 0.
                if (folder->IsVertexMissing(s, v) != 0)
                    continue;
                indexes += FormatC(written ? ",\n              %d" : "              %d",
                                   folder->GetVertexRecord(s, v));
                written = true;
            }
            indexesPoints = indexesPoints || written;
            // The -1 goes out even when no vertex was kept, because the string's colour is already
            // in the list: with colorPerVertex FALSE the colours are matched to the lines in
            // order, one colour to one -1.
            indexes += written ? ",\n              -1" : "                 -1";
        }
    }
    text += "      Shape {\n"
            "         geometry IndexedLineSet {\n"
            "            color Color {\n"
            "               color [\n";
    text += colours;
    text += "               ]\n"
            "            }\n";
    coordinates.AppendField(text, "", indexesPoints);
    text += "colorPerVertex   FALSE\n"
            "            coordIndex [\n";
    text += indexes;
    text += "            ]\n"
            "         }\n"
            "      }\n";
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool VrmlWorldText(CPointStore& store, const CTriangleSetEx* model, const StringFolderItems& folders,
                   std::string& text)
{
    text = "#VRML V2.0 utf8\n\n";
    const Extents extents = HeightedExtents(store);
    if (extents.maxHeight < -kNullMagnitude)
        return false;
    // 34 is one point's share: 2 characters for the comma and newline, 6 for the indent and 26 for
    // three numbers of 8 places with two blanks between. Wider numbers just make the text grow.
    text.reserve(static_cast<std::size_t>(store.GetCount()) * 34 +
                 static_cast<std::size_t>(model != nullptr ? model->GetCount() : 0) * 36 + 1024);
    // The viewpoint stands outside the Transform, so it is given in moved coordinates, where the
    // lowest height is 0. Heights of 100 to 150 and northings of 2000 to 2600 put it at 0.0,
    // 100.000, 600.000, while those northings then run from -300 to 300.
    text += FormatC("Viewpoint {\n     position  0.0 %8.3f %8.3f",
                    2.0 * (extents.maxHeight - extents.minHeight), extents.maxNorthing - extents.minNorthing);
    text += "     description \"North View\"\n}\n";
    text += "DirectionalLight {\n    color      1 1 1\n";
    text += FormatC("     direction  %f %f %f\n", -std::cos(kLightBearing), -std::sin(kLightBearing),
                    -std::tan(kLightElevation));
    text += "    intensity  1\n    on         TRUE\n}\n";
    // Eastings from 1000 to 3000 give an x shift of -2000. Records with a null height are moved as
    // well, but did not count in the extents, so they may lie off-centre.
    text += FormatC("Transform {\n   translation  %8.3f %8.3f %8.3f\n   children [\n",
                    -(extents.minEasting + extents.maxEasting) / 2.0, -extents.minHeight,
                    -(extents.minNorthing + extents.maxNorthing) / 2.0);
    SharedCoordinates coordinates(store);
    AppendSurface(text, model, coordinates);
    AppendStrings(text, folders, coordinates);
    text += "   ]\n}\n";
    return true;
}

std::string ExportVrml(const std::string& exportPath, CPointStore& store, const CTriangleSetEx* model,
                       const StringFolderItems& folders)
{
    UiServices& ui = UiServices::Current();
    if (exportPath.empty()) {
        ui.Message("Export file name is not yet defined. Do in plot parameters", MessageIcon::Warning);
        return {};
    }
    const std::string path = exportPath + ".wrl";
    const WaitCursorScope waitCursor;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        ui.Message(FormatC("Error opening file %s", path.c_str()), MessageIcon::Error);
        return {};
    }
    std::string text;
    const bool complete = VrmlWorldText(store, model, folders, text);
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Data may still sit in the stream's buffer, so a full disk can show only at fclose; its
    // result counts as much as fwrite's. The release() call gives up ownership first, so that the
    // unique_ptr does not close the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!complete) {
        ui.Message("All the points in job have NULL height.No use in continuing", MessageIcon::Warning);
        return {};
    }
    if (!written || !closed) {
        ui.Message(FormatC("Error writing file %s", path.c_str()), MessageIcon::Error);
        return {};
    }
    return path;
}

}  // namespace qm
