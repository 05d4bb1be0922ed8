#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace qm {

// "Enter Metafile name": the path of the enhanced metafile that the plan view's next drawing records
// (Export EMF (Symbol)), typed or chosen with "File Name" in a save dialog that starts at "*.emf" in
// the Variable folder. The caller reads m_fileName (UTF-8) after OK.
class CMetafileNameDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMetafileNameDlg(QWidget* parent = nullptr);

    std::string m_fileName;

    // The save dialog of "File Name"; its full path becomes the file name shown.
    void OnFileName();

    void accept() override;

private:
    QLineEdit* fileNameEdit_ = nullptr;
};

}  // namespace qm
