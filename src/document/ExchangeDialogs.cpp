/*
 * Stands in while no exchange dialogs are installed: a backup run returns end code 0 and an export
 * does nothing.
 */
#include "document/ExchangeDialogs.h"

namespace qm {

namespace {

class NoExchangeDialogs final : public ExchangeDialogs {
public:
    int RunBackup(BackupMode, const std::string&, CQm1Doc*) override { return 0; }
    void ExportData(CQm1Doc&) override {}
};

}  // namespace

ExchangeDialogs& ExchangeDialogs::Fallback()
{
    static NoExchangeDialogs none;
    return none;
}

}  // namespace qm
