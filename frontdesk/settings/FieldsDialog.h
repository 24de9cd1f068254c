#pragma once
// The behaviour the settings area's small add dialogs share, each drawn in its own .ui (a form
// of captioned text fields over "OK" and "Mégse"): every text field repaints its required mark
// when left, and the dialog's show and "OK" handlers run guarded.
#include <QDialog>

namespace kelvora {

class FieldsDialog : public QDialog {
    Q_OBJECT
public:
    virtual void FormShow() = 0;
    virtual void onOkClicked() = 0;  // "OK"

protected:
    explicit FieldsDialog(QWidget* parent);
    // Called once the dialog's form is set up: hooks "OK" (BitBtn1), "Mégse" (BitBtn2) and
    // the text fields.
    void useForm();
    void showEvent(QShowEvent* event) override;
};

}  // namespace kelvora
