#pragma once

#include "edit/PointListSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QRadioButton;

namespace qm {

// "Points Listing": which of the 13 items a point listing prints, in which column (0 hides it),
// how wide and with how many decimals, and the order of the points. The coordinates' rows follow
// the coordinate order. Enter walks the fields; OK refuses two items that are on in one column.
class CPointListingDlg : public QDialog {
    Q_OBJECT

public:
    CPointListingDlg(const PointListSettings& settings, int coordinateOrder, QWidget* parent = nullptr);

    // The settings as the dialog holds them (valid after OK).
    PointListSettings Settings() const { return settings_; }

    // OK: takes the boxes and refuses columns that clash (said), staying open.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        PointListItem item;
        QCheckBox* on = nullptr;
        QLineEdit* column = nullptr;
        QLineEdit* width = nullptr;
        QLineEdit* accuracy = nullptr;  // none for items without decimals
    };

    // False when a box could not be taken (said, and focused).
    bool Exchange(bool saving);
    void UpdateTotalWidth();
    void EnableRow(const Row& row);

    PointListSettings settings_;
    std::array<Row, kPointListItemCount> rows_;
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byChainage_ = nullptr;
    QLineEdit* totalWidth_ = nullptr;
};

}  // namespace qm
