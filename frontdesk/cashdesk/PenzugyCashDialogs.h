#pragma once
// The "Pénzügy" tab's dialogs as far as the cash desk has built them: other cash in and
// out and the till deposits open TEgyebbekifizetesek; the rest are not yet available.
#include "frontdesk/cashdesk/EgyebbekifizetesekUnit.h"
#include "frontdesk/mainwindow/PenzugyDialogs.h"

namespace kelvora {

class PenzugyCashDialogs : public UnavailablePenzugyDialogs {
public:
    explicit PenzugyCashDialogs(TEgyebbekifizetesek& cashInOut) : cashInOut_(cashInOut) {}
    void openCashInOut(const QString& sign, const QString& kind) override {
        cashInOut_.SetKindAndDirection(sign, kind);
        cashInOut_.exec();
    }

private:
    TEgyebbekifizetesek& cashInOut_;
};

}  // namespace kelvora
