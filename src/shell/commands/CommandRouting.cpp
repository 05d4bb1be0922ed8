/*
 * Finds the row that serves a command among the objects present, and reports its state or runs it.
 * The first row whose handler is not awaiting and whose target is in the scope wins, and both the
 * state and the run use that same choice.
 */
#include "shell/commands/CommandRouting.h"

#include "shell/Qm13DView.h"
#include "shell/Qm1View.h"
#include "shell/QmSuperView.h"

namespace qm {

namespace {

bool IsThere(Target target, const CommandScope& scope)
{
    switch (target) {
    case Target::PlanView: return scope.planView != nullptr;
    case Target::ThreeDView: return scope.threeDView != nullptr;
    case Target::View: return scope.view != nullptr;
    case Target::Document: return scope.document != nullptr;
    case Target::Frame: return scope.frame != nullptr;
    case Target::App: return scope.app != nullptr;
    }
    // Reached only by a value that is none of the targets above.
    return false;
}

}  // namespace

CommandScope ScopeOf(CQm1App& app, CMainFrame& frame, CQmSuperView* view)
{
    // Without a view the document and both casts are null as well, which leaves only frame and
    // application targets.
    return {&app,
            &frame,
            view != nullptr ? view->GetDocument() : nullptr,
            view,
            qobject_cast<CQm1View*>(view),
            qobject_cast<CQm13DView*>(view)};
}

const CommandRow* ServingRow(int id, const CommandScope& scope)
{
    for (const CommandRow* row : RowsOf(id))
        if (!row->handler.IsAwaiting() && IsThere(row->handler.target, scope))
            return row;
    return nullptr;
}

CommandState StateOf(int id, const CommandScope& scope)
{
    const CommandRow* row = ServingRow(id, scope);
    if (row == nullptr || !row->handler.IsBound())
        return {};
    // A missing enabling rule means enabled, while a missing check rule means unchecked.
    return {row->enabled == nullptr || row->enabled(scope), row->checked != nullptr && row->checked(scope)};
}

bool RunCommand(int id, const CommandScope& scope)
{
    // The rule is asked again at the moment of running, so a command that was enabled earlier but
    // no longer is does nothing and gives false.
    if (!StateOf(id, scope).enabled)
        return false;
    ServingRow(id, scope)->handler.run(scope);
    return true;
}

}  // namespace qm
