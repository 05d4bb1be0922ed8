#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace qm {

// "String Info": one string shown read-only, its folder, ID, class, DP #, colour, line type and
// width and its definition. The opener fills the members before showing it.
class CStringInfoDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CStringInfoDlg(QWidget* parent = nullptr);

    // Texts in Windows-1252.
    std::string m_folder;
    std::string m_id;
    std::string m_class;
    int m_dpNumber = 0;
    std::uint32_t m_penWord = 0;
    int m_lineType = 1;
    int m_lineWidth = 1;
    std::string m_definition;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* folder_;
    QLabel* id_;
    QLabel* dpNumber_;
    QLabel* class_;
    QLabel* colour_;
    QLabel* lineType_;
    QPlainTextEdit* definition_;
};

}  // namespace qm
