#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qm {

class CQm1Doc;

// What the main frame does with the messages that the sibling tools and the GPS program send it.
// Each returns 1 when the message was taken, 0 when it was not for this program's state (the sender
// ignores the result).

// "QMIMPORT", the import tool finished: with first 0, ReloadImportedJobs(documents, second).
int RelayImportFinished(std::span<CQm1Doc* const> documents, int first, int second);
// "QMROAD", a road tool finished: with first 0, ReloadRoadJobs(documents, second).
int RelayRoadFinished(std::span<CQm1Doc* const> documents, int first, int second);
// "QMFIELD", the field-data tool finished: clears the application's stadia flag and hands the
// calculation message (opcode, number) to every plan view of the active job; 0 without one.
int RelayFieldFinished(CQm1Doc* activeDocument, int opcode, int number);
// "gps_input": the position text to every plan view of the active job while GPS input is started.
int RelayGpsInput(CQm1Doc* activeDocument, bool gpsStarted, const std::string& text);
// The serial number of the position text being relayed (or last relayed), one more for each, so
// the plan views of a job can tell one fix from the next.
std::uint64_t RelayedGpsFix();

// Every document waiting for the import tool stops waiting; with parameter 1 it reads its folder
// text files again. Each then has its plan views zoom to the job's extents and redraw (calculation
// message 25 with the parameter).
void ReloadImportedJobs(std::span<CQm1Doc* const> documents, int parameter);
// With parameter 0 nothing; otherwise every document waiting for a road tool stops waiting and,
// with parameter 1, reads its string folders again from <job>.str.
void ReloadRoadJobs(std::span<CQm1Doc* const> documents, int parameter);

}  // namespace qm
