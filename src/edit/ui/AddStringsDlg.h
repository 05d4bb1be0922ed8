#pragma once

#include "edit/ui/StringEditorDlg.h"

namespace qm {

// "Add Strings": a new string typed or picked into a folder named by the user. A folder the job
// lacks is made when the string is first built. An ID that a string of the folder already has is
// asked about before editing begins; No leaves the dialog idle on String ID. B in the definition
// picks the point at the mouse in the plan.
class CAddStringsDlg final : public CStringEditorDlg {
    Q_OBJECT

public:
    CAddStringsDlg(const CalculationSetting& setting, LineStyleServices& lineStyles,
                   QWidget* parent = nullptr);

    // False when the folder named in Folder holds a string with the typed ID and a vertex and the
    // user does not want to use the ID again.
    bool CheckDuplicateId();

protected:
    bool BeginEdit() override;
    bool BuildString(const ParsedDefinition& definition) override;
    bool RefusesEmptyDefinition() const override { return false; }
};

}  // namespace qm
