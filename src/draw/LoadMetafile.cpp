/*
 * Turns a picture file into a Metafile that the caller owns: the whole file goes into memory, its
 * kind is detected from the bytes, and the reader for that kind decodes it. The reference device
 * is first reduced to its pixel and millimetre sizes, which only the placeable and plain readers
 * receive. Failures come back as a null pointer, and only the plain kind also shows a message.
 */
#include "draw/LoadMetafile.h"

#include "platform/DeviceContext.h"
#include "platform/FileReading.h"
#include "platform/MetafileReader.h"
#include "platform/UiServices.h"

#include <optional>
#include <vector>

namespace qm {

namespace {

// Files of this size or less are not examined.
constexpr std::size_t kShortestExamined = 10;

std::optional<MetafileReference> ReferenceOf(const DeviceContext* reference)
{
    if (reference == nullptr)
        return std::nullopt;
    return MetafileReference{
        {reference->GetDeviceCaps(DeviceCap::HorzRes), reference->GetDeviceCaps(DeviceCap::VertRes)},
        {reference->GetDeviceCaps(DeviceCap::HorzSize), reference->GetDeviceCaps(DeviceCap::VertSize)}};
}

// The message of a plain Windows metafile's failure; none for a file that is no metafile.
const char* PlainFailureText(MetafileReadFailure failure)
{
    switch (failure) {
    case MetafileReadFailure::BadSize: return kMetafileSizeFailure;
    case MetafileReadFailure::OutOfMemory: return kMetafileMemoryFailure;
    case MetafileReadFailure::BadRecords: return kMetafileRecordsFailure;
    case MetafileReadFailure::None:
    case MetafileReadFailure::NotAMetafile: break;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Metafile> LoadMetafile(const std::string& path, const DeviceContext* reference)
{
    std::vector<std::uint8_t> bytes;
    // A non-empty result from ReadWholeFile means failure. The size limit is inclusive: 10 bytes
    // are rejected, 11 go on to detection.
    if (!ReadWholeFile(path, kMaxMetafileFileBytes, bytes).empty() || bytes.size() <= kShortestExamined)
        return nullptr;
    const std::optional<MetafileReference> device = ReferenceOf(reference);
    MetafileReadResult read;
    switch (DetectMetafileKind(bytes)) {
    case MetafileKind::Enhanced: read = ReadEnhancedMetafile(bytes); break;
    case MetafileKind::Placeable: read = ReadPlaceableMetafile(bytes, device); break;
    case MetafileKind::Plain:
        read = ReadPlainMetafile(bytes, device);
        // The text is null for None and NotAMetafile, so those two outcomes stay silent.
        if (const char* text = PlainFailureText(read.failure))
            UiServices::Current().Message(text);
        break;
    }
    if (!read.picture)
        return nullptr;
    return std::make_unique<Metafile>(std::move(*read.picture));
}

}  // namespace qm
