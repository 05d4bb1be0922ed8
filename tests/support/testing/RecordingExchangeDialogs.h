#pragma once

#include "document/ExchangeDialogs.h"

#include <string>
#include <vector>

namespace qm {

// ExchangeDialogs for tests: keeps every Backup dialog run and every export, answers the Backup
// dialog with a set end code (0 unless told otherwise) and shows nothing. It installs itself for
// its lifetime.
class RecordingExchangeDialogs final : public ExchangeDialogs {
public:
    struct BackupRun {
        BackupMode mode;
        std::string pointFilePath;
        CQm1Doc* document;
    };

    RecordingExchangeDialogs() = default;
    RecordingExchangeDialogs(const RecordingExchangeDialogs&) = delete;
    RecordingExchangeDialogs& operator=(const RecordingExchangeDialogs&) = delete;

    int RunBackup(BackupMode mode, const std::string& pointFilePath, CQm1Doc* document) override
    {
        backupRuns.push_back({mode, pointFilePath, document});
        return backupEnd;
    }
    void ExportData(CQm1Doc& document) override { exported.push_back(&document); }

    int backupEnd = 0;
    std::vector<BackupRun> backupRuns;
    std::vector<CQm1Doc*> exported;

private:
    ScopedInstall<ExchangeDialogs> install_{*this};
};

}  // namespace qm
