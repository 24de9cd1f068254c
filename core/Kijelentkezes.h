#pragma once
// TKijelentkezes: the "Bejelentkezés" dialog in which the next operator takes over the
// workstation with their code. Choosing a name moves the dialog's own list (Alk2), not
// the operator on duty: that changes only when the switch succeeds.
#include "shared/Clock.h"
#include "shared/LoginThrottle.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTimer;

namespace Ui {
class Kijelentkezes;
}

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class Session;
class TKeyState;

class TKijelentkezes : public QDialog {
    Q_OBJECT
public:
    TKijelentkezes(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, QWidget* parent = nullptr);
    ~TKijelentkezes() override;

    // Test seams: the time, "Zovoza2.ini" (next to the program file by default), the
    // wait after wrong codes.
    void setClock(const Clock& clock) { clock_ = &clock; }
    void setLastOperatorFile(const QString& path) { iniPath_ = path; }
    QString lastOperatorFile() const;
    void setThrottle(const LoginThrottle& throttle) { throttle_ = throttle; }

    TKeyState& KeyState() const { return *keyState_; }
    // The operator chosen in the list (0 when none).
    int chosenOperator() const;
    // Chooses an operator in the list as the operator would.
    bool choose(int operatorKey);

    void FormShow();
    void onOkClicked();      // "OK"
    void onCancelClicked();  // "Mégse"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void refuse(const QStringList& messages);
    void afterSwitch(int newOperator);

    db::DataModule& dm_;
    ui::WindowRegistry& windows_;
    Session& session_;
    std::unique_ptr<Ui::Kijelentkezes> ui_;
    const Clock* clock_ = &Clock::system();
    QString iniPath_;
    LoginThrottle throttle_;
    ui::DBLookupComboBox* list_;
    QLineEdit* code_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QTimer* holdTimer_;
    TKeyState* keyState_;
};

}  // namespace kelvora
