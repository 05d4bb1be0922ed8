#pragma once

#include <functional>
#include <span>
#include <type_traits>

namespace qm {

class CMainFrame;
class CQm1App;
class CQm1Doc;
class CQm1View;
class CQm13DView;
class CQmSuperView;

// The program's command table: one row per command and target, with the command's documented
// number, its menu text, the target that serves it, its handler and its enable rule. Menus and
// toolbars take their actions from it, and every command is routed through it (CommandRouting.h).
// The rows are grouped by the subsystem whose code serves them, one list each (CommandRows.h).

// The targets a command is offered to, in this order: the active view (the plan view's or the 3D
// view's own rows first, then those of every view), the view's job document, the main frame, the
// application.
enum class Target { PlanView, ThreeDView, View, Document, Frame, App };

// What a handler and an enable rule reach. A row is only asked while its target is there: a plan
// view row has planView, a document row document; app and frame are always there.
struct CommandScope {
    CQm1App* app = nullptr;
    CMainFrame* frame = nullptr;
    CQm1Doc* document = nullptr;       // the active view's job
    CQmSuperView* view = nullptr;      // the active view
    CQm1View* planView = nullptr;      // the active view when it is a plan view
    CQm13DView* threeDView = nullptr;  // the active view when it is a 3D view
};

using CommandRun = void (*)(const CommandScope& scope);
// An enable rule or a check mark: small and O(1) (counts, flags, header values), since every menu
// show and every change of a selection asks them all.
using CommandRule = bool (*)(const CommandScope& scope);

// Who serves a row and how: a handler on its target; or, while the code that serves it is not
// there yet, what brings it (the row is then not served and the command goes on along its route);
// or neither, for a command its target keeps disabled.
struct CommandHandler {
    Target target = Target::App;
    CommandRun run = nullptr;
    const char* awaiting = nullptr;

    constexpr bool IsBound() const { return run != nullptr; }
    constexpr bool IsAwaiting() const { return awaiting != nullptr; }
};

struct CommandRow {
    int id = 0;
    // The menu text as documented: '&' marks the mnemonic, "&&" is a literal '&', a tab is followed
    // by the shortcut, and a line break separates a status prompt from the short name menus and
    // toolbar tips show ("Pan\nPan"). None for keys and commands that no menu holds.
    const char* text = nullptr;
    CommandHandler handler;
    CommandRule enabled = nullptr;  // none: always enabled
    CommandRule checked = nullptr;  // none: never checked
};

// --- Making handlers --------------------------------------------------------------------------------

template <Target target>
auto& TargetOf(const CommandScope& scope)
{
    if constexpr (target == Target::PlanView)
        return *scope.planView;
    else if constexpr (target == Target::ThreeDView)
        return *scope.threeDView;
    else if constexpr (target == Target::View)
        return *scope.view;
    else if constexpr (target == Target::Document)
        return *scope.document;
    else if constexpr (target == Target::Frame)
        return *scope.frame;
    else
        return *scope.app;
}

// Calls a member function of the target, or a function taking the target (and the scope, when it
// asks for it).
template <Target target, auto handler>
void RunOnTarget(const CommandScope& scope)
{
    auto& object = TargetOf<target>(scope);
    if constexpr (std::is_invocable_v<decltype(handler), decltype(object), const CommandScope&>)
        std::invoke(handler, object, scope);
    else
        std::invoke(handler, object);
}

// A row's handler on its target: OnPlanView<&CQm1View::OnEscape>, OnDocument<RunImport>, ...
template <auto handler>
inline constexpr CommandHandler OnPlanView{Target::PlanView, &RunOnTarget<Target::PlanView, handler>};
template <auto handler>
inline constexpr CommandHandler OnThreeDView{Target::ThreeDView, &RunOnTarget<Target::ThreeDView, handler>};
template <auto handler>
inline constexpr CommandHandler OnView{Target::View, &RunOnTarget<Target::View, handler>};
template <auto handler>
inline constexpr CommandHandler OnDocument{Target::Document, &RunOnTarget<Target::Document, handler>};
template <auto handler>
inline constexpr CommandHandler OnFrame{Target::Frame, &RunOnTarget<Target::Frame, handler>};
template <auto handler>
inline constexpr CommandHandler OnApp{Target::App, &RunOnTarget<Target::App, handler>};

inline void DoNothing(const CommandScope&) {}

// A command its target serves with nothing: enabled, and choosing it changes nothing.
constexpr CommandHandler NoAction(Target target)
{
    return {target, &DoNothing};
}
// A command whose handler comes with the code that serves it; feature names that code.
constexpr CommandHandler Awaiting(Target target, const char* feature)
{
    return {target, nullptr, feature};
}
// A command its target keeps disabled.
constexpr CommandHandler AlwaysDisabled(Target target)
{
    return {target};
}

// --- The table ----------------------------------------------------------------------------------------

// Every row of every subsystem.
std::span<const CommandRow* const> AllCommandRows();
// The rows of one command in route order (see Target); empty for a number the table does not hold.
std::span<const CommandRow* const> RowsOf(int id);
// The command's menu text; none when it has none or the table does not hold it.
const char* CommandText(int id);

}  // namespace qm
