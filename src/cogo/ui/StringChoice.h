#pragma once

#include "jobdb/ui/StringIdCombo.h"

#include <functional>
#include <string>

class QComboBox;

namespace qm {

class CQm1Doc;
class CStringFolder;

// The string-ID list, filled from the folder the folder list names each time it drops down.
class StringIdDropDown final : public CStringIdCombo {
public:
    StringIdDropDown(QWidget* parent, std::function<void()> beforeDropDown)
        : CStringIdCombo(parent), beforeDropDown_(std::move(beforeDropDown))
    {
    }

    void showPopup() override
    {
        beforeDropDown_();
        CStringIdCombo::showPopup();
    }

private:
    std::function<void()> beforeDropDown_;
};

// A combo's text as the core's Windows-1252 text.
std::string ComboText(const QComboBox* combo);

// The job's folder of that name, without regard to case (the folder list shows names in lower case).
CStringFolder* FolderNamed(const CQm1Doc& document, const std::string& name);

}  // namespace qm
