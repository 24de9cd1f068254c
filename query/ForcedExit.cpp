#include "query/ForcedExit.h"

#include <QDialog>

namespace vaduv {

void DialogCountdown::ShowCountdown() {
    if (dialog_ && !dialog_->isVisible()) dialog_->exec();
}

bool DialogCountdown::IsCounting() const { return dialog_ && dialog_->isVisible(); }

}  // namespace vaduv
