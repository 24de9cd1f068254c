#include "staff/DolgozoTab.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/OperatorRecord.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"
#include "staff/Vacation.h"
#include "staff/WageRows.h"
#include "ui_DolgozoTab.h"

#include <QTimer>

namespace zovoza {

namespace {

const QString kBlinkColour = QStringLiteral("#FF8000");

void showColumns(ui::TAutosizeDBGrid* grid, db::Dataset& dataset, const QStringList& fields,
                 const QStringList& titles) {
    grid->setDataset(&dataset);
    grid->datasetModel()->setColumns(fields, titles);
    grid->setItemDelegate(new StaffGridDelegate(grid));
    // Rows are changed through the page's buttons and dialogs.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

QString OperatorListSql(bool active) {
    return QStringLiteral(
               "select * from ALK A, EGYSEG E where A.Aktiv='%1' and A.Egysegazon=E.Azon and A.Azon>1 "
               "order by A.Nev")
        .arg(active ? QLatin1Char('T') : QLatin1Char('F'));
}

TDolgozoTab::TDolgozoTab(db::DataModule& dm, StaffSession& session, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DolgozoTab>()), dm_(dm), session_(session) {
    ui_->setupUi(this);
    ui_->personalForm->setVerticalSpacing(3);
    ui_->payrollForm->setVerticalSpacing(3);
    ui_->switches->setSpacing(1);
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer1"));
    blinkTimer_->setInterval(500);
    ui::on(blinkTimer_, &QTimer::timeout, this, [this] { onBlinkTimer(); });
    newOperatorTimer_ = new QTimer(this);
    newOperatorTimer_->setObjectName(QStringLiteral("Timer2"));
    newOperatorTimer_->setInterval(500);
    newOperatorTimer_->setSingleShot(true);
    ui::on(newOperatorTimer_, &QTimer::timeout, this, [this] { onNewOperatorTimer(); });

    db::Dataset* alk = &dm_.dataset(QStringLiteral("Alk"));
    ui_->DBLookupComboBox2->bindList(alk, QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui::on(ui_->DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { chosenInSelector(); });

    const struct {
        ui::DBEdit* edit;
        const char* field;
    } texts[] = {{ui_->DBEdit1, "NEV"},           {ui_->DBEdit2, "ROVIDNEV"},  {ui_->DBEdit3, "CIM"},
                 {ui_->DBEdit4, "TEL"},           {ui_->DBEdit5, "EMAIL"},     {ui_->DBEdit6, "SZULHELY"},
                 {ui_->DBEdit7, "SZEMIGSZAM"},    {ui_->DBEdit8, "ANYJANEVE"}, {ui_->DBEdit9, "LEANYKORINEV"},
                 {ui_->DBEdit10, "ADOAZONOSITO"}, {ui_->DBEdit11, "ADOSZAM"},  {ui_->DBEdit12, "TAJ"},
                 {ui_->DBEdit13, "MEGJEGY"},      {ui_->DBEdit14, "MNYPSZAM"}};
    for (const auto& t : texts) t.edit->bind(alk, QString::fromLatin1(t.field));
    ui_->DBDateTimePicker1->bind(alk, QStringLiteral("SZULDATUM"));
    ui_->DBDateTimePicker2->bind(alk, QStringLiteral("MNYPDATUM"));
    ui_->DBEdit15->bind(alk, QStringLiteral("KEZDOBRUTTOBER"));
    ui_->DBEdit15->setCaption(QStringLiteral("Kezdő bruttó bér"));
    const struct {
        ui::DBLookupComboBox* combo;
        const char* field;
        const char* list;
        const char* shown;
    } lookups[] = {{ui_->DBLookupComboBox3, "ALKMNYPAZON", "Alkmnyp", "MEGNEV"},
                   {ui_->DBLookupComboBox4, "ALKGYERMEKAZON", "Alkgyermek", "SZAMA"},
                   {ui_->DBLookupComboBox5, "ALKVEGZETTSEGAZON", "Alkvegzettseg", "MEGNEV"},
                   {ui_->DBLookupComboBox10, "EGYSEGAZON", "Egyseg", "MEGNEV"},
                   {ui_->DBLookupComboBox1, "RAKTARAZON", "Raktar", "MEGNEV"}};
    for (const auto& l : lookups) {
        l.combo->bind(alk, QString::fromLatin1(l.field), &dm_.dataset(QString::fromLatin1(l.list)),
                      QStringLiteral("AZON"), QString::fromLatin1(l.shown));
        ui::on(l.combo, qOverload<int>(&QComboBox::activated), this, [this] { stored(); });
    }
    ui::on(ui_->DBLookupComboBox3, qOverload<int>(&QComboBox::activated), this, [this] { applyPensionFundRule(true); });
    ui::on(ui_->DBLookupComboBox4, qOverload<int>(&QComboBox::activated), this, [this] { fillVacationBox(); });
    ui_->DBLookupComboBox1->hide();
    ui_->Label22->hide();  // "Raktár :"
    ui::on(ui_->DBComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ui::runGuarded([&] {
            db::Dataset& a = dm_.dataset(QStringLiteral("Alk"));
            if (a.recNo() == 0) return;
            a.edit();
            a.setField(QStringLiteral("EBEDIDO"), QVariant::fromValue(db::Decimal::fromInt(index)));
            stored();
        });
    });
    ui::on(alk, &db::Dataset::currentChanged, this, [this] { loadLunchBreak(); });

    const struct {
        ui::TMyDBCheckBox* box;
        const char* field;
    } switches[] = {{ui_->MyDBCheckBox1, "AKTIV"},       {ui_->MyDBCheckBox12, "BELEPHET"},
                    {ui_->DBCheckBox2, "CSALADIPOTLEK"}, {ui_->DBCheckBox1, "GYARTASNAL"},
                    {ui_->DBCheckBox3, "ATVETELNEL"},    {ui_->DBCheckBox4, "UTCAINAL"}};
    for (const auto& s : switches) {
        s.box->bind(alk, QString::fromLatin1(s.field));
        ui::on(s.box, &QCheckBox::clicked, this, [this] { stored(); });
    }
    // A withdrawn operator leaves the active list (and comes back to it).
    ui::on(ui_->MyDBCheckBox1, &QCheckBox::clicked, this, [this] { reloadOperatorList(); });
    ui::on(ui_->DBCheckBox2, &QCheckBox::clicked, this, [this] { fillVacationBox(); });

    db::Dataset& memberships = dm_.dataset(QStringLiteral("Alkcsoptagsag"));
    showColumns(ui_->DBGrid1, memberships, {QStringLiteral("ALKCSOPSZ"), QStringLiteral("JOG")},
                {QStringLiteral("CSOPORT"), QStringLiteral("JOG")});
    // A membership whose group rights apply is written in red.
    ui_->DBGrid1->setItemDelegate(new StaffGridDelegate(ui_->DBGrid1, [list = &memberships](const QModelIndex& index) {
        const QVariant jog = list->value(index.row(), list->fieldIndex(QStringLiteral("JOG")));
        return jog.toString() != QLatin1String("F") ? QColor(Qt::red) : QColor();
    }));
    ui_->DBCheckBox5->bind(&memberships, QStringLiteral("JOG"));
    ui::on(ui_->DBCheckBox5, &QCheckBox::clicked, this, [this] { dm_.commitRetaining(); });
    showColumns(ui_->DBGrid2, dm_.dataset(QStringLiteral("Alkprg")), {QStringLiteral("MEGNEV")},
                {QStringLiteral("PROGRAM")});
    showColumns(ui_->DBGrid3, dm_.dataset(QStringLiteral("Alkkibelepes")),
                {QStringLiteral("BELEPESDATUM"), QStringLiteral("KILEPESDATUM"), QStringLiteral("CSOPORT")},
                {QStringLiteral("BELÉPÉS"), QStringLiteral("KILÉPÉS"), QStringLiteral("CSOPORT")});
    showColumns(ui_->DBGrid4, dm_.dataset(QStringLiteral("Alkber")),
                {QStringLiteral("HONAPOKAZON"), QStringLiteral("NETTOORABER"), QStringLiteral("NETTOHAVIBER"),
                 QStringLiteral("NETTOTULORABER"), QStringLiteral("POTLEK"), QStringLiteral("HETVEGI"),
                 QStringLiteral("HAVIBERESE"), QStringLiteral("KIFIZETVE"), QStringLiteral("MEGNEV")},
                {QStringLiteral("H"), QStringLiteral("N.ÓRABÉR"), QStringLiteral("N.HAVIBÉR"),
                 QStringLiteral("N.TÚLÓRABÉR"), QStringLiteral("PÓTLÉK"), QStringLiteral("HÉTVÉGI"),
                 QStringLiteral("HAVIBÉRES"), QStringLiteral("KIADVA"), QStringLiteral("MUNKAIDŐ")});
    showColumns(ui_->DBGrid5, dm_.dataset(QStringLiteral("Alkkibefiz")),
                {QStringLiteral("OSSZEG"), QStringLiteral("MEGJEGY"), QStringLiteral("MEGJEGY2"),
                 QStringLiteral("BUNTETES"), QStringLiteral("DATUM")},
                {QStringLiteral("ÖSSZEG"), QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGY."),
                 QStringLiteral("BÜNTETÉS"), QStringLiteral("DÁTUM")});

    const struct {
        QPushButton* button;
        void (TDolgozoTab::*handler)();
    } handlers[] = {
        {ui_->BitBtn2, &TDolgozoTab::onAddOperatorClicked},   {ui_->BitBtn3, &TDolgozoTab::onRemoveOperatorClicked},
        {ui_->BitBtn30, &TDolgozoTab::onChangeCodeClicked},   {ui_->BitBtn5, &TDolgozoTab::onRemoveMembershipClicked},
        {ui_->BitBtn9, &TDolgozoTab::onRemoveProgramClicked}, {ui_->BitBtn18, &TDolgozoTab::onRemovePeriodClicked},
        {ui_->BitBtn22, &TDolgozoTab::onRemovePaymentClicked}};
    for (const auto& h : handlers)
        ui::on(h.button, &QPushButton::clicked, this,
               [this, h] { ui::runGuarded([this, h] { (this->*h.handler)(); }); });
    for (QPushButton* b :
         {ui_->BitBtn4, ui_->BitBtn8, ui_->BitBtn10, ui_->BitBtn19, ui_->BitBtn21, ui_->BitBtn25, ui_->BitBtn28})
        ui::on(b, &QPushButton::clicked, this, [this, b] { openDialog(b); });
    for (QRadioButton* radio : {ui_->RadioButton1, ui_->RadioButton2})
        ui::on(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ui::runGuarded([this] { reloadOperatorList(); });
        });
    // The code is typed for a change only: Enter in the field is "M".
    ui::on(ui_->Edit1, &QLineEdit::returnPressed, ui_->BitBtn30, &QPushButton::click);
}

TDolgozoTab::~TDolgozoTab() = default;

void TDolgozoTab::stopBlinking() { blinkTimer_->stop(); }

void TDolgozoTab::setDialog(const QString& button, StaffDialog* dialog) { dialogs_.insert(button, dialog); }

int TDolgozoTab::chosenOperator() const {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    return alk.isOpen() && alk.recNo() > 0 ? alk.field(QStringLiteral("AZON")).toInt() : 0;
}

void TDolgozoTab::postOperator() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (alk.state() == db::Dataset::State::Edit || alk.state() == db::Dataset::State::Insert) {
        db::ActionGuard action(dm_.connection());
        alk.post();
        dm_.commitRetaining();
        action.commit();
    }
}

void TDolgozoTab::stored() {
    postOperator();
    dm_.commitRetaining();
}

void TDolgozoTab::leavePage() {
    db::ActionGuard action(dm_.connection());
    for (const char* name : {"Alk", "Alkber", "Alkkibefiz", "Alkkibelepes"})
        PostIfEditing(dm_.dataset(QString::fromLatin1(name)));
    dm_.commitRetaining();
    action.commit();
}

void TDolgozoTab::showPage() {
    {
        const QSignalBlocker block(ui_->RadioButton2);
        ui_->RadioButton2->setChecked(true);
    }
    reloadOperatorList();
    for (const char* name : {"Alkgyermek", "Alkvegzettseg", "Alkmnyp", "Raktar"}) {
        db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
        if (!ds.isOpen()) ds.open();
        ds.fetchAll();
    }
}

void TDolgozoTab::ensureActiveList() {
    if (ui_->RadioButton1->isChecked()) ui_->RadioButton2->setChecked(true);
}

void TDolgozoTab::reloadOperatorList() {
    postOperator();
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    alk.close();
    alk.setSql(OperatorListSql(!ui_->RadioButton1->isChecked()));
    alk.open();
    alk.fetchAll();
    alk.first();
    showChosen();
}

bool TDolgozoTab::chooseOperator(int key) {
    postOperator();
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (!alk.isOpen() || !alk.locate(QStringLiteral("AZON"), key)) return false;
    showChosen();
    return true;
}

void TDolgozoTab::chosenInSelector() {
    // The combo has already moved the list.
    postOperator();
    showChosen();
}

void TDolgozoTab::showChosen() {
    ui_->DBLookupComboBox2->reload();
    // A code is never shown: the field is for a new one.
    ui_->Edit1->clear();
    loadLunchBreak();
    const int key = chosenOperator();
    // The group rights list and the chosen group follow the operator.
    db::Dataset& ownRights = dm_.dataset(QStringLiteral("AlkjogQuery1"));
    if (ownRights.isOpen() && key) {
        ownRights.close();
        ownRights.setParam(QStringLiteral("zovoza"), key);
        ownRights.open();
    }
    db::Dataset& memberships = dm_.dataset(QStringLiteral("Alkcsoptagsag"));
    if (memberships.isOpen() && memberships.recNo() > 0)
        dm_.dataset(QStringLiteral("Alkcsop"))
            .locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("ALKCSOPAZON")));
    if (!session_.yearMissing) {
        db::Dataset& ber = dm_.dataset(QStringLiteral("Alkber"));
        if (ber.isOpen()) LocateWageMonth(dm_);
    }
    WarnIfNoGroup();
    applyPensionFundRule(false);
    fillVacationBox();
    emit operatorChosen();
}

void TDolgozoTab::loadLunchBreak() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    const QSignalBlocker block(ui_->DBComboBox1);
    if (!alk.isOpen() || alk.recNo() == 0) {
        ui_->DBComboBox1->setCurrentIndex(-1);
        return;
    }
    const QVariant v = alk.field(QStringLiteral("EBEDIDO"));
    const bool one = !v.isNull() && v.value<db::Decimal>() == db::Decimal::fromInt(1);
    ui_->DBComboBox1->setCurrentIndex(one ? 1 : 0);
}

VacationEntitlement TDolgozoTab::vacation() const {
    const int key = chosenOperator();
    db::Dataset& evek = dm_.dataset(QStringLiteral("Evek"));
    if (session_.yearMissing || !key || !evek.isOpen() || evek.recNo() == 0) return {};
    const VacationInputs in = ReadVacationInputs(dm_, key, evek.field(QStringLiteral("AZON")).toInt(),
                                                 evek.field(QStringLiteral("MEGNEV")).toString());
    return CalcVacationEntitlement(in, session_.now());
}

void TDolgozoTab::fillVacationBox() {
    ui::runGuarded([this] {
        const VacationEntitlement v = vacation();
        ui_->Panel1->setText(QString::number(v.due));
        ui_->Panel2->setText(QString::number(v.taken));
        ui_->Panel3->setText(QString::number(v.left));
    });
}

void TDolgozoTab::WarnIfNoGroup() {
    const int key = chosenOperator();
    int count = 1;
    if (key) {
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        q.clearSql();
        q.addLine(QStringLiteral("select count(azon)"));
        q.addLine(QStringLiteral("from alkcsoptagsag"));
        q.addLine(QStringLiteral("where alkazon=:Alkazon"));
        q.setParam(QStringLiteral("Alkazon"), key);
        q.open();
        count = q.field(0).toInt();
        q.close();
    }
    if (count == 0) {
        if (!blinkTimer_->isActive()) blinkTimer_->start();
        return;
    }
    blinkTimer_->stop();
    blinkOn_ = false;
    ui_->BitBtn4->setStyleSheet({});
    ui_->DBGrid1->setStyleSheet({});
}

void TDolgozoTab::onBlinkTimer() {
    blinkOn_ = !blinkOn_;
    ui_->BitBtn4->setStyleSheet(blinkOn_ ? QStringLiteral("color: %1;").arg(kBlinkColour) : QString());
    ui_->DBGrid1->setStyleSheet(blinkOn_ ? QStringLiteral("background-color: %1;").arg(kBlinkColour) : QString());
}

void TDolgozoTab::applyPensionFundRule(bool chosenNow) {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    const bool none = alk.isOpen() && alk.recNo() > 0 && alk.field(QStringLiteral("ALKMNYPAZON")).toInt() == 1;
    if (none && chosenNow) {
        db::ActionGuard action(dm_.connection());
        alk.edit();
        alk.setField(QStringLiteral("MNYPDATUM"), QVariant());
        alk.setField(QStringLiteral("MNYPSZAM"), QVariant());
        alk.post();
        dm_.commitRetaining();
        action.commit();
        dm_.dataset(QStringLiteral("Alkmnyp")).fetchAll();
    }
    SetLocked(ui_->DBDateTimePicker2, none);
    SetLocked(ui_->DBEdit14, none);
}

void TDolgozoTab::yearChosen() {
    if (session_.yearMissing) return;
    postOperator();
    LoadWageRows(dm_);
    fillVacationBox();
}

void TDolgozoTab::openDialog(QWidget* button) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    ui::ButtonDisabler disabled(button);
    ui::runGuarded([&] { postOperator(); });
    StaffDialog* dialog = dialogs_.value(button->objectName(), &NotYetAvailable::instance());
    ui::runGuarded([dialog] { dialog->openDialog(); });
    if (button == ui_->BitBtn4) ui::runGuarded([this] { WarnIfNoGroup(); });
}

void TDolgozoTab::onAddOperatorClicked() {
    if (!ui::buttonAllowed(ui_->BitBtn2)) return;
    ui::ButtonDisabler disabled(ui_->BitBtn2);
    postOperator();
    if (!newOperator_) {
        NotYetAvailable::instance().openDialog();
        return;
    }
    const int before = chosenOperator();
    const std::optional<int> created = newOperator_->enterNewOperator();
    if (!created) return;
    // The list comes back on the operator chosen before; the new one follows shortly.
    reloadOperatorList();
    if (before) chooseOperator(before);
    newKey_ = *created;
    newOperatorTimer_->start();
}

void TDolgozoTab::onNewOperatorTimer() {
    newOperatorTimer_->stop();
    if (newKey_) chooseOperator(newKey_);
}

void TDolgozoTab::onRemoveOperatorClicked() {
    if (!ui::buttonAllowed(ui_->BitBtn3)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    if (!ui::Messages::confirmDelete()) return;
    postOperator();
    QString refusal;
    bool removed = false;
    {
        ui::BusyCursor busy;
        removed = RemoveOperator(dm_, key, &refusal);
    }
    if (!removed) {
        ui::Messages::warning(refusal);
        return;
    }
    reloadOperatorList();
}

void TDolgozoTab::onChangeCodeClicked() {
    if (!ui::buttonAllowed(ui_->BitBtn30)) return;
    const int key = chosenOperator();
    if (!key) return;
    ui::ButtonDisabler disabled(ui_->BitBtn30);
    if (!ui::Messages::question(kCodeChangeQuestion)) return;
    postOperator();
    CodeChangeResult result;
    {
        ui::BusyCursor busy;
        result = ChangeOperatorCode(dm_, key, ui_->Edit1->text());
    }
    if (result != CodeChangeResult::Changed) {
        // The typed code stays for a correction.
        ui::Messages::warning(CodeChangeMessage(result));
        return;
    }
    ui_->Edit1->clear();
    dm_.dataset(QStringLiteral("Alk")).reopenKeepPosition();
    ui_->DBLookupComboBox2->reload();
}

void TDolgozoTab::removeRow(QWidget* button, const char* list, const char* procedure) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    db::Dataset& rows = dm_.dataset(QString::fromLatin1(list));
    if (!rows.isOpen() || rows.recNo() == 0) return;
    ui::ButtonDisabler disabled(button);
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    {
        db::ActionGuard action(dm_.connection());
        db::StoredProc& p = dm_.proc(QString::fromLatin1(procedure));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), rows.field(QStringLiteral("AZON")));
        p.execute();
        dm_.commitRetaining();
        action.commit();
    }
    rows.close();
    rows.open();
    rows.fetchAll();
}

void TDolgozoTab::onRemoveMembershipClicked() {
    removeRow(ui_->BitBtn5, "Alkcsoptagsag", "Proc_Alkcsoptagsag_Torles");
    WarnIfNoGroup();
}

void TDolgozoTab::onRemoveProgramClicked() { removeRow(ui_->BitBtn9, "Alkprg", "Proc_Alkprg_Torles"); }

void TDolgozoTab::onRemovePeriodClicked() { removeRow(ui_->BitBtn18, "Alkkibelepes", "Proc_Alkkibelepes_Torles"); }

void TDolgozoTab::onRemovePaymentClicked() {
    removeRow(ui_->BitBtn22, "Alkkibefiz", "Proc_Alkkibefiz_Torles");
    // The wage row's booked sums follow its items.
    db::Dataset& ber = dm_.dataset(QStringLiteral("Alkber"));
    if (ber.isOpen()) ber.reopenKeepPosition();
}

}  // namespace zovoza
