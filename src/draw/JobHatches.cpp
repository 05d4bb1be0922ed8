/*
 * Reads the hatch library into a job part and later finds it again through the document's part
 * slot for hatches.
 */
#include "draw/JobHatches.h"

#include "document/Qm1Doc.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kReadingHatches = "Reading in hatch definitions";

}  // namespace

std::unique_ptr<JobPartData> ReadJobHatches(CQm1Doc&)
{
    UiServices::Current().Status(kReadingHatches);
    auto hatches = std::make_unique<JobHatches>();
    hatches->library.Load(CHatchLibrary::DefaultPath());
    return hatches;
}

const CHatchLibrary* HatchesOf(CQm1Doc& document)
{
    // Null for a missing part and for one of another type alike.
    const auto* hatches = dynamic_cast<const JobHatches*>(document.GetPart(JobPart::Hatches));
    return hatches != nullptr ? &hatches->library : nullptr;
}

}  // namespace qm
