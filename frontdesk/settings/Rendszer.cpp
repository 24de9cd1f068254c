#include "frontdesk/settings/Rendszer.h"

#include "core/RowValues.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Decimal.h"
#include "frontdesk/settings/Emailcimek.h"
#include "frontdesk/settings/SettingsContext.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvora {

namespace {

const QString kDash = QStringLiteral("-");

const char* const kPrinterColumns[3] = {"PRINTERKARTYA", "PRINTERBLOKK", "PRINTERA4"};

bool editing(const db::Dataset& ds) {
    return ds.state() == db::Dataset::State::Edit || ds.state() == db::Dataset::State::Insert;
}

QGridLayout* gridOf(QWidget* box) {
    if (auto* g = qobject_cast<QGridLayout*>(box->layout())) return g;
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(3);
    g->setContentsMargins(6, 4, 6, 4);
    return g;
}

void addRow(QWidget* box, const QString& caption, QWidget* w) {
    QGridLayout* g = gridOf(box);
    const int row = g->rowCount();
    if (caption.isEmpty())
        g->addWidget(w, row, 0, 1, 2);
    else {
        g->addWidget(new QLabel(caption), row, 0);
        g->addWidget(w, row, 1);
    }
}

// A list of a dataset's rows by name, on the current row; choosing is left to the window.
void showRows(QComboBox* combo, db::Dataset& d, const char* nameField) {
    const QSignalBlocker block(combo);
    combo->clear();
    if (!d.isOpen()) return;
    d.fetchAll();
    const int key = d.fieldIndex(QStringLiteral("AZON")), name = d.fieldIndex(QString::fromLatin1(nameField));
    for (int r = 0; r < d.recordCount(); ++r) combo->addItem(d.value(r, name).toString(), d.value(r, key));
    combo->setCurrentIndex(d.currentIndex());
}

void followRows(QComboBox* combo, db::Dataset& d, const char* nameField) {
    ui::on(&d, &db::Dataset::rowsReset, combo, [combo, &d, nameField] { showRows(combo, d, nameField); });
    ui::on(&d, &db::Dataset::currentChanged, combo, [combo](int row) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(row);
    });
}

// One column of group boxes, the space left at its bottom.
QVBoxLayout* columnOf(QWidget* part) {
    auto* v = new QVBoxLayout(part);
    v->setContentsMargins(0, 0, 0, 0);
    return v;
}

// Controls side by side on one row of a group; the first takes the spare width.
QWidget* sideBySide(std::initializer_list<QWidget*> parts) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (QWidget* w : parts) {
        h->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return row;
}

QGroupBox* group(const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The member credit limit as typed or stored; empty gives 0.
std::optional<db::Decimal> creditLimit(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.metaType() == QMetaType::fromType<db::Decimal>()) return v.value<db::Decimal>();
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return db::Decimal::fromInt(0);
    return db::Decimal::parse(text);
}

}  // namespace

TRendszer::TRendszer(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, const SettingsRows& rows,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      session_(session), workstationList_(rows.workstations), operatorList_(rows.operators) {
    setObjectName(QStringLiteral("Rendszer"));
    setWindowTitle(QStringLiteral("Rendszer"));

    windowsDs_ = data_.rightsWindowList();
    fields_ = data_.windowTextFieldList();

    exit_ = new QPushButton(QStringLiteral("Kilépés"));
    exit_->setObjectName(QStringLiteral("BitBtn1"));
    auto* top = new QHBoxLayout;
    top->addWidget(exit_);
    top->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildWorkstationPart(), 1);
    columns->addWidget(buildOtherPart(), 2);
    columns->addWidget(buildOperatorPart(), 1);
    auto* body = new QWidget;
    body->setLayout(columns);
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    resize(1340, 700);

    ui::on(exit_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(h_, &QPushButton::clicked, this, [this] { HClick(); });
    ui::on(e_, &QPushButton::clicked, this, [this] { EClick(); });
}

TRendszer::~TRendszer() = default;

ui::DBEdit* TRendszer::addEdit(QWidget* box, const char* name, const QString& caption, db::Dataset& rows,
                               const char* field, const QString& hint) {
    auto* edit = new ui::DBEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->bind(&rows, QString::fromLatin1(field));
    edit->setToolTip(hint);
    if (box) addRow(box, caption, edit);
    controls_.insert(QStringLiteral("%1.%2").arg(rows.table().toUpper(), QString::fromLatin1(field)), edit);
    return edit;
}

ui::TMyDBCheckBox* TRendszer::addCheck(QWidget* box, const char* name, const QString& caption, db::Dataset& rows,
                                       const char* field, const QString& hint) {
    auto* check = new ui::TMyDBCheckBox;
    check->setObjectName(QString::fromLatin1(name));
    check->setText(caption);
    check->bind(&rows, QString::fromLatin1(field));
    check->setToolTip(hint);
    if (box) addRow(box, {}, check);
    controls_.insert(QStringLiteral("%1.%2").arg(rows.table().toUpper(), QString::fromLatin1(field)), check);
    // Stored at once: the posted tick is committed too.
    ui::on(check, &QCheckBox::clicked, this, [this, check] {
        db::Dataset* d = check->link()->dataset();
        if (d && d->state() == db::Dataset::State::Browse) ui::runGuarded([this] { dm_.commitRetaining(); });
    });
    return check;
}

QWidget* TRendszer::buildWorkstationPart() {
    auto* part = new QWidget;
    QVBoxLayout* v = columnOf(part);

    auto* head = group("GroupBox10", QString());
    workstations_ = new QComboBox;
    workstations_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    followRows(workstations_, workstationList_, "MEGNEV");
    addRow(head, QStringLiteral("Munkaállomás :"), workstations_);
    addEdit(head, "DBEdit1", QStringLiteral("Megjegyzés :"), workstationList_, "MEGJEGY");
    v->addWidget(head);
    ui::on(workstations_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const int key = workstations_->itemData(i).toInt();
        ui::runGuarded([this, key] { chooseWorkstation(key); });
        // When the row left could not be stored the list goes back to it.
        const QSignalBlocker block(workstations_);
        workstations_->setCurrentIndex(workstationList_.currentIndex());
    });

    auto* print = group("GroupBox1", QStringLiteral("Nyomtatás :"));
    const QString captions[3] = {QStringLiteral("Kártya :"), QStringLiteral("Blokk :"), QStringLiteral("A4 :")};
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        addRow(print, captions[i], combo);
        printers_[i] = combo;
        controls_.insert(QStringLiteral("IBINI.%1").arg(QString::fromLatin1(kPrinterColumns[i])), combo);
        ui::on(combo, qOverload<int>(&QComboBox::activated), this, [this, i](int index) {
            const QString name = printers_[i]->itemText(index);
            ui::runGuarded([this, i, name] { choosePrinter(i, name); });
        });
    }
    v->addWidget(print);

    auto* sms = group("GroupBox2", QStringLiteral("SMS :"));
    addEdit(sms, "DBEdit2", QStringLiteral("COM Port :"), workstationList_, "COM");
    addCheck(sms, "MyDBCheckBox1", QStringLiteral("Sms küldő"), workstationList_, "SMS");
    v->addWidget(sms);

    auto* update = group("GroupBox4", QStringLiteral("Frissítés :"));
    addEdit(update, "DBEdit3", QStringLiteral("Web :"), workstationList_, "FRISSITES");
    addEdit(update, "DBEdit4", QStringLiteral("Adatbázis :"), workstationList_, "FRISSITES2");
    v->addWidget(update);

    auto* reader = group("GroupBox5", QStringLiteral("Soros olvasó beállításai (Proxy):"));
    addCheck(reader, "MyDBCheckBox2", QStringLiteral("Soros olvasó van"), workstationList_, "OLVASOCOMVAN");
    addEdit(reader, "DBEdit5", QStringLiteral("COM port :"), workstationList_, "OLVASOCOM");
    addEdit(reader, "DBEdit6", QStringLiteral("Baud :"), workstationList_, "OLVASOCOMBR");
    v->addWidget(reader);

    auto* mail = group("GroupBox6", QStringLiteral("E-mail :"));
    addEdit(mail, "DBEdit7", QStringLiteral("SMTP serv. :"), workstationList_, "SMTPSERVER");
    addEdit(mail, "DBEdit8", QStringLiteral("SMTP port :"), workstationList_, "SMTPPORT");
    addEdit(mail, "DBEdit9", QStringLiteral("SMTP user :"), workstationList_, "SMTPUSER");
    // A secret: echoed masked, never written to a log.
    addEdit(mail, "DBEdit10", QStringLiteral("SMTP pass :"), workstationList_, "SMTPPASSWORD")
        ->setEchoMode(QLineEdit::Password);
    auto* auth = addCheck(mail, "MyDBCheckBox3", QStringLiteral("Authentikáció"), workstationList_, "SMTPAUTH");
    ui::on(auth->link(), &ui::FieldLink::dataChanged, this, &TRendszer::updateSmtpFields);
    ui::on(auth, &QCheckBox::toggled, this, &TRendszer::updateSmtpFields);
    v->addWidget(mail);

    v->addStretch();
    return part;
}

QWidget* TRendszer::buildOtherPart() {
    auto* part = new QWidget;
    QVBoxLayout* v = columnOf(part);
    auto* other = group("GroupBox3", QStringLiteral("Egyéb :"));
    // Switches on the left, values on the right, so the group fits the screen's height.
    auto* checks = new QWidget;
    auto* values = new QWidget;
    auto* sides = new QHBoxLayout(other);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->addWidget(checks, 1, Qt::AlignTop);
    sides->addWidget(values, 1, Qt::AlignTop);
    addCheck(checks, "MyDBCheckBox6", QStringLiteral("Kamera"), workstationList_, "CAMERA",
             QStringLiteral("Webkamera van-e a számítógépre kötve?"));
    addCheck(checks, "MyDBCheckBox7", QStringLiteral("Szerver"), workstationList_, "SZERVER",
             QStringLiteral("Töröljük-e a lejárt bérleteket, napijegyeket, előző nap eladott termékeket automatikusan "
                            "minden bejelentkezéskor?"));
    addCheck(checks, "MyDBCheckBox8", QStringLiteral("Töröl 0 alkalom"), workstationList_, "TOROLNULLALK",
             QStringLiteral("Töröljük-e a 0 alkalmas bérleteket automatikusan minden bejelentkezéskor?"));
    addCheck(checks, "MyDBCheckBox9", QStringLiteral("Automata vonalkód gen."), workstationList_, "VONALKODGENTAG",
             QStringLiteral("Tagfelvételkor automatikusan generáljuk-e a tag vonalkódját?"));
    addCheck(checks, "MyDBCheckBox10", QStringLiteral("Automata kupon kiadás"), workstationList_, "AUTKUPONKIAD",
             QStringLiteral("Bérleteladáskor a hozzátartozó kuponokat automatikusan kiadjuk-e?"));
    addCheck(checks, "MyDBCheckBox11", QStringLiteral("Oktató bérkifiz. kuponos belépést is beleszámol"),
             workstationList_, "KUPONTBESZAMOL",
             QStringLiteral("Oktató bérkifizetésénél figyelembe vegyük-e a kuponos belépéseket is?"));
    addCheck(checks, "MyDBCheckBox12", QStringLiteral("Oktató bérkifiz. ingyenes belépést is beleszámol"),
             workstationList_, "INGYENESTBESZAMOL",
             QStringLiteral("Oktató bérkifizetésénél figyelembe vegyük-e a ingyenes belépéseket is?"));
    addEdit(values, "DBEdit12", QStringLiteral("Kupon kiadható :"), workstationList_, "KUPONKIADHATO",
            QStringLiteral("A bérlet érvényességétől számítva ennyi napig adható ki a bérlethez új kupon"));
    addEdit(values, "DBEdit13", QStringLiteral("Tagságifoto :"), workstationList_, "ROTATETAGPICTURE",
            QStringLiteral("Fénykép elforgatási szöge a nyomtatott tagsági kártyán"));
    addEdit(values, "DBEdit14", QStringLiteral("Lcd idő :"), workstationList_, "LCDTOROLIDO",
            QStringLiteral("A gép ennyi perc múlva törli a főmenüben az összeg kijelzőt, ha nem történik semmilyen "
                           "művelet (0-nál nincs törlés)."));
    addEdit(values, "DBEdit15", QStringLiteral("Üresidő :"), workstationList_, "URESIDO",
            QStringLiteral("A gép ennyi perc múlva bezárja a programot, ha nem történik semmilyen művelet (0-nál "
                           "nincs bezárás)."));
    auto* currency = new ui::DBLookupComboBox;
    currency->setObjectName(QStringLiteral("DBLookupComboBox2"));
    currency->setToolTip(QStringLiteral("A kasszában használt pénznem"));
    currency->bind(&workstationList_, QStringLiteral("VALUTAAZON"), &data_.currencies(), QStringLiteral("AZON"),
                   QStringLiteral("MEGNEV"));
    addRow(values, QStringLiteral("Valuta :"), currency);
    controls_.insert(QStringLiteral("IBINI.VALUTAAZON"), currency);
    addCheck(checks, "MyDBCheckBox13", QStringLiteral("Bevételezéskor kerekít"), workstationList_, "BEVKEREK",
             QStringLiteral("Bevételezéskor a végösszeget kerekítsük-e?"));
    const QString inactiveHint = QStringLiteral(
        "Amenyiben ennyi napon belül nem történik bizonyos termékekből mozgás úgy azok inaktívba kerülnek ");
    auto* inactiveDays = addEdit(nullptr, "DBEdit16", {}, workstationList_, "KAJAINAKTIVNAP", inactiveHint);
    auto* inactive = addCheck(nullptr, "MyDBCheckBox14", {}, workstationList_, "KAJAINAKTIV", inactiveHint);
    { addRow(values, QStringLiteral("Termék inaktív :"), sideBySide({inactiveDays, inactive})); }
    addEdit(values, "DBEdit17", QStringLiteral("Számla fiz.hat.i. :"), workstationList_, "SZAMLAFIZHATIDO",
            QStringLiteral("Átutalásos számla fizetési határideje napban"));
    {
        auto* days = addEdit(nullptr, "DBEdit18", {}, workstationList_, "CSAKUJTAGNAKNAP",
                             QStringLiteral("Ennyi napig vásárolhat új tag csak új tagnak típusú bérletet"));
        addRow(values, QStringLiteral("Bérl.csak új tag :"), sideBySide({days, new QLabel(QStringLiteral("nap"))}));
    }
    addCheck(checks, "MyDBCheckBox15", QStringLiteral("Időszinkron"), workstationList_, "IDOSZINKRON",
             QStringLiteral("Kliens gép rendszeridejének szinkronizálása az adatbázi szerverhez"));
    {
        auto* send =
            addCheck(nullptr, "MyDBCheckBox16", QStringLiteral("E-mail küldés"), workstationList_, "EMAILKULDES",
                     QStringLiteral("Kassza zárásakor küldjünk-e automatikusan e-mailt  a felsorolt e-mail "
                                    "címekre?"));
        e_ = new QPushButton(QStringLiteral("E"));
        e_->setObjectName(QStringLiteral("BitBtn3"));
        e_->setToolTip(QStringLiteral("E-mail címek"));
        e_->setFixedWidth(32);
        addRow(checks, {}, sideBySide({send, e_}));
    }
    addEdit(values, "DBEdit19", QStringLiteral("B.Lejár :"), workstationList_, "BERLETLEJAROSSZEG",
            QStringLiteral("Bérlet alkalom növelésekor (Főmenü->Lej+) a ráfizetés összege szorozva a bérleten "
                           "aktuálisan lévő alkalom számával"));
    auto* seller = new ui::DBLookupComboBox;
    seller->setObjectName(QStringLiteral("DBLookupComboBox3"));
    seller->bind(&workstationList_, QStringLiteral("ELADOAZON"), &data_.sellers(), QStringLiteral("AZON"),
                 QStringLiteral("NEV"));
    addRow(values, QStringLiteral("Eladó :"), seller);
    controls_.insert(QStringLiteral("IBINI.ELADOAZON"), seller);
    addEdit(values, "DBEdit20", QStringLiteral("Kulcsár :"), workstationList_, "KULCSAR");
    addCheck(checks, "MyDBCheckBox17", QStringLiteral("Kulcs kötelező"), workstationList_, "KULCSKOTELEZO",
             QStringLiteral("Bérletes és napijegyes belépéskor az öltözőkulcs megadása kötelező-e?"));
    addCheck(checks, "MyDBCheckBox18", QStringLiteral("Raktárkészéet nullázás"), workstationList_, "RAKTARNULLAZAS",
             QStringLiteral("Programból való kilépéskor feltegyük-e a kérdést, hogy a raktárkészletet nullázzuk-e?"));
    addCheck(checks, "MyDBCheckBox19", QStringLiteral("Bérleteladás <Enter>"), workstationList_, "BERLETENTER");
    addCheck(checks, "MyDBCheckBox20", QStringLiteral("Napijegyeladás <Enter>"), workstationList_, "NAPIJEGYENTER");
    addCheck(checks, "MyDBCheckBox21", QStringLiteral("Termékeladás <Enter>"), workstationList_, "KAJAENTER");
    addCheck(checks, "MyDBCheckBox22", QStringLiteral("Automatikus program bezárás"), data_.systemRow(), "KILEPES");
    {
        auto* limit = addEdit(nullptr, "DBEdit21", {}, data_.sellers(), "HITELKERET");
        h_ = new QPushButton(QStringLiteral("H"));
        h_->setObjectName(QStringLiteral("BitBtn2"));
        h_->setToolTip(QStringLiteral("Minden tag hitelkeretét beállítani adott összegre!"));
        h_->setFixedWidth(32);
        addRow(values, QStringLiteral("Hitelkeret. :"), sideBySide({limit, h_}));
    }
    v->addWidget(other);
    auto* till = group("GroupBox7", QStringLiteral("Kassza :"));
    addCheck(till, "MyDBCheckBox4", QStringLiteral("Üzenet"), workstationList_, "KASSZAUZENET");
    addEdit(till, "DBEdit11", QStringLiteral("Összegnél :"), workstationList_, "KASSZAUZENETOSSZEG");
    addCheck(till, "MyDBCheckBox5", QStringLiteral("Kassza nyitás ellenőrzés"), workstationList_, "KASSZAELLENOR");
    v->addWidget(till);
    v->addStretch();
    return part;
}

QWidget* TRendszer::buildOperatorPart() {
    auto* part = new QWidget;
    QVBoxLayout* v = columnOf(part);

    auto* tabs = group("GroupBox8", QStringLiteral("Füllek :"));
    auto* tabGrid = new QGridLayout(tabs);
    for (int i = 1; i <= 10; ++i) {
        const QByteArray name = QStringLiteral("DBEditFull%1").arg(i).toLatin1();
        const QByteArray field = QStringLiteral("FULL%1").arg(i).toLatin1();
        auto* edit = addEdit(nullptr, name.constData(), {}, workstationList_, field.constData());
        const int at = (i - 1) % 5, col = (i - 1) / 5 * 2;
        tabGrid->addWidget(new QLabel(QString::number(i)), at, col);
        tabGrid->addWidget(edit, at, col + 1);
    }
    v->addWidget(tabs);

    auto* running = group("GroupBox9", QStringLiteral("Futószöveg :"));
    addEdit(running, "DBEdit22", {}, workstationList_, "FUTOSZOVEG");
    addEdit(running, "DBEdit23", QStringLiteral("Tesialáírás :"), data_.sellers(), "TESISZOVEG2");
    addEdit(running, "DBEdit24", QStringLiteral("Tesiszöveg :"), data_.sellers(), "TESISZOVEG1");
    v->addWidget(running);

    auto* required = group("GroupBox11", QStringLiteral("Kitöltendő mezők :"));
    windowList_ = new QComboBox;
    windowList_->setObjectName(QStringLiteral("DBLookupComboBox4"));
    fieldList_ = new QComboBox;
    fieldList_->setObjectName(QStringLiteral("DBLookupComboBox5"));
    required_ = new ui::TMyDBCheckBox;
    required_->setObjectName(QStringLiteral("MyDBCheckBox23"));
    required_->setText(QStringLiteral("Kitöltendő"));
    fields_->setMaster(windowsDs_.get());
    required_->bind(fields_.get(), QStringLiteral("KITOLTENDO"));
    addRow(required, QStringLiteral("Ablak  :"), windowList_);
    addRow(required, QStringLiteral("Mező  :"), fieldList_);
    addRow(required, {}, required_);
    controls_.insert(QStringLiteral("JOGOK.KITOLTENDO"), required_);
    ui::on(required_, &QCheckBox::clicked, this, [this] {
        if (!editing(*fields_)) ui::runGuarded([this] { dm_.commitRetaining(); });
    });
    followRows(windowList_, *windowsDs_, "MEGNEV");
    followRows(fieldList_, *fields_, "MEGNEV");
    ui::on(windowList_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ui::runGuarded([this, i] { windowsDs_->locate(QStringLiteral("AZON"), windowList_->itemData(i)); });
    });
    ui::on(fieldList_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ui::runGuarded([this, i] { fields_->locate(QStringLiteral("AZON"), fieldList_->itemData(i)); });
    });
    v->addWidget(required);

    auto* op = group("GroupBox12", QStringLiteral("Kezelőre vonatkozó beállítások :"));
    operators_ = new QComboBox;
    operators_->setObjectName(QStringLiteral("DBLookupComboBox6"));
    followRows(operators_, operatorList_, "NEV");
    addRow(op, QStringLiteral("Kezelő :"), operators_);
    ui::on(operators_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const int key = operators_->itemData(i).toInt();
        ui::runGuarded([this, key] { chooseOperator(key); });
        const QSignalBlocker block(operators_);
        operators_->setCurrentIndex(operatorList_.currentIndex());
    });
    {
        const QString hint =
            QStringLiteral("Hányszor hány napig lehet egy érvényes bérletet szüneteltetni az aktuális kezelőnek");
        auto* times = addEdit(nullptr, "DBEdit25", {}, operatorList_, "BERLETSZUNSZER", hint);
        times->setPlaceholderText(QStringLiteral("Hányszor?"));
        auto* days = addEdit(nullptr, "DBEdit26", {}, operatorList_, "BERLETSZUNNAP", hint);
        days->setPlaceholderText(QStringLiteral("Hány napig?"));
        auto* allowed = addCheck(nullptr, "MyDBCheckBox24", {}, operatorList_, "BERLETSZUNVAN",
                                 QStringLiteral("Szüneteltetés engedélyezve vagy nem?"));
        addRow(op, QStringLiteral("Bérl.szün.:"), sideBySide({times, new QLabel(QStringLiteral("X")), days, allowed}));
    }
    addCheck(op, "MyDBCheckBox25", QStringLiteral("Caps Lock"), operatorList_, "CAPSLOCK",
             QStringLiteral("Az aktuális kezelőnek bejelentkezéskor a caps lock bekapcsolása"));
    addCheck(op, "MyDBCheckBox26", QStringLiteral("Kassza nyitás ellenőrzés"), operatorList_, "KASSZAELLENOR",
             QStringLiteral("Az aktuális kezelőnek ellenőrizzük-e hogy nyitott-e ma kasszát"));
    addCheck(op, "MyDBCheckBox27", QStringLiteral("Visszamenőleg beléptethet"), operatorList_, "VISSZABELEPTETHET",
             QStringLiteral("Az aktuális kezelőnek engedélyezhetjük a régebbi órákra történő bejelentkeztetést"));
    addCheck(op, "MyDBCheckBox28", QStringLiteral("Csak saját bérleteit törölheti"), operatorList_, "CSAKSAJATBTOROL");
    addCheck(op, "MyDBCheckBox29", QStringLiteral("Csak saját eladott termékeit törölheti"), operatorList_,
             "CSAKSAJATKTOROL");
    addCheck(op, "MyDBCheckBox30", QStringLiteral("Csak saját pénzügyeit törölheti"), operatorList_, "CSAKSAJATTTOROL");
    addCheck(op, "MyDBCheckBox31", QStringLiteral("Kupon beváltás csak új tagnak"), operatorList_, "KUPONCSAKUJTAGNAK")
        ->hide();
    addCheck(op, "MyDBCheckBox32", QStringLiteral("Kupon beváltás csak 2. alkalomkor"), operatorList_,
             "KUPONCSAK2ALKALOMKOR")
        ->hide();
    v->addWidget(op);
    v->addStretch();
    return part;
}

void TRendszer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    closing_ = false;
    ui::runGuarded([this] { FormShow(); });
}

void TRendszer::FormShow() {
    for (db::Dataset* d :
         {&data_.systemRow(), &workstationList_, &operatorList_, &data_.currencies(), &data_.sellers()})
        if (!d->isOpen()) d->open();
    data_.systemRow().first();
    // The own rows come from the session: a dialog may have left another row current.
    ownWorkstation_ = OwnWorkstation(dm_, windows_);
    ownOperator_ = LoggedInOperator(dm_, windows_);
    if (ownWorkstation_ > 0) workstationList_.locate(QStringLiteral("AZON"), ownWorkstation_);
    if (ownOperator_ > 0) operatorList_.locate(QStringLiteral("AZON"), ownOperator_);
    workstationList_.fetchAll();
    operatorList_.fetchAll();
    if (!printersGiven_) {
        installedPrinters_ = report::installedPrinterNames();
        defaultPrinter_ = report::defaultPrinterName();
    }
    chooseWorkstation(workstationList_.currentIndex() >= 0 ? workstationList_.field(QStringLiteral("AZON")).toInt()
                                                           : 0);
    for (auto* combo : findChildren<ui::DBLookupComboBox*>()) combo->reload();
    showRows(workstations_, workstationList_, "MEGNEV");
    showRows(operators_, operatorList_, "NEV");

    windowsDs_->close();
    fields_->close();
    windowsDs_->open();
    fields_->open();
    fillRequiredLists();
}

void TRendszer::fillPrinterLists(const QStringList& installed, const QString& defaultName) {
    installedPrinters_ = installed;
    defaultPrinter_ = defaultName;
    printersGiven_ = true;
    db::Dataset& ib = workstationList_;
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = printers_[i];
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(installed);
        combo->addItem(kDash);
        combo->setCurrentIndex(std::max(0, int(installed.indexOf(defaultName))));
        if (!ib.isOpen() || ib.currentIndex() < 0) continue;
        const QString stored = ib.field(QString::fromLatin1(kPrinterColumns[i])).toString();
        if (stored.isEmpty()) continue;
        int at = combo->findText(stored);
        if (at < 0) {
            // A printer of another workstation: shown as stored, though not installed here.
            combo->insertItem(0, stored);
            at = 0;
        }
        combo->setCurrentIndex(at);
    }
}

void TRendszer::choosePrinter(int list, const QString& name) {
    db::Dataset& ib = workstationList_;
    db::ActionGuard guard(dm_.connection());
    ib.edit();
    ib.setField(QString::fromLatin1(kPrinterColumns[list]), name);
    ib.post();
    guard.commit();
}

void TRendszer::chooseWorkstation(int key) {
    db::Dataset& ib = workstationList_;
    if (key > 0 && (ib.currentIndex() < 0 || ib.field(QStringLiteral("AZON")).toInt() != key)) {
        db::ActionGuard guard(dm_.connection());
        ib.locate(QStringLiteral("AZON"), key);  // posts the edits of the row left
        guard.commit();
    }
    const bool printersGiven = printersGiven_;
    fillPrinterLists(installedPrinters_, defaultPrinter_);
    printersGiven_ = printersGiven;
    if (ib.currentIndex() >= 0) {
        const QVariant seller = ib.field(QStringLiteral("ELADOAZON"));
        if (!seller.isNull()) data_.sellers().locate(QStringLiteral("AZON"), seller);
    }
    updateSmtpFields();
}

void TRendszer::chooseOperator(int key) {
    db::Dataset& alk = operatorList_;
    if (key <= 0 || (alk.currentIndex() >= 0 && alk.field(QStringLiteral("AZON")).toInt() == key)) return;
    db::ActionGuard guard(dm_.connection());
    alk.locate(QStringLiteral("AZON"), key);
    guard.commit();
}

void TRendszer::updateSmtpFields() {
    auto* auth = qobject_cast<QCheckBox*>(control(QStringLiteral("IBINI.SMTPAUTH")));
    if (!auth) return;
    for (const char* column : {"IBINI.SMTPUSER", "IBINI.SMTPPASSWORD"}) {
        QWidget* w = control(QString::fromLatin1(column));
        if (!w) continue;
        w->setEnabled(auth->isChecked());
        ui::setFieldColour(w, auth->isChecked() ? QColor(Qt::white) : ui::kSilver);
    }
}

void TRendszer::fillRequiredLists() {
    showRows(windowList_, *windowsDs_, "MEGNEV");
    showRows(fieldList_, *fields_, "MEGNEV");
}

void TRendszer::recolourRequiredFields() {
    ui::RightsRegistry rights(dm_, windows_, session_.operatorKey());
    QList<QLineEdit*> marked;
    for (const RequiredFieldMark& mark : data_.requiredFieldMarks(rights.programKey())) {
        QLineEdit* edit = ui::asPlainEdit(rights.FindComponentByName(mark.window, mark.component));
        if (!edit) continue;
        if (ui::fieldColour(edit) != ui::kSilver) ui::resetFieldColour(edit);
        if (mark.required) marked << edit;
    }
    for (QLineEdit* edit : marked) ui::MarkRequiredEdit(edit);
}

void TRendszer::postAndCommit(db::Dataset& dataset) {
    if (!dataset.isOpen() || !editing(dataset)) return;
    db::ActionGuard guard(dm_.connection());
    dataset.post();
    guard.commit();
}

void TRendszer::dropEdits() {
    for (db::Dataset* d : {&data_.sellers(), &workstationList_, &operatorList_, &data_.systemRow()})
        if (editing(*d)) d->cancel();
    if (editing(*fields_)) fields_->cancel();
}

void TRendszer::returnOwnRows() {
    if (db::Dataset& ib = workstationList_; ib.isOpen() && ownWorkstation_ > 0)
        ib.locate(QStringLiteral("AZON"), ownWorkstation_);
    if (db::Dataset& alk = operatorList_; alk.isOpen() && ownOperator_ > 0)
        alk.locate(QStringLiteral("AZON"), ownOperator_);
    // The seller and every other row the session keeps go back too.
    session_.positionRows(dm_);
    // What the settings window stored of the own rows is what every window reads from now on.
    if (ownWorkstation_ > 0) session_.setSettings(WorkstationSettings::read(dm_.connection(), ownWorkstation_));
    if (ownOperator_ > 0) session_.setOperatorRow(ReadRowByKey(dm_.connection(), QStringLiteral("ALK"), ownOperator_));
}

bool TRendszer::onExitClicked() {
    if (closing_) return true;
    QString failure;
    try {
        ui::BusyCursor busy;
        recolourRequiredFields();
        // Each row lands whole on its own; a row that fails keeps its edits on screen.
        postAndCommit(data_.sellers());
        postAndCommit(workstationList_);
        postAndCommit(operatorList_);
        postAndCommit(data_.systemRow());
        postAndCommit(*fields_);
        returnOwnRows();
    } catch (const db::DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        ui::Messages::error(QStringLiteral("A beállítások mentése nem sikerült."), failure);
        if (!ui::Messages::question(QStringLiteral("Elveti a nem mentett módosításokat és bezárja az ablakot?")))
            return false;
        if (!ui::runGuarded([this] {
                dropEdits();
                returnOwnRows();
            }))
            return false;
    }
    closing_ = true;
    accept();
    return failure.isEmpty();
}

void TRendszer::reject() {
    // No border icons: Esc and a close request leave through "Kilépés", never dropping edits.
    onExitClicked();
}

void TRendszer::HClick() {
    db::Dataset& elado = data_.sellers();
    if (elado.isOpen() && !ui::PendingFields::commitTyped(elado)) return;
    if (!ui::Messages::question(QStringLiteral("Valóban beállítsuk az összes tag hitelkeretét?"))) return;
    const std::optional<db::Decimal> amount = elado.isOpen() && elado.currentIndex() >= 0
                                                  ? creditLimit(elado.field(QStringLiteral("HITELKERET")))
                                                  : std::optional<db::Decimal>(db::Decimal::fromInt(0));
    if (!amount) {
        ui::Messages::warning(QStringLiteral("Hibás hitelkeret összeg!"));
        return;
    }
    ui::BusyCursor busy;
    data_.setEveryMembersCreditLimit(*amount);
}

void TRendszer::EClick() { addressList_->exec(); }

}  // namespace kelvora
