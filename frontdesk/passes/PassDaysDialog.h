#pragma once
// The two change dialogs that move a sold pass's dates by a number of days (expiry and
// validity): a count of days from a reference date chosen by two options, the date it
// leads to, and a picked date that gives the count back. The price basis is the pass
// type's expiry days.
#include "frontdesk/passes/PassChangeDialog.h"

class QDateEdit;

namespace kelvora {

class PassDaysDialog : public PassChangeDialog {
    Q_OBJECT
public:
    struct DayControls {
        QLabel* sign = nullptr;               // Panel9
        QRadioButton* otherOption = nullptr;  // RadioButton5
        QRadioButton* mainOption = nullptr;   // RadioButton6, the default
        QDateEdit* date = nullptr;            // DateTimePicker1
        QLineEdit* name = nullptr;            // DBEdit1
        QLineEdit* type = nullptr;            // DBEdit3
        QLineEdit* expiry = nullptr;          // DBEdit4
        QLineEdit* code = nullptr;            // DBEdit2
    };

    using PassChangeDialog::PassChangeDialog;

    // SetDirection: captions, labels and the price basis for the selected pass.
    void SetDirection(const QString& sign);
    int divisor() const { return divisor_; }

    void onCountChanged();
    void OptionClick();
    void onDateChanged();

protected:
    void bindDayControls(const DayControls& d);
    DayControls standardDayControls() const;
    bool otherOptionChosen() const;
    // The date the days are counted from, for the chosen option and the direction.
    virtual QDate referenceDate() const = 0;
    virtual QString captionFor(ChangeDirection d) const = 0;
    virtual QString notePreset(ChangeDirection d) const = 0;

    void directionSet() override;
    void opened() override;
    QString countWord() const override { return QStringLiteral("nap"); }
    void countChanged() override { onCountChanged(); }

private:
    void showDateFor(int n);

    DayControls d_;
    int divisor_ = 0;
};

}  // namespace kelvora
