#pragma once
// Parts the front desk's small dialogs share.
class QBoxLayout;
class QDialog;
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

}  // namespace kelvora
