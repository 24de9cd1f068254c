#include "frontdesk/members/Belepesek.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/Kulcs.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberLists.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Room for `rows` rows under the titles: the window sizes itself to its contents.
void roomForRows(QTableView* grid, int rows) {
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() +
                           grid->horizontalScrollBar()->sizeHint().height());
}

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

}  // namespace

TBelepesek::TBelepesek(db::DataModule& dm, QWidget* parent) : TBelepesek(dm, CodeFieldRegistry::shared(), parent) {}

TBelepesek::TBelepesek(db::DataModule& dm, CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), lookup_(std::make_unique<MemberLookup>(dm.connection())), data_(dm.connection()) {
    setObjectName(QStringLiteral("Belepesek"));
    setWindowTitle(QStringLiteral("Belépések"));
    FollowFoundMember(*lookup_, dm);

    // The member.
    const MemberChoice choice = MakeMemberChoice(dm, this, 280);
    members_ = choice.names;
    code_ = choice.code;
    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName(QStringLiteral("Edit1"));
    codeEdit_->setMaxLength(20);
    findByCodeButton_ = new QToolButton(this);
    findByCodeButton_->setObjectName(QStringLiteral("Image1"));
    findByCodeButton_->setText(QStringLiteral("?"));
    findByCodeButton_->setToolTip(QStringLiteral("Tag keresése a beírt vonalkóddal"));
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(findByCodeButton_);
    memberRow->addWidget(codeEdit_);
    memberRow->addWidget(new QLabel(QStringLiteral("Név :"), this));
    memberRow->addWidget(members_, 1);
    memberRow->addWidget(new QLabel(QStringLiteral("Vonalkód :"), this));
    memberRow->addWidget(code_);

    // Today's entries.
    auto* group1 = new QGroupBox(QStringLiteral("Összes mai belépés :"), this);
    group1->setObjectName(QStringLiteral("GroupBox1"));
    insideRadio_ = makeRadio(group1, "RadioButton1", QStringLiteral("Csak belépők"));
    leftRadio_ = makeRadio(group1, "RadioButton2", QStringLiteral("Csak kilépők"));
    auto* all = makeRadio(group1, "RadioButton3", QStringLiteral("Mind"));
    byNameRadio_ = makeRadio(group1, "RadioButton4", QStringLiteral("Név szerint"));
    auto* byTime = makeRadio(group1, "RadioButton5", QStringLiteral("Idő szerint"));
    auto* filterGroup = new QButtonGroup(group1);
    for (QRadioButton* r : {insideRadio_, leftRadio_, all}) filterGroup->addButton(r);
    auto* orderGroup = new QButtonGroup(group1);
    for (QRadioButton* r : {byNameRadio_, byTime}) orderGroup->addButton(r);
    insideRadio_->setChecked(true);
    byNameRadio_->setChecked(true);
    entryCountLabel_ = new QLabel(QStringLiteral("0"), group1);
    entryCountLabel_->setObjectName(QStringLiteral("Panel1"));
    entryCountLabel_->setFrameShape(QFrame::Panel);
    entryCountLabel_->setMinimumWidth(60);
    entryCountLabel_->setAlignment(Qt::AlignCenter);
    auto* refresh = new QPushButton(QStringLiteral("F"), group1);
    refresh->setObjectName(QStringLiteral("BitBtn4"));
    refresh->setToolTip(QStringLiteral("Frissít"));
    refresh->setAutoDefault(false);
    grid1_ = new ui::TAutosizeDBGrid(group1);
    grid1_->setObjectName(QStringLiteral("DBGrid1"));
    grid1_->setDataset(&data_.entries());
    grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{insideRadio_, leftRadio_, all, entryCountLabel_, byNameRadio_,
                                                      byTime, refresh})
        filters->addWidget(w);
    filters->addStretch();
    auto* g1 = new QVBoxLayout(group1);
    g1->addLayout(filters);
    g1->addWidget(grid1_);

    // The member's entries.
    auto* group2 = new QGroupBox(QStringLiteral("Tag belépései :"), this);
    group2->setObjectName(QStringLiteral("GroupBox2"));
    todayRadio_ = makeRadio(group2, "RadioButton6", QStringLiteral("Mai belépés"));
    everRadio_ = makeRadio(group2, "RadioButton7", QStringLiteral("Összes belépés"));
    auto* dayGroup = new QButtonGroup(group2);
    for (QRadioButton* r : {todayRadio_, everRadio_}) dayGroup->addButton(r);
    todayRadio_->setChecked(true);
    grid2_ = new ui::TAutosizeDBGrid(group2);
    grid2_->setObjectName(QStringLiteral("DBGrid2"));
    grid2_->setDataset(&data_.history());
    grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* historyRow = new QHBoxLayout;
    historyRow->addWidget(todayRadio_);
    historyRow->addWidget(everRadio_);
    historyRow->addStretch();
    auto* g2 = new QVBoxLayout(group2);
    g2->addLayout(historyRow);
    g2->addWidget(grid2_);

    // The member's removed passes.
    removedPassesBox_ = new QGroupBox(QStringLiteral("Tag törölt bérletei :"), this);
    removedPassesBox_->setObjectName(QStringLiteral("GroupBox3"));
    expiredRadio_ = makeRadio(removedPassesBox_, "RadioButton8", QStringLiteral("Csak lejárt"));
    faultyRadio_ = makeRadio(removedPassesBox_, "RadioButton9", QStringLiteral("Csak hibás"));
    auto* removedGroup = new QButtonGroup(removedPassesBox_);
    for (QRadioButton* r : {expiredRadio_, faultyRadio_}) removedGroup->addButton(r);
    expiredRadio_->setChecked(true);
    putBackButton_ = new QPushButton(QStringLiteral("<-"), removedPassesBox_);
    putBackButton_->setObjectName(QStringLiteral("BitBtn1"));
    putBackButton_->setToolTip(QStringLiteral("Törölt bérlet vissza helyezése az érvényes bérletek közé"));
    removedHistoryButton_ = new QPushButton(QStringLiteral("I"), removedPassesBox_);
    removedHistoryButton_->setObjectName(QStringLiteral("BitBtn2"));
    removedCouponsButton_ = new QPushButton(QStringLiteral("K"), removedPassesBox_);
    removedCouponsButton_->setObjectName(QStringLiteral("BitBtn3"));
    removedCouponsButton_->setToolTip(QStringLiteral("Kuponok adatai"));
    grid3_ = new ui::TAutosizeDBGrid(removedPassesBox_);
    grid3_->setObjectName(QStringLiteral("DBGrid3"));
    grid3_->setDataset(&data_.removedPasses());
    grid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* removedRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{expiredRadio_, faultyRadio_, putBackButton_,
                                                      removedHistoryButton_, removedCouponsButton_})
        removedRow->addWidget(w);
    removedRow->addStretch();
    auto* g3 = new QVBoxLayout(removedPassesBox_);
    g3->addLayout(removedRow);
    g3->addWidget(grid3_);

    keyLogButton_ = new QPushButton(QStringLiteral("Kulcs"), this);
    keyLogButton_->setObjectName(QStringLiteral("BitBtn5"));
    auto* exit = new QPushButton(QStringLiteral("Kilépés"), this);
    exit->setObjectName(QStringLiteral("BitBtn6"));
    for (QPushButton* b : {putBackButton_, removedHistoryButton_, removedCouponsButton_, keyLogButton_, exit})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(keyLogButton_);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(memberRow);
    layout->addWidget(group1, 3);
    layout->addWidget(group2, 2);
    layout->addWidget(removedPassesBox_, 2);
    layout->addLayout(buttons);
    // Today's entries are what the window is opened for: a screenful of them, the member's
    // history and removed passes a few rows each, all within a 1366x768 desk.
    roomForRows(grid1_, 12);
    roomForRows(grid2_, 4);
    roomForRows(grid3_, 3);
    setMinimumWidth(1100);

    for (QRadioButton* r : {insideRadio_, leftRadio_, all, byNameRadio_, byTime})
        ui::on(r, &QRadioButton::clicked, this, &TBelepesek::ReloadEntries);
    ui::on(refresh, &QPushButton::clicked, this, &TBelepesek::ReloadEntries);
    for (QRadioButton* r : {todayRadio_, everRadio_})
        ui::on(r, &QRadioButton::clicked, this, &TBelepesek::LoadMemberHistory);
    for (QRadioButton* r : {expiredRadio_, faultyRadio_})
        ui::on(r, &QRadioButton::clicked, this, &TBelepesek::LoadRemovedPasses);
    ui::on(putBackButton_, &QPushButton::clicked, this, &TBelepesek::onPutBackClicked);
    ui::on(removedHistoryButton_, &QPushButton::clicked, this, &TBelepesek::onRemovedHistoryClicked);
    ui::on(removedCouponsButton_, &QPushButton::clicked, this, &TBelepesek::onRemovedCouponsClicked);
    ui::on(keyLogButton_, &QPushButton::clicked, this, &TBelepesek::onKeyLogClicked);
    ui::on(findByCodeButton_, &QToolButton::clicked, this, &TBelepesek::onFindByCodeClicked);
    ui::on(exit, &QPushButton::clicked, this, &QDialog::accept);
    ui::on(members_, qOverload<int>(&QComboBox::activated), this, &TBelepesek::MemberChosen);
    codeEdit_->installEventFilter(this);
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TBelepesek::~TBelepesek() = default;

void TBelepesek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBelepesek::FormShow() {
    db::Dataset& tagok = lists_.members();
    if (!tagok.isOpen()) tagok.open();
    members_->reload();
    showCurrentMember();
    ReloadEntries();
    todayRadio_->setChecked(true);
    LoadMemberHistory();
    expiredRadio_->setChecked(true);
    LoadRemovedPasses();
    codeEdit_->clear();
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

void TBelepesek::ReloadEntries() {
    ui::BusyCursor busy;
    const EntryFilter filter = insideRadio_->isChecked() ? EntryFilter::Inside
                               : leftRadio_->isChecked() ? EntryFilter::Left
                                                         : EntryFilter::All;
    count_ = data_.entriesOfDay(filter, byNameRadio_->isChecked());
    entryCountLabel_->setText(QString::number(count_));
    grid1_->datasetModel()->setColumns({"BELEPES", "KILEPES", "VONALKOD", "NEV", "NAPIJEGYESNEV", "BERLET"},
                                       {"BELÉPÉS", "KILÉPÉS", "VONALKÓD", "NÉV", "NAPIJEGYESNÉV", "BÉRLET"});
    grid1_->AutoSizeColumns();
}

QVariant TBelepesek::currentMember() const {
    db::Dataset* tagok = lists_.findMembers();
    return tagok && tagok->isOpen() && tagok->currentIndex() >= 0 ? tagok->field(QStringLiteral("AZON")) : QVariant();
}

void TBelepesek::LoadMemberHistory() {
    ui::BusyCursor busy;
    data_.entriesOfMember(currentMember(), everRadio_->isChecked());
    grid2_->datasetModel()->setColumns({"DATUM", "EAN", "MEGNEV", "ALKALOM", "ALKNEV"},
                                       {"DÁTUM", "VONALKÓD", "BÉRLET", "ALKALOM", "KEZELŐ"});
    grid2_->AutoSizeColumns();
}

void TBelepesek::LoadRemovedPasses() {
    data_.removedPassesOf(currentMember(), faultyRadio_->isChecked());
    grid3_->datasetModel()->setColumns({"MEGNEV", "ALKALOM", "BERLETAR", "DATUM", "LEJARDATUM", "ERVDATUM", "MEGJEGY",
                                        "NAPIJEGYESNEV", "TOROLTE", "TOROLVEDATUM", "HIBASSZOVEG"},
                                       {"BÉRLET :", "ALKALOM :", "ÁR :", "VÁSÁRLÁS DÁTUMA :", "LEJÁR :", "ÉRVÉNYES :",
                                        "MEGJEGYZÉS :", "NAPIJEGYESNÉV :", "TÖRÖLTE :", "TÖRÖLVE :", "HIBÁS :"});
    grid3_->AutoSizeColumns();
}

void TBelepesek::showCurrentMember() { ShowCurrentMember(dm_, members_); }

void TBelepesek::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    lookup_->FindMemberByCode(code);
    codeEdit_->clear();
    showCurrentMember();
    LoadMemberHistory();
    LoadRemovedPasses();
}

void TBelepesek::MemberChosen() {
    if (!TakeChosenMember(dm_, members_)) return;
    LoadMemberHistory();
    LoadRemovedPasses();
}

void TBelepesek::onFindByCodeClicked() {
    ui::BusyCursor busy;
    const QVariant found = data_.memberKeyByBarcode(codeEdit_->text());
    if (!found.isValid()) {
        ui::Messages::warning(QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag!"));
    } else {
        db::Dataset& tagok = lists_.members();
        if (!tagok.isOpen()) tagok.open();
        tagok.locate(QStringLiteral("AZON"), found);
    }
    codeEdit_->clear();
    showCurrentMember();
}

int TBelepesek::selectedRemovedPass() const {
    const db::Dataset& removed = data_.removedPasses();
    return removed.isOpen() && removed.currentIndex() >= 0 ? removed.field(QStringLiteral("AZON")).toInt() : 0;
}

void TBelepesek::onPutBackClicked() {
    const int pass = selectedRemovedPass();
    if (pass == 0) return;
    if (!ui::Messages::question(QStringLiteral("Valóban vissza helyezi az érvényes bérletek közé?"))) return;
    ui::BusyCursor busy;
    data_.putBackRemovedPass(pass);
    LoadRemovedPasses();
}

void TBelepesek::openForRemovedPass(QPushButton* button, void (RemovedPassWindows::*show)(int)) {
    if (!button->isEnabled() || !removedPassesBox_->isEnabled()) return;
    const int pass = selectedRemovedPass();
    if (pass == 0) return;
    ui::ButtonDisabler off(button);
    ((*removedWindows_).*show)(pass);
}

void TBelepesek::onRemovedHistoryClicked() {
    openForRemovedPass(removedHistoryButton_, &RemovedPassWindows::showRemovedPassHistory);
}
void TBelepesek::onRemovedCouponsClicked() {
    openForRemovedPass(removedCouponsButton_, &RemovedPassWindows::showRemovedPassCoupons);
}

void TBelepesek::onKeyLogClicked() {
    {
        ui::ButtonDisabler off(keyLogButton_);
        keyLog_->exec();
    }
    // Until the next refresh the lower list holds every current entry by name.
    data_.currentEntriesByName();
    grid1_->datasetModel()->setColumns({"BELEPES", "KILEPES", "NEV", "VONALKOD"},
                                       {"BELÉPÉS", "KILÉPÉS", "NÉV", "VONALKÓD"});
    grid1_->AutoSizeColumns();
}

bool TBelepesek::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11) &&
            !codeEdit_->text().isEmpty()) {
            ui::runGuarded([this] { ProcessCodeField(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
