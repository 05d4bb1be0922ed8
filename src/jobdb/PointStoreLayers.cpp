// The job's layer table, kept in the shared header and in LAYERS.<job>.

#include "common/TextBlanks.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreMessages.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace qm {

namespace {

constexpr std::int16_t kShown = -1;
// IsLayerLocked compares with exactly this value, so any other number in the field, even a nonzero
// one, counts as unlocked.
constexpr std::int16_t kLocked = -1;
constexpr std::int16_t kPlotted = -1;
constexpr std::int16_t kDefaultColour = 5;
constexpr std::int16_t kLabelByNumber = 32;
constexpr std::size_t kLayerNameLength = 32;

CLayerRecord NewLayer(int index, const std::string& name)
{
    CLayerRecord layer{};
    layer.index = static_cast<std::int16_t>(index);
    // A name longer than 32 bytes is cut, not refused.
    std::memcpy(layer.name, name.data(), std::min(name.size(), kLayerNameLength));
    layer.display = kShown;
    layer.colour = kDefaultColour;
    layer.labelField = kLabelByNumber;
    layer.plot = kPlotted;
    return layer;
}

// A layer record read from a file is made safe to use: texts end within their fields, the colour
// is one the painters know and the index is the record's place.
CLayerRecord BoundedLayer(CLayerRecord layer, int position)
{
    // The index stored in the file is ignored, since layers are looked up by their place in the
    // table.
    layer.index = static_cast<std::int16_t>(position);
    layer.name[sizeof layer.name - 1] = '\0';
    layer.symbol[sizeof layer.symbol - 1] = '\0';
    layer.reserved[sizeof layer.reserved - 1] = '\0';
    const std::int16_t colour = layer.colour;
    // A colour of 0 becomes 1 and one of 12 becomes 8.
    layer.colour = std::clamp<std::int16_t>(colour, 1, 8);
    return layer;
}

// LAYERS.<job>: an existing file of that name in any case, else the name in its documented case.
std::string LayerFilePath(const std::string& drive, const std::string& folder, const std::string& job)
{
    return JobFileFoundOrNamed(drive + folder, "LAYERS." + job);
}

bool SameName(const char* a, const std::string& b)
{
    return strcasecmp(a, b.c_str()) == 0;
}

}  // namespace

// Returns 0 only when there is no header; every other path returns -1, even those that showed an
// error.
int CPointStore::ReadLayerFile(const std::string& drive, const std::string& folder, const std::string& job)
{
    if (!m_header)
        return 0;
    // Cleared on each read, as a flag left from an earlier one would make WriteLayerFile refuse.
    m_layerFileUnreadable = false;
    const std::string path = LayerFilePath(drive, folder, job);
    if (!FileIsMissing(path)) {
        std::vector<std::uint8_t> bytes;
        std::uint64_t fileSize = 0;
        const std::string problem = ReadFilePrefix(path, kMaxLayers * kLayerRecordSize, bytes, fileSize);
        if (problem.empty()) {
            const int count = static_cast<int>(bytes.size() / kLayerRecordSize);
            for (int position = 0; position < count; ++position) {
                CLayerRecord layer;
                std::memcpy(&layer, bytes.data() + static_cast<std::size_t>(position) * kLayerRecordSize,
                            kLayerRecordSize);
                m_header->layers[position] = BoundedLayer(layer, position);
            }
            m_header->layerCount = count;
            return -1;
        }
        // An existing file that cannot be read is never replaced: the job works with layer "0"
        // and the layers are not written back.
        ShowMessage(PointStoreMessages::LayerFileUnreadable(path, problem));
        m_layerFileUnreadable = true;
        m_header->layers[0] = NewLayer(0, "0");
        m_header->layerCount = 1;
        return -1;
    }
    // A missing file is created with layer "0" alone. The table is set only after the write
    // succeeds, so on failure the header keeps what it held.
    const CLayerRecord layer = NewLayer(0, "0");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&layer);
    if (!WriteFileReplacing(path, std::vector<std::uint8_t>(bytes, bytes + kLayerRecordSize), nullptr)) {
        ShowMessage(PointStoreMessages::ErrorCreatingLayerFile(path));
        return -1;
    }
    m_header->layers[0] = layer;
    m_header->layerCount = 1;
    return -1;
}

bool CPointStore::WriteLayerFile()
{
    // A damaged job's table is not the job's: its file keeps what it held.
    if (!m_header || m_damaged)
        return false;
    const std::string path = LayerFilePath(m_drive, m_folder, m_job);
    if (m_layerFileUnreadable) {
        ShowMessage(
            PointStoreMessages::LayerFileUnreadable(path, "it could not be read when the job was opened."));
        return false;
    }
    // Taken through GetLayerCount, not straight from the header, so that the copy below stays
    // within the table.
    const auto count = static_cast<std::size_t>(GetLayerCount());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_header->layers);
    std::string error;
    if (!WriteFileReplacing(path, std::vector<std::uint8_t>(bytes, bytes + count * kLayerRecordSize),
                            &error)) {
        ShowMessage(std::string(PointStoreMessages::kErrorOpeningLayerFile) + "\n" + error);
        return false;
    }
    return true;
}

int CPointStore::GetLayerCount() const
{
    // The stored count is clamped here because the other methods index the table by it.
    return m_header ? std::clamp(m_header->layerCount, 0, kMaxLayers) : 0;
}

// The pointer leads into the shared table itself, so changes through it take effect at once. It
// stands for a position, not a layer: after DeleteLayer it may show the layer that moved up.
CLayerRecord* CPointStore::GetLayerRecord(int layer)
{
    return layer >= 0 && layer < GetLayerCount() ? &m_header->layers[layer] : nullptr;
}

// Case is ignored and the first match wins; -1 means no such layer.
int CPointStore::LayerIndexOf(const std::string& name) const
{
    const int count = GetLayerCount();
    for (int layer = 0; layer < count; ++layer) {
        if (SameName(m_header->layers[layer].name, name))
            return layer;
    }
    return -1;
}

// The table is searched again under the writer lock, since another process may be adding the
// same layer.
int CPointStore::FindOrAddLayer(const std::string& name)
{
    if (!m_header)
        return kLayerTableFull;
    // A name already in the table is found here without taking the writer lock.
    if (const int found = LayerIndexOf(name); found >= 0)
        return found;
    {
        WritingScope writing(*this);
        if (!writing.Held())
            return kLayerTableFull;
        if (const int found = LayerIndexOf(name); found >= 0)
            return found;
        const int count = GetLayerCount();
        if (count < kMaxLayers) {
            // The record is filled in before the count is raised to take it in.
            m_header->layers[count] = NewLayer(count, name);
            m_header->layerCount = count + 1;
            return count;
        }
    }
    // Reached only with a full table, after the writing scope has ended, so the lock is not held
    // while the message shows. The other failures return the same value without a message.
    ShowMessage(PointStoreMessages::LayerTableFull(name));
    return kLayerTableFull;
}

int CPointStore::SetLayerByName(int index, const std::string& name)
{
    if (!m_header)
        return kLayerTableFull;
    // Setting many points in a row to the same layer skips the search. The table's own name is
    // compared too, because the current index may no longer point at the layer of that name.
    int layer = m_header->currentLayerIndex;
    const bool current = layer >= 0 && layer < GetLayerCount() &&
                         SameName(m_header->currentLayerName, name) &&
                         SameName(m_header->layers[layer].name, name);
    if (!current)
        layer = FindOrAddLayer(name);
    // On failure neither the point nor the current layer is changed.
    if (layer == kLayerTableFull)
        return kLayerTableFull;
    SetLayer(index, static_cast<std::uint16_t>(layer));
    SetCurrentLayer(name, layer);
    return layer;
}

void CPointStore::LockLayer(int layer)
{
    if (CLayerRecord* record = GetLayerRecord(layer))
        record->locked = kLocked;
}

// Layer 0 cannot be deleted, as it takes over the points of a deleted layer. Deleting layer 2 of 5
// moves its points to 0 and those on 3 and 4 to 2 and 3, and the records of the table close up in
// the same way. One writing scope covers both steps, since between them the points' numbers and
// the table disagree.
bool CPointStore::DeleteLayer(int layer)
{
    WritingScope writing(*this);
    if (!writing.Held() || layer <= 0 || layer >= GetLayerCount())
        return false;
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const int pointLayer = GetLayer(index);
        if (pointLayer == layer)
            SetLayer(index, 0);
        else if (pointLayer > layer)
            SetLayer(index, static_cast<std::uint16_t>(pointLayer - 1));
    }
    const int layers = GetLayerCount();
    for (int position = layer; position + 1 < layers; ++position) {
        m_header->layers[position] = m_header->layers[position + 1];
        m_header->layers[position].index = static_cast<std::int16_t>(position);
    }
    m_header->layerCount = layers - 1;
    // A current layer above the deleted one is still the same layer, so only its index drops and
    // its name stays.
    if (m_header->currentLayerIndex == layer)
        SetCurrentLayer(m_header->layers[0].name, 0);
    else if (m_header->currentLayerIndex > layer)
        --m_header->currentLayerIndex;
    return true;
}

std::string CPointStore::GetLayerName(int index)
{
    if (GetLayerCount() == 0)
        return "???";
    const char* stored = m_header->layers[GetLayer(index)].name;
    // The length is bounded because a name may fill all 32 bytes; a name of blanks alone ends up
    // as "0" below.
    std::string name(TrimBlanks(std::string_view(stored, strnlen(stored, kLayerNameLength))));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.empty() ? "0" : name;
}

int CPointStore::IsOnLockedLayer(int number)
{
    // Takes a point's number, unlike GetLayerName, which takes its index. An unknown number counts
    // as not locked.
    const std::uint16_t index = FindByNumber(number);
    if (index == kNotFound)
        return 0;
    return IsLayerLocked(GetLayer(index)) ? 1 : 0;
}

bool CPointStore::IsLayerLocked(int layer)
{
    const CLayerRecord* record = GetLayerRecord(layer);
    return record && record->locked == kLocked;
}

std::string CPointStore::GetCurrentLayerName() const
{
    return m_header ? std::string(m_header->currentLayerName,
                                  strnlen(m_header->currentLayerName, kLayerNameLength))
                    : std::string();
}

int CPointStore::GetCurrentLayerIndex() const
{
    return m_header ? m_header->currentLayerIndex : -1;
}

void CPointStore::SetCurrentLayer(const std::string& name, int layer)
{
    if (!m_header)
        return;
    // Zeroed first, or a shorter name would keep the tail of the last one: "0" written over
    // "ROADS" would read "0OADS".
    std::memset(m_header->currentLayerName, 0, sizeof m_header->currentLayerName);
    std::memcpy(m_header->currentLayerName, name.data(), std::min(name.size(), kLayerNameLength));
    m_header->currentLayerIndex = static_cast<std::int16_t>(layer);
}

void CPointStore::SetCurrentLayerByName(const std::string& name)
{
    // Cut before the search so that the name looked up is the one stored. A name not in the table
    // is still kept as current, with index -1, and SetLayerByName then searches for it or adds it.
    const std::string cut = name.substr(0, kLayerNameLength);
    SetCurrentLayer(cut, LayerIndexOf(cut));
}

}  // namespace qm
