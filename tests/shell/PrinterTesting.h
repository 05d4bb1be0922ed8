#pragma once

#include "shell/RememberedPrinter.h"

namespace qm::test {

// Two installed printers, "Office" (the system's default) and "Plotter", while it lives.
class FixedPrinterList final : public InstalledPrinters {
public:
    QStringList Names() override { return {QStringLiteral("Office"), QStringLiteral("Plotter")}; }
    QString DefaultName() override { return QStringLiteral("Office"); }

private:
    ScopedInstall<InstalledPrinters> install_{*this};
};

}  // namespace qm::test
