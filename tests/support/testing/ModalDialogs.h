#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace qm::test {

// Acts on the first visible modal dialog of type T, from inside its own event loop; gives up after
// a few seconds.
template <typename T>
void WhenModalOpens(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if ((dialog == nullptr || !dialog->isVisible()) && ++*waited < 500)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (dialog != nullptr)
            act(*dialog);
    });
    timer->start(10);
}

// Runs call, during which a user acts on the modal dialog of type Dialog that it opens. A dialog the
// action leaves open is cancelled so that the call returns. True when such a dialog was shown.
template <typename Dialog, typename Call, typename Act>
bool WithModalDialog(Call&& call, Act&& act)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shown = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    call();
    // Runs the action's timer when no dialog was shown.
    QCoreApplication::processEvents();
    return shown;
}

}  // namespace qm::test
