#include "frontdesk/cashdesk/Eladomodosit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/SellerData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct TextField {
    const char* name;
    const char* caption;
    const char* column;
    int length;
};

// The text columns edited here, in the order of the form.
const TextField kFields[] = {
    {"DBEdit1", "Név :", "NEV", 80},
    {"DBEdit2", "Cím :", "CIM", 80},
    {"DBEdit3", "Tel. :", "TEL", 15},
    {"DBEdit4", "Mobil :", "MOBIL", 15},
    {"DBEdit5", "Fax :", "FAX", 15},
    {"DBEdit6", "E-mail :", "EMAIL", 40},
    {"DBEdit7", "Web :", "WEB", 40},
    {"DBEdit8", "Bank :", "BANKNEV", 40},
    {"DBEdit9", "Bank sz. :", "BANKSZAMLASZAM", 26},
    {"DBEdit10", "Bank IBAN:", "BANKIBAN", 4},
    {"DBEdit11", "Bank Swift:", "BANKSWIFT", 11},
    {"DBEdit12", "Adószám :", "ADOSZAM", 20},
    {"DBEdit13", "Adó azon. :", "ADOAZONOSITO", 20},
    {"DBEdit14", "KSH :", "KSH", 20},
    {"DBEdit15", "Ig. szám :", "IGSZAM", 8},
    {"DBEdit16", "Vezető :", "VEZETONEVE", 40},
    {"DBEdit17", "Megjegy. :", "MEGJEGY", 30},
};

}  // namespace

TEladomodosit::TEladomodosit(db::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("Eladomodosit"));
    setWindowTitle(QStringLiteral("Eladót módosit"));
    db::DatasetOptions options;
    options.noInsert = true;
    options.noDelete = true;
    QStringList columns{QStringLiteral("AKTIV"), QStringLiteral("NYITAS"), QStringLiteral("ZARAS")};
    for (const TextField& f : kFields) columns << QString::fromLatin1(f.column);
    for (int i = 1; i <= 5; ++i) columns << QStringLiteral("BLOKKSZOVEG%1").arg(i);
    options.updateColumns = columns;  // the pictures are the logo editor's
    sellers_ = SellerData(dm).sellerList(options);

    chooser_ = new ui::DBLookupComboBox(this);
    chooser_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    chooser_->setMaxVisibleItems(20);
    chooser_->bindList(sellers_.get(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    active_ = new QRadioButton(QStringLiteral("Csak aktív"), this);
    active_->setObjectName(QStringLiteral("RadioButton1"));
    inactive_ = new QRadioButton(QStringLiteral("Csak inaktív"), this);
    inactive_->setObjectName(QStringLiteral("RadioButton2"));
    auto* shown = new QButtonGroup(this);
    shown->addButton(active_);
    shown->addButton(inactive_);
    active_->setChecked(true);
    aktiv_ = new ui::TMyDBCheckBox(this);
    aktiv_->setObjectName(QStringLiteral("DBCheckBox1"));
    aktiv_->setText(QStringLiteral("Aktív"));
    aktiv_->bind(sellers_.get(), QStringLiteral("AKTIV"));
    close_ = new QPushButton(QStringLiteral("Bezár"), this);
    close_->setObjectName(QStringLiteral("BitBtn1"));
    close_->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Eladó :"), this));
    top->addWidget(chooser_, 1);
    top->addWidget(active_);
    top->addWidget(inactive_);
    top->addWidget(aktiv_);

    auto* grid = new QGridLayout;
    int row = 0;
    auto place = [&](const QString& caption, QWidget* w) {
        const int col = (row % 2) * 2;
        grid->addWidget(new QLabel(caption, this), row / 2, col);
        grid->addWidget(w, row / 2, col + 1);
        ++row;
    };
    for (const TextField& f : kFields) {
        auto* edit = new ui::DBEdit(this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setMaxLength(f.length);
        edit->bind(sellers_.get(), QString::fromLatin1(f.column));
        place(QString::fromUtf8(f.caption), edit);
    }
    const std::pair<const char*, const char*> times[] = {{"DBDateTimePicker1", "NYITAS"},
                                                         {"DBDateTimePicker2", "ZARAS"}};
    const char* timeCaptions[] = {"Nyitás :", "Zárás :"};
    for (int i = 0; i < 2; ++i) {
        auto* picker = new ui::TDBDateTimePicker(this);
        picker->setObjectName(QString::fromLatin1(times[i].first));
        picker->setCalendarPopup(false);
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        picker->bind(sellers_.get(), QString::fromLatin1(times[i].second));
        place(QString::fromUtf8(timeCaptions[i]), picker);
    }
    auto* prefix = new ui::DBEdit(this);
    prefix->setObjectName(QStringLiteral("DBEdit18"));
    prefix->setReadOnly(true);
    prefix->setToolTip(QStringLiteral("Számlaszám előtag"));
    prefix->bind(sellers_.get(), QStringLiteral("TELEPHELYKOD"));
    place(QStringLiteral("Sz.sz. előtag:"), prefix);
    auto* lines = new QFormLayout;
    for (int i = 1; i <= 5; ++i) {
        auto* edit = new ui::DBEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(18 + i));
        edit->setMaxLength(100);
        edit->setToolTip(QStringLiteral("Blokk alján megjelenő szöveg sora"));
        edit->bind(sellers_.get(), QStringLiteral("BLOKKSZOVEG%1").arg(i));
        lines->addRow(QStringLiteral("Blokksz%1 :").arg(i), edit);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(lines);
    layout->addLayout(buttons);
    resize(900, 600);

    ui::on(active_, &QRadioButton::clicked, this, [this] { onSellerFilterClicked(); });
    ui::on(inactive_, &QRadioButton::clicked, this, [this] { onSellerFilterClicked(); });
    ui::on(chooser_, qOverload<int>(&QComboBox::activated), this, [this] { onSellerChosen(); });
    ui::on(aktiv_, &QCheckBox::clicked, this, [this] { onActiveClicked(); });
    ui::on(close_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    CentreOnScreen(this);
}

TEladomodosit::~TEladomodosit() = default;

void TEladomodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEladomodosit::FormShow() {
    // The program's seller: the current row of its own list.
    printing_ = SellerData(dm_).currentSeller();
    active_->setChecked(true);
    reopen(true, printing_);
}

void TEladomodosit::reopen(bool activeOnes, const QVariant& key) {
    sellers_->close();
    sellers_->setSql(SellerData::sellersSql(activeOnes));
    sellers_->open();
    sellers_->fetchAll();
    if (key.isValid()) sellers_->locate(QStringLiteral("AZON"), key);
    chooser_->reload();
    showCurrentSeller();
}

void TEladomodosit::showCurrentSeller() {
    const QSignalBlocker block(chooser_);
    chooser_->setCurrentIndex(
        sellers_->currentIndex() >= 0 ? chooser_->findData(sellers_->field(QStringLiteral("AZON"))) : -1);
}

void TEladomodosit::store() {
    if (sellers_->state() != db::Dataset::State::Edit) return;
    db::ActionGuard guard(dm_.connection());
    sellers_->post();
    guard.commit();
}

void TEladomodosit::onSellerFilterClicked() {
    // What was typed is stored before another list is read.
    store();
    const QVariant key = sellers_->currentIndex() >= 0 ? sellers_->field(QStringLiteral("AZON")) : QVariant();
    reopen(active_->isChecked(), key);
}

void TEladomodosit::onSellerChosen() {
    store();
    const QVariant key = chooser_->currentData();
    if (key.isValid()) sellers_->locate(QStringLiteral("AZON"), key);
    showCurrentSeller();
}

void TEladomodosit::onActiveClicked() {
    if (sellers_->currentIndex() < 0) return;
    if (sellers_->state() != db::Dataset::State::Edit) sellers_->edit();
    sellers_->setField(QStringLiteral("AKTIV"), flagText(aktiv_->isChecked()));
    store();
}

void TEladomodosit::onCloseClicked() {
    ui::BusyCursor busy;
    // A failed store throws: the message is shown and the editor stays open with the input.
    store();
    // The program's list again, on the seller it printed with, read with what was stored.
    SellerData(dm_).rereadProgramSellers(printing_);
    accept();
}

void TEladomodosit::reject() {
    // Esc closes as "Bezár" does.
    ui::runGuarded([this] { onCloseClicked(); });
}

}  // namespace kelvora
