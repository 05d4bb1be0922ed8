#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace qm {

class CCalculationTableGrid;
class CQm1Doc;

// "Point Monitoring": compares the positions of ranges of points between an old and a new point
// database (both the open job's at first) and writes the movement of each into "monitor.rtf" in
// the job folder, which it opens; the dialog then closes. Browse chooses a database file.
class CPointMonitoringDlg final : public QDialog {
    Q_OBJECT

public:
    enum Column { kOldStartColumn = 0, kNewStartColumn = 1, kCountColumn = 2 };

    explicit CPointMonitoringDlg(CQm1Doc& document, QWidget* parent = nullptr);

    // The open job's point file.
    std::string JobPointFile() const;
    // The report's path.
    std::string ReportPath() const;

private:
    void Browse(QLineEdit* field);
    void OnOk();

    CQm1Doc& document_;
    QLineEdit* oldDatabase_ = nullptr;
    QLineEdit* newDatabase_ = nullptr;
    CCalculationTableGrid* table_ = nullptr;
};

// Runs the dialog over the active window.
void RunPointMonitoring(CQm1Doc& document);

}  // namespace qm
