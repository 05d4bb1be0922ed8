#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "jobdb/ui/OopsDlg.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

constexpr const char* kReindexingStatus = "Re-indexing database";

// The four sort orders built again, with the status bar saying so and showing the progress.
void ReindexDatabase(CQm1Doc& document)
{
    UiServices::Current().Status(kReindexingStatus);
    document.m_pointStore.ReindexPointStore();
    UiServices::Current().Status("");
}

// The deleted points of the job, to restore; the view is drawn again after OK.
void RestoreDeletedPoints(CQm1View& view)
{
    CPointStore* store = view.Store();
    if (store == nullptr)
        return;
    COopsDlg dialog(*store, &view);
    if (dialog.exec() == QDialog::Accepted)
        view.Redraw();
}

constexpr CommandRow kRows[] = {
    {kReindexDatabase, "Re-&index Database", OnDocument<ReindexDatabase>},
    {kOops, "&Oops...", OnPlanView<RestoreDeletedPoints>},
};

}  // namespace

std::span<const CommandRow> JobDatabaseCommandRows()
{
    return kRows;
}

}  // namespace qm
