#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;

namespace qm {

class CQm1Doc;

// "Insert a Structure" (or the caller's title): the structure's name, typed or chosen from the names
// stored in the Variable folder's structure files (listed afresh each time the list drops down), its
// scale and its rotation (d.mmss, 90 for none). The caller sets m_name, m_scale and m_rotation before
// the run and reads them after OK.
class CInsertStructureDlg final : public QDialog {
    Q_OBJECT

public:
    CInsertStructureDlg(CQm1Doc* document, const std::string& title, QWidget* parent = nullptr);

    std::string m_name;
    double m_scale = 0.0;
    double m_rotation = 0.0;

    // Empties the name list and fills it with the stored name of every structure file.
    void OnDropDownName();

protected:
    void showEvent(QShowEvent* event) override;

public:
    // Takes the values, or says what is wrong and stays open.
    void accept() override;

private:
    CQm1Doc* document_;
    QComboBox* name_;
    QLineEdit* scale_;
    QLineEdit* rotation_;
};

}  // namespace qm
