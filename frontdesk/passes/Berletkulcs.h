#pragma once
// TBerletkulcs: issues a rented locker key on a sold pass ("Kulcs kiadás") or takes it back
// ("Kulcs törlés"), with an optional payment in cash, by transfer or from the member card.
#include "frontdesk/passes/PassChangeDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletkulcs;
}

namespace kelvora {

// The key number: a whole number of one to three digits (the pass keeps three characters).
std::optional<int> ParseLockerKey(const QString& text);

class TBerletkulcs : public PassChangeDialog {
    Q_OBJECT
public:
    TBerletkulcs(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock = Clock::system(),
                 QWidget* parent = nullptr);
    ~TBerletkulcs() override;

    // SoldPassChange: the direction comes from the dialog's own two options.
    void changeSelectedPass(const QString& sign) override;
    void DirectionClick();

protected:
    void directionSet() override;
    void opened() override;
    QString countWord() const override { return QStringLiteral("kulcs"); }
    std::optional<QString> ownRefusal(int count) const override;
    void completeAction(PassChangeAction& action, int count) override;
    QWidget* firstField() const override;

private:
    std::unique_ptr<Ui::Berletkulcs> ui_;
    QLineEdit* countEdit_ = nullptr;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* expiryEdit_ = nullptr;
    QLineEdit* passCodeEdit_ = nullptr;
    QRadioButton* keyOutRadio_ = nullptr;
    QRadioButton* keyRemovalRadio_ = nullptr;
};

}  // namespace kelvora
