/*
 * Offers the same membership dialog, but reaches the tables by dataset name and writes through
 * stored procedures. SetMode decides which of the two combos is visible, FormShow opens and binds
 * the datasets at each showing, and BitBtn1Click reads the current keys, calls the procedure for
 * the mode and reopens the list it changed. The datasets belong to the shared data module, so the
 * current rows are the state that links the combos, the group label and the OK button.
 */
#include "frontdesk/passes/BerletcsoptagsagfelvetelUnit.h"

#include "ui_BerletcsoptagsagfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

// SetMode comes after setupUi because it changes the label and combos that setupUi creates; it
// gives the dialog a valid mode even when the caller sets none.
TBerletcsoptagsagfelvetel::TBerletcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletcsoptagsagfelvetel"));
    ui_->DBLookupComboBox1->setMinimumWidth(240);
    ui_->DBLookupComboBox2->setMinimumWidth(240);
    QFont bold = ui_->Panel1->font();
    bold.setBold(true);
    ui_->Panel1->setFont(bold);
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { showGroupKind(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    SetMode(TypeIntoGroup);
    CentreOnScreen(this);
}

// Ui::Berletcsoptagsagfelvetel has to be a complete type where its unique_ptr is destroyed.
TBerletcsoptagsagfelvetel::~TBerletcsoptagsagfelvetel() = default;

ui::DBLookupComboBox* TBerletcsoptagsagfelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TBerletcsoptagsagfelvetel::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
QLabel* TBerletcsoptagsagfelvetel::Label1() const { return ui_->Label1; }
QLabel* TBerletcsoptagsagfelvetel::Panel1() const { return ui_->Panel1; }
QPushButton* TBerletcsoptagsagfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TBerletcsoptagsagfelvetel::BitBtn2() const { return ui_->BitBtn2; }

// Returns a reference into the data module, so a row change made elsewhere on the same dataset is
// seen here too.
db::Dataset& TBerletcsoptagsagfelvetel::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

// Safe to call repeatedly between showings: each call sets the caption and all three visibilities
// anew. For ChosenTypeIntoGroup the pass types show and the group label hides; any other value
// shows the groups.
void TBerletcsoptagsagfelvetel::SetMode(int mode) {
    mode_ = mode;
    const bool typeChosen = mode == ChosenTypeIntoGroup;
    ui_->Label1->setText(typeChosen ? QStringLiteral("Bérletek :") : QStringLiteral("Bérletcsoport :"));
    ui_->DBLookupComboBox1->setVisible(!typeChosen);
    ui_->DBLookupComboBox2->setVisible(typeChosen);
    ui_->Panel1->setVisible(!typeChosen);
}

// Blocks until the dialog closes; Cancel and Escape both give false.
bool TBerletcsoptagsagfelvetel::showMembership() { return exec() == QDialog::Accepted; }

void TBerletcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletcsoptagsagfelvetel::FormShow() {
    // A dataset that is already open is not opened again.
    for (const char* name : {"Berletcsop", "Berletek", "Alk"})
        if (!ds(name).isOpen()) ds(name).open();
    ui_->DBLookupComboBox1->bindList(&ds("Berletcsop"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&ds("Berletek"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // Filling a combo in code does not emit activated, so the label is brought up to date here.
    showGroupKind();
    // Focus goes to the combo that SetMode left visible, as a hidden widget cannot take it.
    if (mode_ == ChosenTypeIntoGroup)
        ui_->DBLookupComboBox2->setFocus();
    else
        ui_->DBLookupComboBox1->setFocus();
}

// Without an open dataset and a current row the answer is false, so an empty group list shows the
// subgroup text.
bool TBerletcsoptagsagfelvetel::currentGroupIsMain() {
    db::Dataset& groups = ds("Berletcsop");
    return groups.isOpen() && groups.currentIndex() >= 0 && !groups.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
}

void TBerletcsoptagsagfelvetel::showGroupKind() {
    const bool main = currentGroupIsMain();
    ui_->Panel1->setText(main ? kMainGroupPanel : kSubGroupPanel);
    ui_->Panel1->setStyleSheet(main ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

void TBerletcsoptagsagfelvetel::BitBtn1Click() {
    const QVariant group = CurrentKey(dm_, QStringLiteral("Berletcsop"));
    // The second key depends on the mode: GroupForTrainingType reads Edzestipus, both other modes
    // read Berletek.
    const QVariant other = mode_ == GroupForTrainingType ? CurrentKey(dm_, QStringLiteral("Edzestipus"))
                                                         : CurrentKey(dm_, QStringLiteral("Berletek"));
    // Both keys are checked before any procedure is called, so an incomplete choice only warns and
    // the dialog stays open.
    if (group.isNull() || other.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    ui::BusyCursor busy;
    const QVariant op = ProgramOperator(dm_, windows_);
    if (mode_ == GroupForTrainingType) {
        CallAndCommit(dm_, QStringLiteral("Proc_Edzestipberletcsop_B"),
                      {{QStringLiteral("EDZESTIPUSAZON"), other},
                       {QStringLiteral("BERLETCSOPAZON"), group},
                       {QStringLiteral("ALKAZON"), op}});
        ReopenListOn(ds("Edzestipberletcsop"), {});
    } else {
        // The group's kind is passed as text, for example T when FOCSOPORTSZAM holds 2 and F when
        // it is null.
        CallAndCommit(dm_, QStringLiteral("Proc_Berletcsoptagsag_Beszuras"),
                      {{QStringLiteral("BAZON"), other},
                       {QStringLiteral("BCSOPAZON"), group},
                       {QStringLiteral("FOCSOPORT"), currentGroupIsMain() ? QStringLiteral("T") : QStringLiteral("F")},
                       {QStringLiteral("ALKAZON"), op}});
        // Reopened after the commit, so that the list is read with the new membership in it.
        ReopenListOn(ds("Berletcsoptagsag"), {});
    }
    accept();
}

}  // namespace kelvora
