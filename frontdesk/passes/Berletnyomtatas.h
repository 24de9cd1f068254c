#pragma once
// TBerletnyomtatas ("Nyomtatás"): prints the receipt of the pass or day ticket selected in the
// main window's list again, through the preview, or the card of the pass's member.
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/StandIn.h"
#include "report/PreparedReport.h"
#include "shared/Clock.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace db {
class DataModule;
}

namespace kelvora {

class Session;
class TBerletnyomtatas : public QDialog, public PassReprint {
    Q_OBJECT
public:
    // Where a prepared receipt goes: the preview on the named printer, unless a test says otherwise.
    using Output = std::function<void(const report::PreparedReport&, const QString& printer)>;

    TBerletnyomtatas(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                     QWidget* parent = nullptr);
    ~TBerletnyomtatas() override;

    void setMemberCardPrint(MemberCardPrint* card) { card_ = card; }
    // The operator's right to a component of this window (CheckComponentRight).
    void setRightCheck(std::function<bool(const QString&)> right) { right_ = std::move(right); }
    void setOutput(Output output) { output_ = std::move(output); }

    // PassReprint: shown modally for the list's current row.
    void showPassReprint() override;

    void FormShow();
    void onExitClicked();
    void onMembershipClicked();
    void onPassClicked();  // "Bérlet" / "Napijegy"

private:
    QVariant workstation(const char* field) const;
    QString operatorName() const;

    db::DataModule& dm_;
    const Session& session_;
    const Clock& clock_;
    MemberCardPrint* card_ = &standIn<MemberCardPrint>();
    std::function<bool(const QString&)> right_;
    Output output_;
    QPushButton* exitButton_ = nullptr;
    QPushButton* membershipButton_ = nullptr;
    QPushButton* passButton_ = nullptr;
    int passKey_ = 0;
    int memberId_ = 0;
    bool dayTicket_ = false;
};

}  // namespace kelvora
