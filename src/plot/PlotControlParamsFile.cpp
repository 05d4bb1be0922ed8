/*
 * Moves the plot parameters between memory and their files: the job's own file, its numbered sets
 * and the shared defaults. Loads and saves alike pass through Serialize, which handles the marker
 * and version and then hands over to a single field list used in both directions. Loading replaces
 * the record in place, and any failure ends in SetDefaults, so a caller is left with a complete
 * record either way. Saving builds the archive first and then stores it under the path. The job
 * context is not part of the stored data, so loading another job's set leaves it alone.
 */
#include "plot/PlotControlParams.h"

#include "common/NumberText.h"
#include "platform/Archive.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

constexpr const char* kReadProblemMessage = "Problem reading plot control parameters. Using Default Values";
constexpr const char* kNoDefaultsFileMessage = "no default file found %s";
constexpr const char* kDefaultsWriteFailedMessage = "error writing defaults to disk %s";
// Takes two texts, the path and then the reason; the two messages above take the path alone.
constexpr const char* kParametersWriteFailedMessage = "The plot parameters could not be saved to %s.\n%s";

constexpr const char* kDefaultsFileName = "plotparameterdefaults";
// The parameters take a few kilobytes besides their include and exclude lists and piling grids:
// 16 MB holds a million point ranges.
constexpr std::size_t kLargestParametersFile = 16u << 20;

// The text height a version-29 file has no field for.
constexpr double kMissingDwgHeight = 3.5;

// The fewest bytes a stored list entry takes: a text takes at least its one-byte length.
constexpr std::size_t kPointRangeBytes = 3 * sizeof(std::int32_t);
// Two texts of at least one byte each and a four-byte flag, so 6 bytes. These are lower bounds:
// too high a value would make a valid list of short texts be refused on reading.
constexpr std::size_t kCodeRangeMinBytes = 2 + sizeof(std::int32_t);
constexpr std::size_t kLayerSelectionMinBytes = 1 + sizeof(std::int32_t);
constexpr std::size_t kStringNameMinBytes = 1 + sizeof(std::uint32_t);

}  // namespace

// Moves every field through the archive in one direction, so that writing and reading walk the
// same list of fields.
class CPlotControlParams::FieldTransfer {
public:
    // The version is the one being written when storing and the one found in the file when
    // reading; it decides which fields exist.
    FieldTransfer(Archive& archive, std::int32_t version) : archive_(archive), version_(version) {}

    template <typename T>
    void operator()(T& value)
    {
        // The type of the member fixes the size in the file, so changing a member from 16 to 32
        // bits changes the format.
        if (archive_.IsStoring())
            archive_ << value;
        else
            archive_ >> value;
    }

    // A text height of drawing exports, stored from version 30 on.
    void DwgHeight(double& value)
    {
        // For version 29 nothing is taken from the archive, which keeps the following fields
        // aligned. When storing, the version is 30 and the height is always written.
        if (version_ >= kStoredVersion)
            (*this)(value);
        else
            value = kMissingDwgHeight;
    }

    // Writes the entry count of a list as CountType, or reads it: then a count of 0 or less is no
    // entries, and a count of more entries than the remaining bytes can hold fails the archive.
    // The list gets that many entries to be read into. Returns the number of entries to move.
    template <typename CountType, typename Entry>
    std::size_t Count(std::vector<Entry>& list, std::size_t minEntryBytes)
    {
        // With a 16-bit count, a list of 40000 entries is stored as its first 32767. The list in
        // memory is not shortened, so callers must loop to the returned number and not to the size
        // of the list.
        if (archive_.IsStoring()) {
            // A list longer than its count can say is written only as far as the count goes.
            const std::size_t stored = std::min<std::size_t>(
                list.size(), static_cast<std::size_t>(std::numeric_limits<CountType>::max()));
            archive_ << static_cast<CountType>(stored);
            return stored;
        }
        CountType count = 0;
        archive_ >> count;
        // The list is left as it is here, so Serialize has to empty it before reading.
        if (count <= 0)
            return 0;
        // Checked before the resize, so that a damaged count cannot cause a huge allocation. A
        // count of 1000 point ranges, for example, needs at least 12000 bytes still to be read.
        if (!archive_.CanRead(static_cast<std::uint64_t>(count), minEntryBytes)) {
            archive_.Fail("A list count is larger than the data that remain");
            return 0;
        }
        list.resize(static_cast<std::size_t>(count));
        return list.size();
    }

private:
    Archive& archive_;
    std::int32_t version_;
};

void CPlotControlParams::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        // Marker and version are set afresh, so a record that was read from a version-29 file is
        // written as version 30, with its drawing heights.
        m_versionMarker = kVersionMarker;
        m_version = kStoredVersion;
        archive << m_versionMarker << m_version;
        FieldTransfer io(archive, m_version);
        TransferFields(io);
        return;
    }

    archive >> m_versionMarker;
    // A marker that was read but does not match gives the defaults without a message. If the read
    // itself failed, control goes on to the check at the end, which does show one.
    if (!archive.Failed() && m_versionMarker != kVersionMarker) {
        SetDefaults();
        return;
    }
    archive >> m_version;
    if (!archive.Failed() && m_version < kOldestReadVersion) {
        SetDefaults();
        return;
    }
    // Count leaves a list untouched when the stored count is 0, so without this step the old
    // entries would survive the load of a file with empty lists.
    m_pointRanges.clear();
    m_codeRanges.clear();
    m_layerSelections.clear();
    m_stringNames.clear();
    FieldTransfer io(archive, m_version);
    TransferFields(io);
    // One check after the whole field list is enough, because the defaults replace whatever was
    // partly read. The message comes from here, and ReadFile still returns true, so its callers do
    // not report the problem again.
    if (archive.Failed()) {
        UiServices::Current().Message(kReadProblemMessage, MessageIcon::Warning);
        SetDefaults();
    }
}

// The order of these calls is the file format: fields carry no names or tags, so moving, adding or
// dropping one misreads every field after it in existing files. A new field needs a version test
// like the one in DwgHeight.
void CPlotControlParams::TransferFields(FieldTransfer& io)
{
    io(m_plotSetNumber);
    io(m_plotFileName);
    io(m_plotBearing);
    io(m_originEast);
    io(m_originNorth);
    io(m_scale);
    io(m_shiftX);
    io(m_shiftY);
    io(m_sheetX);
    io(m_sheetY);
    io(m_export3d);
    io(m_border);
    io(m_borderSymbol);
    io(m_sheetReserved);

    io(m_gridType);
    io(m_gridInterval);
    io(m_gridAnnotation);
    io(m_tickLength);
    io(m_gridPen);
    io(m_gridLineType);
    io(m_gridLineWidth);
    io(m_gridLayer);
    io(m_annotationColour);
    io(m_annotationFont);
    io(m_annotationHeight);
    io(m_annotationLayer);

    io(m_contours);
    io(m_triangles);
    io(m_majorLabels);
    io(m_minorLabels);
    // Fixed arrays are stored without a count, so their lengths are part of the format too.
    for (std::uint32_t& pen : m_contourPens)
        io(pen);
    for (ContourLineStyle& style : m_contourLineStyles) {
        io(style.lineType);
        io(style.width);
    }
    io(m_smoothing);
    io(m_smoothingFactor);
    io(m_majorLabelSize);
    io(m_minorLabelSize);
    io(m_contourLabelDecimals);
    for (std::string& layer : m_contourLayers)
        io(layer);

    io(m_strings);
    // String labels are stored attribute by attribute: the switches of the six kinds, then their
    // six colours, and so on. Font and style are the exception and go in pairs. Merging these
    // loops would change the format.
    for (StringLabelStyle& label : m_stringLabels)
        io(label.on);
    for (StringLabelStyle& label : m_stringLabels)
        io(label.colour);
    for (StringLabelStyle& label : m_stringLabels) {
        io(label.font);
        io(label.style);
    }
    for (StringLabelStyle& label : m_stringLabels)
        io(label.size);
    for (StringLabelStyle& label : m_stringLabels)
        io.DwgHeight(label.dwgHeight);
    for (StringLabelStyle& label : m_stringLabels)
        io(label.layer);
    for (double& accuracy : m_labelAccuracy)
        io(accuracy);
    io(m_shortLineTableX);
    io(m_shortLineTableY);
    io(m_shortArcTableX);
    io(m_shortArcTableY);

    io(m_points);
    io(m_pointSymbol);
    io(m_pointPen);
    io(m_pointSymbolSize);
    io(m_pointLayer);
    io(m_selectionMode);
    // On reading, Count has already sized the list, so the loop fills existing entries. It returns
    // 0 for an empty or refused list, and the loop is skipped.
    const std::size_t pointRanges = io.Count<std::int16_t>(m_pointRanges, kPointRangeBytes);
    for (std::size_t i = 0; i < pointRanges; ++i) {
        io(m_pointRanges[i].from);
        io(m_pointRanges[i].to);
        io(m_pointRanges[i].include);
    }
    const std::size_t codeRanges = io.Count<std::int16_t>(m_codeRanges, kCodeRangeMinBytes);
    for (std::size_t i = 0; i < codeRanges; ++i) {
        io(m_codeRanges[i].from);
        io(m_codeRanges[i].to);
        io(m_codeRanges[i].include);
    }
    const std::size_t layers = io.Count<std::int16_t>(m_layerSelections, kLayerSelectionMinBytes);
    for (std::size_t i = 0; i < layers; ++i) {
        io(m_layerSelections[i].name);
        io(m_layerSelections[i].include);
    }
    // This count is 32 bits wide, unlike the 16-bit counts of the three lists above. The names
    // have to be read and written to keep the fields after them in place.
    const std::size_t names = io.Count<std::int32_t>(m_stringNames, kStringNameMinBytes);
    for (std::size_t i = 0; i < names; ++i) {
        io(m_stringNames[i].first);
        io(m_stringNames[i].second);
    }
    io(m_usePointLayer);
    // Point texts, unlike string labels, are stored kind by kind, with the attributes of one kind
    // together.
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        PointTextStyle& text = m_pointTexts[kind];
        io(text.on);
        io(text.pen);
        io(text.font);
        io(text.height);
        io.DwgHeight(text.dwgHeight);
        io(text.xOffset);
        io(text.yOffset);
        io(text.angle);
        io(text.layer);
        // Kinds without decimals have no field here, and reading leaves their value in memory as
        // it was.
        if (PointTextHasDecimals(static_cast<PointTextKind>(kind)))
            io(text.decimals);
    }

    io(m_pilingGridNumber);
    // Ten grids of two axes are stored every time, 20 axes in all, whether or not a grid is
    // defined.
    for (PilingGridTable& grid : m_pilingGrids) {
        for (PilingAxis& axis : grid.axes) {
            io(axis.originEast);
            io(axis.originNorth);
            io(axis.bearing);
            io(axis.spacing);
            io(axis.startLabel);
            io(axis.count);
            io(axis.reservedColour);
            io(axis.reservedFlag);
        }
    }
    io(m_pileSymbols);
    io(m_pileStyle);
    io(m_pileDistX);
    io(m_pileDistY);
    io(m_pileOffset);
    io(m_pileReserved);
    io(m_pileScale);
    io(m_designLocationFile);
    io(m_surveyedLocationFile);
    io(m_designPilesFrom);
    io(m_designPilesTo);
    io(m_surveyedPilesFrom);
    io(m_surveyedPilesTo);
    io(m_snapPointsFrom);
    io(m_pilingReserved);
}

// --- Files --------------------------------------------------------------------------------------

std::string CPlotControlParams::JobFilePath() const
{
    return JobFileFoundOrNamed(m_drive + m_folder, m_job + ".pcp");
}

std::string CPlotControlParams::NumberedSetPath(const std::string& drive, const std::string& folder,
                                                const std::string& job, int n) const
{
    // The number is written without padding and may have more than one digit: job "smith" with set
    // 2 gives "smith.pcp2", with set 12 "smith.pcp12".
    return JobFileFoundOrNamed(drive + folder, FormatC("%s.pcp%1d", job.c_str(), n));
}

std::string CPlotControlParams::DefaultsFilePath()
{
    return JobFileFoundOrNamed(VariableFolder(), kDefaultsFileName);
}

// True means that the file could be loaded, not that its contents were accepted: for a wrong
// marker, an old version or short data Serialize has already set the defaults. On false the record
// is unchanged, and the caller must set them.
bool CPlotControlParams::ReadFile(const std::string& path)
{
    Archive archive = Archive::LoadFile(path, kLargestParametersFile, nullptr);
    if (archive.Failed())
        return false;
    Serialize(archive);
    return true;
}

bool CPlotControlParams::WriteFile(const std::string& path, std::string* error)
{
    // The record is serialized in full before the target path is used. This also sets the record's
    // own marker and version, which is why the method is not const.
    Archive archive = Archive::ForStoring();
    Serialize(archive);
    return archive.StoreToFile(path, error);
}

bool CPlotControlParams::SaveParametersTo(const std::string& path)
{
    std::string error;
    if (WriteFile(path, &error))
        return true;
    UiServices::Current().Message(FormatC(kParametersWriteFailedMessage, path.c_str(), error.c_str()),
                                  MessageIcon::Warning);
    return false;
}

void CPlotControlParams::LoadJobFile()
{
    // The constructor calls this, so drive, folder, job and the lowest coordinates must be set by
    // then.
    if (!ReadFile(JobFilePath()))
        SetDefaults();
}

bool CPlotControlParams::SaveJobFile()
{
    return SaveParametersTo(JobFilePath());
}

void CPlotControlParams::LoadNumberedSet(const std::string& drive, const std::string& folder,
                                         const std::string& job, int n)
{
    // The path comes from the arguments, not from the record, so one job can take over a set of
    // another. SaveNumberedSet has no such choice and writes under this record's own job.
    const std::string path = NumberedSetPath(drive, folder, job, n);
    // A set that cannot be opened at once is tried a second time before the defaults are taken.
    if (!ReadFile(path) && !ReadFile(path))
        SetDefaults();
}

bool CPlotControlParams::SaveNumberedSet(int n)
{
    return SaveParametersTo(NumberedSetPath(m_drive, m_folder, m_job, n));
}

void CPlotControlParams::LoadDefaultsFile()
{
    const std::string path = DefaultsFilePath();
    if (ReadFile(path))
        return;
    // The path is looked up once, so the message names the same file that was tried. A file that
    // opens but holds bad data does not get this far.
    UiServices::Current().Message(FormatC(kNoDefaultsFileMessage, path.c_str()), MessageIcon::Warning);
    SetDefaults();
}

bool CPlotControlParams::SaveDefaultsFile()
{
    const std::string path = DefaultsFilePath();
    // No error text is asked for, as the message for the defaults file has room for the path
    // alone.
    if (WriteFile(path, nullptr))
        return true;
    UiServices::Current().Message(FormatC(kDefaultsWriteFailedMessage, path.c_str()), MessageIcon::Warning);
    return false;
}

}  // namespace qm
