#pragma once

#include "common/DoubleArray.h"
#include "common/WorldPoint.h"
#include "jobdb/StringStore.h"
#include "platform/DrawingTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CPointStore;
struct DrawingMapping3D;
struct LineStrips3D;

// The most vertices one folder holds. A folder's strings run through the job's points, of which a
// job holds at most 65,001; sixteen vertices a point (each point a corner of several strings, an arc
// centre, a closing vertex) is far beyond any survey's folder and takes 25 MB. A folder text file
// whose runs would give more is not read.
inline constexpr int kMaxFolderVertices = 16 * 65001;

// Whether a string ID can be written to a folder text file and read back as it is: no comma (which
// ends the ID there), no "*" at its start (which the reader passes over), no blank at either end
// (passed over, and ignored when IDs are compared) and no line break or NUL (which end the line).
// When it cannot, *message (when given) says why. The string dialogs check a typed ID with it.
bool IsStorableStringId(std::string_view id, std::string* message);

// What FindNearestSegment reports about the string it takes.
struct NearestSegment {
    std::string stringId;  // lower case
    int stringIndex = -1;
    int startPoint = 0;  // point numbers of the segment's ends (an arc's tangent points)
    int endPoint = 0;
    int arcCentrePoint = 0;  // 0 for a straight segment
    int arcDirection = 0;    // the centre vertex's direction for an arc
};

// How the folder was last mapped to the screen: x = (easting - originEasting) · scale and
// y = deviceHeight - (northing - originNorthing) · scale, in device pixels.
struct StringScreenMapping {
    double originEasting = 0.0;
    double originNorthing = 0.0;
    double scale = 1.0;
    double deviceHeight = 0.0;
};

// A named set of strings (polylines through job points) bound to the job's point store. The folder
// owns a CStringStore and adds what needs coordinates: resolving vertices to positions, extents,
// chainage and offset along a string, positions at a chainage, areas, bearings and angles at
// vertices, crossings with a line, merging, and the folder text file <folder>.<job>.
//
// A vertex is resolved when its point exists: the cached record index is used when the record at
// that index still holds the vertex's point number, else the point is found by number and the
// index cached again. Computations pass over vertices whose point is missing.
//
// Strings are addressed by index; every index is checked (see CStringStore).
class CStringFolder {
public:
    // The name of a folder made without one.
    static constexpr const char* kDefaultName = "lots";
    // The longest folder name.
    static constexpr std::size_t kMaxNameLength = 259;

    // An empty folder named "lots" with empty path parts, bound to no point store.
    CStringFolder();
    // An empty folder for the folder text file at fullPath: the directory of the path, the name
    // from its file name before the last '.' and the job from the text after it, both in lower
    // case (".../bound.abc" gives the folder bound of job abc). An empty path gives the default
    // folder.
    explicit CStringFolder(const std::string& fullPath);
    ~CStringFolder();
    CStringFolder(const CStringFolder&) = delete;
    CStringFolder& operator=(const CStringFolder&) = delete;

    // Back to the state of a new default folder: no strings, named "lots", empty path parts,
    // bound to no point store, merge flags 0 and 1.
    void InitDefault();

    // --- Names and binding ----------------------------------------------------------------------

    // The job the folder's text file belongs to: drive (empty on Linux), directory (ending with
    // '/') and job name.
    void SetJobPath(const std::string& drive, const std::string& directory, const std::string& job);
    const std::string& GetDrive() const { return drive_; }
    const std::string& GetDirectory() const { return directory_; }
    const std::string& GetJobName() const { return job_; }
    void SetPointStore(CPointStore* store) { store_ = store; }
    CPointStore* GetPointStore() const { return store_; }

    const std::string& GetName() const { return name_; }
    // Sets the name, which names the folder's text file. A name that cannot be one file name in the
    // job folder (separators, "..", a drive form, control characters, empty, longer than 259) or
    // that names one of the job's own files (db, LAYERS, symbols and the like, see IsJobFileStem)
    // is refused: false, and the name stays as it was.
    bool SetName(const std::string& name);
    // Whether a text can name a folder (see SetName).
    static bool IsValidName(const std::string& name);
    // The folder text file: drive + directory + name ("Untitled" when empty) + "." + job, an
    // existing file of that name in any case preferred.
    std::string TextFilePath() const;

    // The embedded strings.
    CStringStore& GetStore() { return strings_; }
    const CStringStore& GetStore() const { return strings_; }
    // The string's ID in lower case, and its class name.
    std::string GetStringId(int s) const;
    std::string GetStringClass(int s) const;
    // The string that the folder's highlight and the string dialogs work on; -1 when none.
    int GetCurrentString() const { return currentString_; }
    void SetCurrentString(int s) { currentString_ = s; }

    // Merge flags (see MergeFolder): the document sets them for one merge and puts them back.
    int replaceOnMerge_ = 0;
    int checkDuplicatesOnMerge_ = 1;

    // --- Building strings -----------------------------------------------------------------------

    // A new string with line group 1, no class, visible; returns its index.
    int AddString(const std::string& id, std::uint32_t penWord, int lineType);
    // A new string with all header values; returns its index.
    int AddStringRecord(const std::string& id, const std::string& stringClass, std::uint32_t penWord,
                        int lineType, int lineGroup, int visible);
    // Appends a vertex to the last string with the point's record index (-1 when the point is
    // missing or no point store is bound).
    void AppendVertex(int pointNumber, std::uint8_t flags);
    // The same at a position of string s (-1: the last string; position -1: appended).
    void InsertVertex(int s, int position, int pointNumber, std::uint8_t flags);
    void RemoveString(int s);
    void RemoveVertex(int s, int i);
    void RemoveAllStrings();
    // Breaks string s at vertex i, which is dropped: when at least two vertices follow it, a new
    // string with the same ID, pen word 1 and line type 1 takes them with their arc directions (but
    // not a last vertex that is an arc centre); s keeps vertices 0 to i-1 when i > 1, else s is
    // removed.
    void SplitString(int s, int i);
    // Reverses the vertex order; arc centres get the opposite direction.
    void ReverseString(int s);
    // Sets a vertex's point number and looks up its record index.
    void SetVertexPoint(int s, int i, int pointNumber);
    // Every vertex on the old number gets the new one.
    void ReplacePointNumber(int oldNumber, int newNumber);
    // Every vertex whose number is in oldNumbers gets the number at the same place in newNumbers
    // (the first match).
    void RenumberPoints(const std::vector<int>& oldNumbers, const std::vector<int>& newNumbers);

    // --- Looking up -----------------------------------------------------------------------------

    // The record index of the vertex's point, resolved and cached; kNotFound when it is missing.
    std::uint16_t GetVertexRecord(int s, int i);
    // 1 when the vertex's point is missing (or no point store is bound), else 0.
    int IsVertexMissing(int s, int i);
    // Easting, northing and effective height of the vertex's point; false when it is missing.
    bool GetVertexXYZ(int s, int i, double& easting, double& northing, double& height);
    // The vertex's position; none when its point is missing.
    std::optional<WorldPoint> GetVertexPosition(int s, int i);
    // Easting, northing and design height; false when missing.
    bool GetVertexXYDesign(int s, int i, double& easting, double& northing, double& designHeight);
    // The point's code; none when the point is missing.
    std::optional<std::string> GetVertexCode(int s, int i);
    // The first string whose ID equals id under CompareNatural without case; -1 when none.
    int FindString(std::string_view id) const;
    // i - 1 when i > 0; at 0, count - 2 for a closed string, else -1.
    int GetPrevVertex(int s, int i) const;
    // i + 1 below the last vertex; at the last, 1 for a closed string, else -1.
    int GetNextVertex(int s, int i) const;

    // --- Geometry (bearings in radians clockwise from north; chainages in metres; offsets
    // positive to the right of the string's direction) --------------------------------------------

    // Every string's closed flag: at least 3 vertices, first and last resolved and within 0.005 in
    // both coordinates.
    void UpdateClosedFlags();
    // Rebuild or empty the four extent arrays (a string without resolved vertices gets 1e15 and
    // -1e15).
    void ComputeStringExtents();
    void ClearStringExtents();
    double GetStringMinEasting(int s) const;
    double GetStringMaxEasting(int s) const;
    double GetStringMinNorthing(int s) const;
    double GetStringMaxNorthing(int s) const;
    // For a closed string: 1 inside, 0 outside, -1 on the boundary; 0 for an open string.
    int ContainsPoint(int s, double easting, double northing);
    // The crossing points of the segment with the string in string order (one per arc at most);
    // returns their number.
    int IntersectLine(int s, double e1, double n1, double e2, double n2, std::vector<double>& eastings,
                      std::vector<double>& northings);
    // The chainage at a vertex: the first point's chainage (0 when missing or null) plus the
    // lengths of the straights and arcs up to it; 0 for an arc centre or a missing first vertex.
    double GetVertexChainage(int s, int i);
    // The chainage of the last vertex less that of the first.
    double GetStringLength(int s);
    // The chainage and offset of a point within the widths: 1 when found, else -1 with both
    // outputs -1e10. chainage = origin - start chainage + found chainage; offset = found - shift.
    int GetChainageOffset(int s, double easting, double northing, double leftWidth, double rightWidth,
                          double& chainage, double& offset, double chainageOrigin, double offsetShift);
    // The position at a chainage and offset: 1 when found; 0 when the first point is missing
    // (with a message); -1 beyond the string or with a missing point on the way (outputs 1e20).
    int GetPositionAtChainage(int s, double chainage, double offset, double& easting, double& northing,
                              bool mitre);
    // The first arc whose chainage range holds the chainage: its direction (+1 or -1) with the
    // centre's point number; -1 and 0 when a straight segment holding it comes first; 0 and 0 when
    // the chainage lies beyond the string.
    int FindArcAtChainage(int s, double chainage, int& centrePoint);
    // The effective height interpolated by distance from the string's start; 1e15 before the start,
    // beyond the end, when a point on the way is missing or when an end's height is null.
    double GetHeightAtDistance(int s, double distance);
    double GetNormalBearing(int s, int i);
    double GetVertexAngle(int s, int i);
    double GetBisectorBearing(int s, int i);
    // 1 clockwise, -1 anticlockwise, 0 open or undecided.
    int GetRotationSense(int s);
    // The area of a closed string: 1 when exact, 0 when inexact (the area is still given) or when
    // no area can be found (the area is then 0).
    int GetArea(int s, double& area);
    // An interior point of the string for its label: 1, or 0 when the string has fewer than three
    // resolved vertices that are not arc centres.
    int FindLabelPoint(int s, double& easting, double& northing);

    // --- Hit testing ----------------------------------------------------------------------------

    // The smallest distance from the position to a segment of the folder's strings (only visible
    // strings when visibleOnly), 1e15 when none; enclosing is cleared first and then says whether the
    // taken string encloses the position. found is written only when a string is taken. Arc centres
    // count as ordinary vertices; a segment counts only where the position's perpendicular foot falls
    // on it. A string within 1 mm of the best distance that encloses the position is taken instead,
    // unless an enclosing string was taken already.
    double FindNearestSegment(double easting, double northing, NearestSegment& found, bool& enclosing,
                              bool visibleOnly);
    // The same without the segment's details: stringId and stringIndex are written only when a string
    // is taken.
    double HitTestString(double easting, double northing, std::string& stringId, int& stringIndex,
                         bool& enclosing, bool visibleOnly);

    // --- Screen extent --------------------------------------------------------------------------

    // The mapping of the folder's last drawing on the screen, which the drawing sets.
    void SetScreenMapping(const StringScreenMapping& mapping) { screenMapping_ = mapping; }
    const StringScreenMapping& GetScreenMapping() const { return screenMapping_; }
    // The device rectangle around the resolved vertices of string s that are not arc centres (an
    // arc's bulge is not included), the first resolved vertex counting even when it is a centre;
    // each corner truncated to whole pixels. Empty (all 0) for a hidden string, one of fewer than
    // two vertices, one with no resolved vertex, or a string index out of range.
    DcRect GetStringScreenRect(int s);

    // --- The 3D view ----------------------------------------------------------------------------

    // Each visible string that has vertices as one red (0.99, 0, 0) line strip in the 3D view's
    // drawing space, its arcs as 10 chords, its heights the points' effective heights: appended to
    // strips, which the view draws. A vertex whose point is missing or has no height breaks the line.
    void DrawGL(const DrawingMapping3D& mapping, LineStrips3D& strips);

    // --- Folders as a whole ---------------------------------------------------------------------

    // Takes the other folder's strings by the merge flags: without the duplicate check every string
    // is appended; with it, a string whose ID is here already replaces it (replace flag set) or is
    // passed over when its point numbers are the same in the same order (replace flag clear).
    void MergeFolder(const CStringFolder& other);
    // Appends every string of the other folder that has no string here with the same ID and the
    // same point numbers in the same order.
    void AddMissingStrings(const CStringFolder& other);
    // Appends the strings of the folder text file. 0 when read; -1 when the file cannot be opened,
    // is no regular file or larger than a folder text file can be, holds a number or run that
    // cannot be read or would give the folder more than kMaxFolderVertices vertices, or when the
    // name or the job is not one file name: the folder then stays as it was and *error (when given)
    // says why, naming the file.
    int ReadTextFile(std::string* error = nullptr);
    // Writes the folder text file (strings of at least two vertices, CRLF line ends), replacing
    // the old one only after a complete write. False with *error (when given) set when it cannot be
    // written, when a string to be written has an ID that IsStorableStringId refuses, or when the
    // name or the job is not one file name (nothing is written then).
    bool WriteTextFile(std::string* error = nullptr) const;

private:
    // Appends the strings of a folder text file's bytes read from path; empty, or why they cannot be
    // read (the folder then stays as it was).
    std::string ReadTextFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The record index of a point number in the bound store, -1 when missing or unbound.
    int LookUpRecord(int pointNumber) const;
    // The vertex's record index after checking the cache against its number; -1 when missing.
    int ResolveVertex(int s, int i);
    // Appends a copy of another folder's string s with its vertices and arc directions.
    void AppendCopyOf(const CStringFolder& other, int s);
    // Whether string s here and string t of the other folder hold the same point numbers in order.
    bool SamePoints(int s, const CStringFolder& other, int t) const;
    // Refreshes the closed flags of all strings when refreshed is still false and sets it: each of
    // GetNormalBearing, GetVertexAngle and GetBisectorBearing keeps its own flag, so the first call
    // of each refreshes and later calls use the stored flags.
    void RefreshClosedFlagsOnce(bool& refreshed);
    // Sets string s's closed flag from its vertices (see UpdateClosedFlags) and returns it.
    bool RefreshClosedFlag(int s);
    // The rotation sense of string s from the turns at its plain vertices, else its first arc
    // centre, whether or not it is flagged closed: 1 clockwise, -1 anticlockwise, 0 undecided.
    int TurnSense(int s);

    CPointStore* store_ = nullptr;
    int currentString_ = -1;
    StringScreenMapping screenMapping_;
    CStringStore strings_;
    std::string name_ = kDefaultName;
    std::string drive_;
    std::string directory_;
    std::string job_;
    CDoubleArray minEastings_;
    CDoubleArray maxEastings_;
    CDoubleArray minNorthings_;
    CDoubleArray maxNorthings_;
    bool normalBearingRefreshed_ = false;
    bool vertexAngleRefreshed_ = false;
    bool bisectorBearingRefreshed_ = false;
};

}  // namespace qm
