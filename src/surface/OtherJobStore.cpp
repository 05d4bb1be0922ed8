/*
 * Opens another job's point file without its descriptions and hands it out in a pointer whose
 * deleter releases the store before freeing it.
 */
#include "surface/OtherJobStore.h"

#include "jobdb/JobPath.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <filesystem>

namespace qm {

namespace {

constexpr std::uint16_t kOtherJobFields = kAllFields & ~FieldBit(kFieldDescription);

}  // namespace

void ReleaseUnwritten::operator()(CPointStore* store) const
{
    store->Release();
    delete store;
}

OtherJobStore OpenOtherJobStore(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        UiServices::Current().Message(NotAJobPathMessage(path), MessageIcon::Warning);
        return nullptr;
    }
    auto store = std::make_unique<CPointStore>();
    // A store that fails to open is freed by the plain unique_ptr, without the Release call.
    if (!store->OpenPath(path, kOtherJobFields))
        return nullptr;
    return OtherJobStore(store.release());
}

}  // namespace qm
