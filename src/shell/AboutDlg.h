#pragma once

#include "platform/SystemInfo.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QLabel;

namespace qm {

// The "About Quillmark" box: the program's title, version and notice, then the version set in the
// profile and three lines of system information: the total and available physical memory and the
// free space of the file system that holds a folder. It closes with OK.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    // folder: the folder whose file system's free space the box reports (the active job's folder,
    // or the user's home folder without a job). Linux has no drive letters: the box names the
    // folder where a drive letter would stand.
    explicit CAboutDlg(const QString& folder, QWidget* parent = nullptr);

    // Shows the memory and the free disk space given; a value that could not be read shows as
    // "Unavailable".
    void ShowSystemInfo(const std::optional<MemoryStatus>& memory,
                        const std::optional<std::uint64_t>& freeSpace, const QString& folder);

private:
    QLabel* totalMemory_ = nullptr;
    QLabel* availableMemory_ = nullptr;
    QLabel* diskSpace_ = nullptr;
};

}  // namespace qm
