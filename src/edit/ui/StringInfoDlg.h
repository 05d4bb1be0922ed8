#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace qm {

class LineStyleServices;
class StringColourButton;
class StringLineButton;

// "String Info": one string shown read-only, its folder, ID, class, DP #, colour and line type with
// their swatches (their buttons open nothing) and its definition. The opener fills the members
// before showing it.
class CStringInfoDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CStringInfoDlg(LineStyleServices& lineStyles, QWidget* parent = nullptr);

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
    StringColourButton* colour_;
    StringLineButton* line_;
    QPlainTextEdit* definition_;
};

}  // namespace qm
