/*
 * Turns keys and picked points into the text of an entry box. A plain P or D clears the box and
 * asks the host for a pick, handing over this edit; the results come back through OnCoordMsg as
 * point numbers or positions. firstPositionSet_ tells whether the next position starts a pair or
 * completes it, so it is cleared before each pick request. A derived edit supplies ValueBetween,
 * which makes the box text from two positions.
 */
#include "common/ui/PickEntryEdit.h"

#include "common/EntryEditValues.h"
#include "common/ui/EntryEditHost.h"
#include "platform/AsciiCase.h"

#include <QKeyEvent>

namespace qm {

namespace {

constexpr char kSnapSecondPoint[] = "Snap second point";

// The main frame's pick modes: the next two picked points, or a press, drag and release.
constexpr int kPickTwoPoints = 1;
constexpr int kPickDrag = 2;

// The letter a key types without a modifier key, or 0.
char PlainLetter(const QKeyEvent* event)
{
    // Shift is not refused here, so both p and P get through.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.size() != 1)
        return 0;
    const char c = text[0].toLatin1();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : 0;
}

}  // namespace

CPickEntryEdit::CPickEntryEdit(QWidget* parent) : CEntryEdit(parent) {}

int CPickEntryEdit::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    switch (code) {
    case coord_msg::kPointNumber:
        if (const int* number = std::get_if<int>(&payload))
            SetBoxText(WithPickedPointNumber(BoxText(), *number));
        break;
    case coord_msg::kSnapComplete: firstPositionSet_ = false; break;
    case coord_msg::kPosition: {
        const auto* position = std::get_if<const PickedPosition*>(&payload);
        if (position == nullptr || *position == nullptr)
            break;
        if (!firstPositionSet_) {
            first_ = **position;
            firstPositionSet_ = true;
            if (PromptsSecondPoint() && Host() != nullptr)
                Host()->ShowPrompt(kSnapSecondPoint);
        } else {
            // The flag stays set, so each further position replaces only the second one and the
            // value is taken again from the same first position.
            second_ = **position;
            SetBoxText(ValueBetween(first_, second_));
        }
        break;
    }
    default: break;
    }
    return 0;
}

bool CPickEntryEdit::OnCommandLetter(char letter)
{
    EntryEditHost* host = Host();
    if ((letter != 'P' && letter != 'D') || host == nullptr)
        return false;
    clear();
    firstPositionSet_ = false;  // a new pick starts from its first position
    host->RequestPick(letter == 'P' ? kPickTwoPoints : kPickDrag, this);
    return true;
}

bool CPickEntryEdit::SnapPointPair()
{
    const std::optional<std::pair<int, int>> numbers = PointPairNumbers(BoxText());
    if (!numbers)
        return false;
    if (EntryEditHost* host = Host()) {
        firstPositionSet_ = false;
        // For "12,15" the pick is requested first, then 12 and 15 are snapped in that order.
        host->RequestPick(kPickTwoPoints, this);
        host->SnapPointNumber(numbers->first);
        host->SnapPointNumber(numbers->second);
    }
    // True means the text held a pair, even with no host to snap it.
    return true;
}

void CPickEntryEdit::keyPressEvent(QKeyEvent* event)
{
    if (const char letter = PlainLetter(event); letter != 0 && OnCommandLetter(UpperAsciiChar(letter))) {
        event->accept();
        return;
    }
    CEntryEdit::keyPressEvent(event);
}

}  // namespace qm
