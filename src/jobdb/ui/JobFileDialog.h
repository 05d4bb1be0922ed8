#pragma once

#include "jobdb/JobDescription.h"

#include <QFileDialog>
#include <QStringList>

#include <array>
#include <string>

class QLineEdit;

namespace qm {

// The job file dialog of File Open, File New and Delete a Job: a file dialog of the program's own
// (not the desktop's) with a panel of the nine job description fields beside the file list. Every
// change of the current file, selected or typed, fills the fields from the job's description (see
// DescribeJob); OK writes them to the chosen job's description file. Cancel writes nothing.
class CJobFileDialog : public QFileDialog {
    Q_OBJECT

public:
    // openFileDialog: an Open dialog, else a Save dialog. defaultExtension: appended to a typed name
    // without an extension (one holding wildcards, such as "db.*", appends nothing). initialFileName:
    // the folder to start in, or a file in it (selected unless it holds wildcards). fileMustExist: OK
    // needs the job's point file to exist. filter: the Windows form, pairs of a text and patterns
    // separated by '|' and ended by "||" ("Database (db.*) |db.*||").
    CJobFileDialog(bool openFileDialog, const QString& defaultExtension, const QString& initialFileName,
                   bool fileMustExist, const QString& filter, QWidget* parent = nullptr);

    // The chosen file as a job path (see qm::GetJobPath).
    std::string GetJobPath() const;

    // A filter in the Windows form as Qt name filters: "Database (db.*) |db.*|" gives
    // "Database (db.*)", patterns separated by ';' become separated by blanks, and a pair without
    // patterns shows every file.
    static QStringList NameFiltersOf(const QString& windowsFilter);

protected:
    // Refuses a job whose point file is missing when it must exist.
    void accept() override;
    // On OK writes the description fields for the chosen job when they were edited.
    void done(int result) override;

private:
    void AddDescriptionPanel();
    void StartAt(const QString& initialFileName);
    void FillDescription(const QString& path);
    JobDescriptionFields DescriptionFields() const;
    // Whether the fields differ from what the job's files describe: the description file is
    // written only then, so that opening a job writes nothing.
    bool DescriptionEdited(const std::string& jobPath) const;

    bool fileMustExist_;
    std::array<QLineEdit*, kJobDescriptionFieldCount> fields_{};
};

}  // namespace qm
