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

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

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
    void onExitClicked();
    void onAllCertificatesClicked();
    void onFillExitTimesClicked();
    void onMemberCertificateClicked();
    void onClearCertificateClicked();

    db::Dataset& visits() { return *visits_; }
    // The certificate members, the one shown current.
    PeCertificateData& data() { return *data_; }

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
    std::unique_ptr<PeCertificateData> data_;
    std::unique_ptr<Ui::Tesi> ui_;
    QPushButton* exitButton_ = nullptr;
    QPushButton* memberExportButton_ = nullptr;
    QPushButton* allMembersExportButton_ = nullptr;
    QPushButton* universityExportButton_ = nullptr;
    QPushButton* universityListButton_ = nullptr;
    QPushButton* memberCertificateButton_ = nullptr;
    QPushButton* allCertificatesButton_ = nullptr;
    QPushButton* fillExitTimesButton_ = nullptr;
    QPushButton* clearCertificateButton_ = nullptr;
    QCheckBox* onlyGroupBox_ = nullptr;
    ui::TAutosizeDBGrid* visitGrid_ = nullptr;
    ui::DBLookupComboBox* memberBox_ = nullptr;
    ui::DBLookupComboBox* passGroupBox_ = nullptr;
    ui::DBLookupComboBox* peDayBox_ = nullptr;
    ui::DBLookupComboBox* secondPeDayBox_ = nullptr;
    QDateEdit* fromDateEdit_ = nullptr;
    QDateEdit* toDateEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* passGroupNameEdit_ = nullptr;
    QLabel* filledCountLabel_ = nullptr;
    ui::TMyDBCheckBox* printBox_ = nullptr;
    ui::TMyDBCheckBox* peDayCheck_ = nullptr;
    std::unique_ptr<MemberLookup> lookup_;
    std::unique_ptr<db::Dataset> visits_;
    CertificateOutput output_;
    std::optional<quint32> fillSeed_;
};

}  // namespace kelvora
