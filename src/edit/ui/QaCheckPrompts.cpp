/*
 * Turns each QA dialog into a plain question: the prompt runs the dialog and returns the value it
 * holds after OK, or nullopt when it was closed any other way. The dialogs live only for the
 * length of the call, so nothing is kept here between questions.
 */
#include "edit/ui/QaCheckPrompts.h"

#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "edit/ui/QaCodeLibraryDlg.h"
#include "edit/ui/QaDuplicatePairDlg.h"
#include "edit/ui/QaDuplicatesDlg.h"
#include "edit/ui/QaStepsDlg.h"
#include "edit/ui/QaStringPointsDlg.h"

#include <QApplication>

namespace qm {

std::optional<StepCheckSettings> QtQaStepsPrompt::Ask()
{
    CQaStepsDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Settings();
}

std::optional<StringPointsCheck> QtQaStringPointsPrompt::Ask()
{
    CQaStringPointsDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Check();
}

std::optional<std::string> QtQaCodeLibraryPrompt::Ask()
{
    CQaCodeLibraryDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // LibraryName returns a reference into the dialog; the optional copies the string before the
    // dialog is destroyed.
    return dialog.LibraryName();
}

std::optional<DuplicateFilterSettings> QtQaDuplicatesPrompt::Ask()
{
    CQaDuplicatesDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Settings();
}

std::optional<DuplicatePairChoice> QtQaDuplicatePairPrompt::Ask(CQm1Doc& document, int recordA, int recordB,
                                                                bool bothInStrings)
{
    // The coordinate order is read at each call, so a changed option applies from the next pair
    // on.
    CQaDuplicatePairDlg dialog(document.m_pointStore, recordA, recordB, bothInStrings,
                               ApplicationOptions::Current().coordinateOrder, QApplication::activeWindow());
    // Cancel is not the same as choosing Neither, which comes back as a value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

}  // namespace qm
