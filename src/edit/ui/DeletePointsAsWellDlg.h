#pragma once

#include "document/DeletePointsPrompt.h"

#include <QDialog>

#include <string>

class QCheckBox;

namespace qm {

// "Delete Points as well": which points of one string go with it. OK applies the ticks to this
// string; "Repeat All" (ending with kRepeatAll) to this and every following one; Cancel stops.
class CDeletePointsAsWellDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRepeatAll = 462;

    // The folder name and string ID as the job file holds them (Windows-1252).
    CDeletePointsAsWellDlg(const std::string& folderName, const std::string& stringId,
                           QWidget* parent = nullptr);

    DeletePointsChoice Choice() const;

private:
    QCheckBox* centrePoints_ = nullptr;
    QCheckBox* endPoints_ = nullptr;
    QCheckBox* otherPoints_ = nullptr;
};

// The dialog as the program installs it (DeletePointsPrompt::Install).
class QtDeletePointsPrompt final : public DeletePointsPrompt {
public:
    bool Ask(const std::string& folderName, const std::string& stringId, DeletePointsChoice& choice) override;
};

}  // namespace qm
