#pragma once

#include <QComboBox>

#include <functional>

namespace qm {

// A combo box whose list is filled afresh each time it drops down: dropping runs just before the
// list shows.
class DropDownCombo final : public QComboBox {
public:
    DropDownCombo(std::function<void()> dropping, QWidget* parent);

    void showPopup() override;

private:
    std::function<void()> dropping_;
};

}  // namespace qm
