#pragma once
// The frame of the settings area's small add dialogs: captioned text fields that repaint
// their required mark when left, "OK" and "Mégse", the dialog's show and "OK" handlers
// run guarded.
#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace kelvora {

class FieldsDialog : public QDialog {
    Q_OBJECT
public:
    virtual void FormShow() = 0;
    virtual void onOkClicked() = 0;  // "OK"

protected:
    FieldsDialog(const QString& name, const QString& caption, QWidget* parent);
    // A text field under the designer name, captioned, at most `maxLength` characters.
    QLineEdit* addField(const char* name, const QString& caption, int maxLength);
    void showEvent(QShowEvent* event) override;

private:
    QFormLayout* form_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kelvora
