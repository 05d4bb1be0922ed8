#pragma once

#include "platform/ServiceSlot.h"

#include <string>

namespace qm {

class CQm1Doc;

// The dialogs of the data exchange subsystem that the job's commands run: the Backup dialog (backing
// up, restoring and renaming jobs) and the export dispatcher. The exchange subsystem installs them;
// while none is installed the commands that need them are disabled (Installed() is none).
class ExchangeDialogs : public ServiceSlot<ExchangeDialogs> {
public:
    enum class BackupMode { Restore, Backup, Rename };
    // The end code of the Backup dialog when the user asked for the job's data-collector copy.
    static constexpr int kCollectorCopy = 945;

    virtual ~ExchangeDialogs() = default;
    // Runs the Backup dialog modally on the job of the point file (db.<job>; empty: the user chooses
    // the job) and its document (none without one); its end code.
    virtual int RunBackup(BackupMode mode, const std::string& pointFilePath, CQm1Doc* document) = 0;
    // Exports the job's points in the format the user chooses.
    virtual void ExportData(CQm1Doc& document) = 0;

    // The implementation used while none is installed: it opens nothing and answers Cancel.
    static ExchangeDialogs& Fallback();
};

}  // namespace qm
