/*
 * Supplies a countdown dialog factory that makes no dialog and returns null.
 */
#include "query/VaduvProgram.h"

#include <QDialog>

namespace vaduv {

CountdownDialogFactory SharedCountdownDialog() {
    return [](db::Dataset&, std::function<void()>) -> QDialog* { return nullptr; };
}

}  // namespace vaduv
