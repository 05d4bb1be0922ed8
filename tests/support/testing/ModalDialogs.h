#pragma once

#include <QApplication>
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

}  // namespace qm::test
