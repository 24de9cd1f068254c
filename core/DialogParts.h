#pragma once
// Parts the front desk's small dialogs share.
#include <functional>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;

namespace kelvora {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// "OK" (BitBtn1, pressed by Enter) and "Mégse" (BitBtn2) at the bottom right.
OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);

// Centres the dialog on its screen.
void CentreOnScreen(QDialog* dialog);

// For the keys no control took: Enter presses `ok` when it is enabled, Esc runs `escape`.
void UseEnterAndEscape(QDialog* dialog, QPushButton* ok, std::function<void()> escape);

// Enter, F10 or F11 (the card reader's keys) in a code field that holds text run `process`;
// a failure is shown and the text stays.
void UseCodeFieldKeys(QLineEdit* field, std::function<void()> process);

}  // namespace kelvora
