#pragma once
// TBerletnyomtatas ("Nyomtatás"): prints the receipt of the pass or day ticket selected in the
// main window's list again, through the preview, or the card of the pass's member.
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/StandIn.h"
#include "report/PreparedReport.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace db {
class DataModule;
}

namespace kelvora {

class TBerletnyomtatas : public QDialog, public PassReprint {
    Q_OBJECT
public:
    // Where a prepared receipt goes: the preview on the named printer, unless a test says otherwise.
    using Output = std::function<void(const report::PreparedReport&, const QString& printer)>;

    explicit TBerletnyomtatas(db::DataModule& dm, QWidget* parent = nullptr);
    ~TBerletnyomtatas() override;

    void setMemberCardPrint(MemberCardPrint* card) { card_ = card; }
    // The operator's right to a component of this window (CheckComponentRight).
    void setRightCheck(std::function<bool(const QString&)> right) { right_ = std::move(right); }
    void setOutput(Output output) { output_ = std::move(output); }

    // PassReprint: shown modally for the list's current row.
    void showPassReprint() override;

    void FormShow();
    void BitBtn1Click();  // "Kilépés"
    void BitBtn2Click();  // "Tagsági"
    void BitBtn3Click();  // "Bérlet" / "Napijegy"
    QPushButton* BitBtn2() const { return BitBtn2_; }
    QPushButton* BitBtn3() const { return BitBtn3_; }

private:
    QVariant workstation(const char* field) const;
    QString operatorName() const;

    db::DataModule& dm_;
    MemberCardPrint* card_ = &standIn<MemberCardPrint>();
    std::function<bool(const QString&)> right_;
    Output output_;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* BitBtn2_ = nullptr;
    QPushButton* BitBtn3_ = nullptr;
    int passKey_ = 0;
    int memberId_ = 0;
    bool dayTicket_ = false;
};

}  // namespace kelvora
