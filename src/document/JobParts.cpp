/*
 * Keeps one reader slot per job part in a shared table indexed by the enum value.
 */
#include "document/JobParts.h"

#include <array>

namespace qm {

namespace {

std::array<JobPartReader, kJobPartCount>& Readers()
{
    static std::array<JobPartReader, kJobPartCount> readers;
    return readers;
}

}  // namespace

void JobPartReaders::Register(JobPart part, JobPartReader reader)
{
    Readers()[static_cast<std::size_t>(part)] = std::move(reader);
}

void JobPartReaders::Unregister(JobPart part)
{
    Readers()[static_cast<std::size_t>(part)] = nullptr;
}

const JobPartReader* JobPartReaders::Find(JobPart part)
{
    // An empty slot tests false and gives null; otherwise the pointer refers to the slot itself,
    // so a later Register or Unregister changes what it points at.
    const JobPartReader& reader = Readers()[static_cast<std::size_t>(part)];
    return reader ? &reader : nullptr;
}

}  // namespace qm
