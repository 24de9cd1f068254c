#pragma once
// TTesi "Tesi": the physical-education certificate members' study data, their visits in a date
// window (one member, all of them, the university summary) listed and exported to a workbook,
// the missing exit times filled, certificates printed, and every certificate flag cleared.
#include "frontdesk/members/PeCertificates.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class Tesi;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class Clock;
class CodeFieldRegistry;
class MemberLookup;

// Where the prepared certificates go, with the workstation's A4 printer: the preview.
using CertificateOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;

class TTesi : public QDialog {
    Q_OBJECT
public:
    // The code field joins the registry, so the card reader reaches it.
    TTesi(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
          const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~TTesi() override;

    void setCertificateOutput(CertificateOutput output) { output_ = std::move(output); }
    // The fills that follow draw their random parts from this seed (tests); unset, each fill
    // takes a fresh one.
    void setFillSeed(std::optional<quint32> seed) { fillSeed_ = seed; }
    void showCertificates() { exec(); }

    void FormShow();
    void ProcessCodeField();
    void ReloadVisits(VisitKind kind);
    void ExportVisits(VisitKind kind);
    void MemberChosen();
    void PassGroupChosen();
    void PeDaysToggled();
    void BitBtn1Click();  // "Kilépés"
    void BitBtn3Click();  // certificates: "Összes tag"
    void BitBtn4Click();  // "0": fill missing exit times
    void BitBtn5Click();  // certificates: "1 Tag"
    void BitBtn8Click();  // "Tesiig.töröl"

    db::Dataset& visits() { return *visits_; }
    QLineEdit* Edit1() const;
    Ui::Tesi* form() const { return ui_.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeMemberEdits();
    void showMember();
    void printCertificates(int member);
    VisitWindow window() const;
    bool onlyGroup() const;
    QVariant passGroup() const;
    QString operatorName();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const Clock* clock_;
    std::unique_ptr<Ui::Tesi> ui_;
    std::unique_ptr<MemberLookup> lookup_;
    std::unique_ptr<db::Dataset> visits_;
    CertificateOutput output_;
    std::optional<quint32> fillSeed_;
};

}  // namespace kelvora
