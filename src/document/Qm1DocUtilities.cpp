// The document's point and string utilities: Swap Heights, Tag Natural Points, Reset Tagged Points
// and Join.

#include "common/NumberText.h"
#include "document/JobView.h"
#include "document/JoinStringsPrompt.h"
#include "document/Qm1Doc.h"
#include "document/StringFolderPrompts.h"
#include "jobdb/StringFolder.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {

namespace {

constexpr const char* kTaggingStatus = "Tagging natural points not to be used in combined surface";
// A height below this is a value.
constexpr double kHeightValueBelow = 1e14;
// A design height of this magnitude or more is none, for the tagging.
constexpr double kNullDesignHeightFrom = 1e10;
// How far outside a string's extent a point may still lie on its boundary (PointInPolygon's
// tolerance, with room).
constexpr double kBoundaryMargin = 0.002;
constexpr int kTaggingProgressEvery = 100;

// Names are held in code page 1252 and converted for the message text.
std::string InvalidFolderMessage(const std::string& name)
{
    return "\"" + Cp1252ToUtf8(name) + "\" cannot name a string folder.";
}

// The attribute after the heights were swapped: h the height and d the design height before.
std::uint8_t SwappedAttribute(std::uint8_t attribute, double h, double d)
{
    // These three flags survive the swap; the two that describe the heights are rebuilt from h and
    // d.
    std::uint8_t swapped = attribute & (kAttributeFixed | kAttributeNotInCombined | kAttributeNotContourable);
    // With h = 12.5 and d = 1e20, only the design height holds a value after the swap, so it
    // becomes the one for models. Swapping back gives h = 1e20 and d = 12.5, and neither height
    // flag is set.
    if (h < kHeightValueBelow) {
        if (d < kHeightValueBelow) {
            swapped |= kAttributeBothHeights;
            // With two values the flag is inverted, so it points at the same number in its new
            // place.
            if ((attribute & kAttributeDesignHeightForModels) == 0)
                swapped |= kAttributeDesignHeightForModels;
        } else {
            swapped |= kAttributeDesignHeightForModels;
        }
    }
    return swapped;
}

// A point that Tag Natural Points may tag: its design height is none and not the one for models.
struct NaturalPoint {
    // The record's index in the store, not the point number.
    int record;
    double easting;
    double northing;
};

// Copies the coordinates and sorts by easting, so that each string can find its candidates by
// binary search instead of going through the whole store. The limit for no design height is lower
// here than in the swap: 1e12 counts as none for tagging but as a value for SwapHeights.
std::vector<NaturalPoint> NaturalPointsByEasting(CPointStore& store)
{
    std::vector<NaturalPoint> natural;
    const int records = store.GetCount();
    for (int record = 0; record < records; ++record)
        if ((store.GetAttribute(record) & kAttributeDesignHeightForModels) == 0 &&
            std::abs(store.GetDesignHeight(record)) >= kNullDesignHeightFrom)
            natural.push_back({record, store.GetEasting(record), store.GetNorthing(record)});
    std::sort(natural.begin(), natural.end(),
              [](const NaturalPoint& a, const NaturalPoint& b) { return a.easting < b.easting; });
    return natural;
}

}  // namespace

// The selection holds point numbers, so each is looked up again, and one the job no longer holds
// is skipped.
void CQm1Doc::SwapHeights()
{
    {
        // The inner block ends the wait cursor before the selection is cleared.
        WaitCursorScope wait;
        for (const std::int32_t number : m_selectedPoints) {
            const std::uint16_t record = m_pointStore.FindByNumber(number);
            if (record == kNotFound)
                continue;
            // Both heights and the attribute are read before the first write; SetHeight would
            // otherwise destroy the height that the design height is to receive.
            const double height = m_pointStore.GetHeight(record);
            const double designHeight = m_pointStore.GetDesignHeight(record);
            const std::uint8_t attribute = m_pointStore.GetAttribute(record);
            m_pointStore.SetHeight(record, designHeight);
            m_pointStore.SetDesignHeight(record, height);
            m_pointStore.SetAttribute(record, SwappedAttribute(attribute, height, designHeight));
        }
    }
    OnClearPointSelection();
}

void CQm1Doc::OnTagNaturalPoints()
{
    // No answer from the prompt means nothing is tagged.
    if (const std::optional<std::string> folder = StringFilePrompt::Current().Ask(m_stringFolders))
        TagNaturalPoints(*folder);
}

// Works on a local folder read from the text file, so the strings tested are those on disk and not
// the ones held in m_stringFolders. Of the job it changes only point attributes.
void CQm1Doc::TagNaturalPoints(const std::string& folderName)
{
    UiServices& ui = UiServices::Current();
    // Checked before the name becomes part of a file path.
    if (!CStringFolder::IsValidName(folderName)) {
        ui.Message(InvalidFolderMessage(folderName), MessageIcon::Warning);
        return;
    }
    ui.Status(kTaggingStatus);
    WaitCursorScope wait;
    // The job name serves as the extension: folder ROAD of job J1 is read from ROAD.J1.
    CStringFolder folder(m_jobDrive + m_jobFolder + folderName + "." + m_jobName);
    std::string error;
    if (folder.ReadTextFile(&error) != 0) {
        ui.Status("");
        ui.Message(error, MessageIcon::Warning);
        return;
    }
    // Vertices are point numbers, so the folder needs the point store before extents can be worked
    // out. The closed flags and extents must both be ready before the loop below asks for them.
    folder.SetPointStore(&m_pointStore);
    folder.UpdateClosedFlags();
    folder.ComputeStringExtents();
    const int strings = folder.GetStore().GetStringCount();
    const int records = m_pointStore.GetCount();
    const std::vector<NaturalPoint> natural = NaturalPointsByEasting(m_pointStore);
    for (int s = 0; s < strings; ++s) {
        // An open string encloses no area.
        if (!folder.GetStore().IsClosed(s))
            continue;
        // Only the points within the string's extent can lie inside it.
        const double minNorthing = folder.GetStringMinNorthing(s) - kBoundaryMargin;
        const double maxNorthing = folder.GetStringMaxNorthing(s) + kBoundaryMargin;
        const double maxEasting = folder.GetStringMaxEasting(s) + kBoundaryMargin;
        // Starts at the first point not west of the extent, and the loop stops at the first one
        // east of it. For eastings 100 to 200 that covers 99.998 to 200.002.
        auto point =
            std::lower_bound(natural.begin(), natural.end(), folder.GetStringMinEasting(s) - kBoundaryMargin,
                             [](const NaturalPoint& p, double easting) { return p.easting < easting; });
        for (; point != natural.end() && point->easting <= maxEasting; ++point) {
            // Points come in easting order, so the record numbers shown jump about and need not
            // rise.
            if (point->record % kTaggingProgressEvery == 0)
                ui.Status(FormatC("lot %d of %d point %d of %d", s, strings, point->record, records));
            // The cheap northing test comes first and spares the polygon test for points above or
            // below the string.
            if (point->northing < minNorthing || point->northing > maxNorthing ||
                folder.ContainsPoint(s, point->easting, point->northing) == 0)
                continue;
            // Adds the flag to the others. A point inside two strings is simply flagged twice, and
            // tags from earlier runs stay until ResetTaggedPoints.
            m_pointStore.SetAttribute(point->record,
                                      m_pointStore.GetAttribute(point->record) | kAttributeNotInCombined);
        }
    }
    ui.Status("");
}

// Clears the flag on every point of the job, whichever string it was tagged for, and writes only
// the records that carry it.
void CQm1Doc::ResetTaggedPoints()
{
    const int records = m_pointStore.GetCount();
    for (int record = 0; record < records; ++record) {
        const std::uint8_t attribute = m_pointStore.GetAttribute(record);
        if ((attribute & kAttributeNotInCombined) != 0)
            m_pointStore.SetAttribute(record,
                                      attribute & static_cast<std::uint8_t>(~kAttributeNotInCombined));
    }
}

// Copies the vertices of the selected strings, in selection order, into a new string in the first
// one's folder. The originals may lie in other folders and are removed only if the answer asks for
// it.
void CQm1Doc::JoinStrings()
{
    if (m_selectedStrings.size() < 2)
        return;
    CStringFolder& folder = *m_selectedStrings.front().folder;
    const int first = m_selectedStrings.front().stringIndex;
    JoinStringsAnswer defaults;
    // The first selected string supplies the defaults, and no string is reversed to begin with.
    defaults.id = folder.GetStringId(first);
    defaults.penWord = folder.GetStore().GetPenWord(first);
    defaults.lineType = folder.GetStore().GetLineType(first);
    defaults.lineGroup = folder.GetStore().GetLineGroup(first);
    defaults.reverse.assign(m_selectedStrings.size(), 0);
    const std::optional<JoinStringsAnswer> answer =
        JoinStringsPrompt::Current().Ask(m_selectedStrings, defaults);
    if (!answer)
        return;
    UiServices& ui = UiServices::Current();
    std::string problem;
    // Checked before the record is added, so a refused id leaves the folder unchanged.
    if (!IsStorableStringId(answer->id, &problem)) {
        ui.Message(problem, MessageIcon::Warning);
        return;
    }

    const int joined = folder.AddStringRecord(answer->id, answer->stringClass, answer->penWord,
                                              answer->lineType, answer->lineGroup, 1);
    bool anyAppended = false;
    int lastAppended = 0;
    for (std::size_t k = 0; k < m_selectedStrings.size(); ++k) {
        const SelectedString& selected = m_selectedStrings[k];
        const CStringStore& strings = selected.folder->GetStore();
        // A string for which the answer holds no entry is taken forwards.
        const bool reversed = k < answer->reverse.size() && answer->reverse[k] != 0;
        const int count = strings.GetVertexCount(selected.stringIndex);
        for (int m = 0; m < count; ++m) {
            // With four vertices, a reversed string is read in the order 3, 2, 1, 0.
            const int i = reversed ? count - 1 - m : m;
            const int number = strings.GetVertexPoint(selected.stringIndex, i);
            // Drops a shared joining point: 1, 2, 3 followed by 3, 4 gives 1, 2, 3, 4. Only the
            // first vertex of a later string is tested, so repeats within a string are kept.
            // anyAppended keeps the initial 0 from being taken for a point number.
            if (k > 0 && m == 0 && anyAppended && number == lastAppended)
                continue;
            // Walked backwards, an arc turns the other way round its centre.
            const int direction = strings.GetArcDirection(selected.stringIndex, i);
            // Index -1 puts the vertex at the end of the new string.
            folder.InsertVertex(joined, -1, number,
                                VertexFlagsOfArcDirection(reversed ? -direction : direction));
            anyAppended = true;
            lastAppended = number;
        }
    }
    std::string error;
    if (!folder.WriteTextFile(&error))
        ui.Message(error, MessageIcon::Error);
    // Deletion has to wait until here, because the loop above reads the originals through the
    // selection's indexes.
    if (answer->deleteOriginals)
        DeleteSelectedStrings(false);
    UpdateAllViews(kHintJobData);
}

}  // namespace qm
