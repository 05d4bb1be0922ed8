#pragma once

namespace qm {

class CQm1Doc;

// The document's commands that start the sibling tools: separate programs that work on the job's
// files and tell the main frame when they are done. Each starts its tool through
// ToolLauncher::Current() with the job's values as separate arguments and does not wait for it; a
// failed start is shown through UiServices with a line that names the tool and why. The job's paths
// are given absolute (with "./" in front while the current folder is unknown), so that none reads as
// an option; the job path is drive + folder + job run together. Each returns true when the tool was
// started.

// The data-entry tool's modes, one per command.
enum class DataEntryMode { Traverse, ElectronicStadia, FieldLevels, ReducedLevels, TraditionalStadia };

// "&Import...": marks the import pending and writes the string folders, which the tool reads, then
// starts qmkimport with [drive+folder+job, distance input unit]. When the folders cannot be written
// the failures are shown and the tool is not started. The import stays pending only while the tool
// runs.
bool RunImportTool(CQm1Doc& doc);

// The five data-entry commands: qmkdataentry with [mode word, drive, folder, job path, collector
// flag, distance input unit]. Electronic Stadia asks before starting a second instance and marks the
// application's stadiaRunning; a failed Electronic or Traditional Stadia start clears it.
bool RunDataEntryTool(CQm1Doc& doc, DataEntryMode mode);

// "&Import Raw Data": qmrawimp with [drive+folder+job, collector flag, distance input unit].
bool RunRawImportTool(CQm1Doc& doc);

// "&Export Raw Data": qmkrawexp with [drive+folder+job].
bool RunRawExportTool(CQm1Doc& doc);

// "&Collect Raw Data from Data Collector" and "&Send Raw Data File to Data Recorder": qmcomm32
// without arguments.
bool RunCommunicationTool();

// The GPS Pickup command: qmgps, the GPS desktop program that sends the receiver's positions,
// without arguments.
bool RunGpsProgram();

}  // namespace qm
