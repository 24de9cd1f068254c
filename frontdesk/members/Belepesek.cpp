/*
 * Shows today's entries and, for one member, the entries and the removed passes, each in its own
 * grid fed by a dataset of data_. The member is not stored in the dialog: currentMember() reads
 * the key from the current row of the members dataset at the moment a list is loaded. So a handler
 * first moves that row, by combo box, by code or by lookup, and then refreshes what depends on it.
 * The radio buttons hold the filters, and the load methods read them afresh on each call.
 */
#include "frontdesk/members/Belepesek.h"

#include "ui_Belepesek.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/Kulcs.h"
#include "frontdesk/members/MemberChoice.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace kelvora {

namespace {

// Room for `rows` rows under the titles: the window sizes itself to its contents.
void roomForRows(QTableView* grid, int rows) {
    // The height is the sum of the titles, the rows, both frame edges and the horizontal scroll
    // bar. With a default row of 30 pixels, 12 rows reserve 360 pixels plus those extras. The
    // scroll bar is counted even while hidden, so that its appearance does not cover the last row.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() +
                           grid->horizontalScrollBar()->sizeHint().height());
}

}  // namespace

TBelepesek::TBelepesek(db::DataModule& dm, QWidget* parent) : TBelepesek(dm, CodeFieldRegistry::shared(), parent) {}

// lists_ has an initialiser in the class that reads dm_, so dm_ must stay declared before it.
TBelepesek::TBelepesek(db::DataModule& dm, CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), lookup_(std::make_unique<MemberLookup>(dm.connection())), data_(dm.connection()),
      ui_(std::make_unique<Ui::Belepesek>()) {
    // This creates the widgets that the designed calls below fetch by name, so it has to come
    // first.
    ui_->setupUi(this);
    FollowFoundMember(*lookup_, dm);

    // The member.
    const MemberChoice choice = UseMemberChoice(dm, this);
    members_ = choice.names;
    code_ = choice.code;
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    findByCodeButton_ = designed<QToolButton>(this, "Image1");

    // Today's entries.
    insideRadio_ = designed<QRadioButton>(this, "RadioButton1");
    leftRadio_ = designed<QRadioButton>(this, "RadioButton2");
    auto* all = designed<QRadioButton>(this, "RadioButton3");
    byNameRadio_ = designed<QRadioButton>(this, "RadioButton4");
    auto* byTime = designed<QRadioButton>(this, "RadioButton5");
    entryCountLabel_ = designed<QLabel>(this, "Panel1");
    auto* refresh = designed<QPushButton>(this, "BitBtn4");
    grid1_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    grid1_->setDataset(&data_.entries());
    grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The member's entries.
    todayRadio_ = designed<QRadioButton>(this, "RadioButton6");
    everRadio_ = designed<QRadioButton>(this, "RadioButton7");
    grid2_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    grid2_->setDataset(&data_.history());
    grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The member's removed passes.
    removedPassesBox_ = designed<QGroupBox>(this, "GroupBox3");
    expiredRadio_ = designed<QRadioButton>(this, "RadioButton8");
    faultyRadio_ = designed<QRadioButton>(this, "RadioButton9");
    putBackButton_ = designed<QPushButton>(this, "BitBtn1");
    removedHistoryButton_ = designed<QPushButton>(this, "BitBtn2");
    removedCouponsButton_ = designed<QPushButton>(this, "BitBtn3");
    grid3_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    grid3_->setDataset(&data_.removedPasses());
    grid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    keyLogButton_ = designed<QPushButton>(this, "BitBtn5");
    auto* exit = designed<QPushButton>(this, "BitBtn6");

    // Today's entries are what the window is opened for: a screenful of them, the member's
    // history and removed passes a few rows each, all within a 1366x768 desk.
    roomForRows(grid1_, 12);
    roomForRows(grid2_, 4);
    roomForRows(grid3_, 3);

    // The signal is clicked, not toggled: it comes once per user click and never from setChecked.
    // FormShow can therefore set the radios without starting a query, and must call the loads
    // itself.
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
    // activated is emitted for a choice by the user only, so showing the current member in the box
    // from code does not come back into MemberChosen.
    ui::on(members_, qOverload<int>(&QComboBox::activated), this, &TBelepesek::MemberChosen);
    codeEdit_->installEventFilter(this);
    // The callback ignores the field it is handed, because ProcessCodeField reads codeEdit_
    // itself.
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

// Defined here because the header only forward-declares the types held by lookup_ and ui_, and
// unique_ptr needs the complete type to delete them.
TBelepesek::~TBelepesek() = default;

void TBelepesek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Runs at each show, so it must be repeatable. The members dataset is opened before the combo box
// reloads and before any list asks for the current member. The two member lists go back to their
// first filter, while the filter and order of today's entries stay as they were left.
void TBelepesek::FormShow() {
    db::Dataset& tagok = lists_.members();
    if (!tagok.isOpen()) tagok.open();
    members_->reload();
    showCurrentMember();
    ReloadEntries();
    // LoadMemberHistory looks at the radios, so this one is checked before the call; the same
    // holds for the removed passes below.
    todayRadio_->setChecked(true);
    LoadMemberHistory();
    expiredRadio_->setChecked(true);
    LoadRemovedPasses();
    codeEdit_->clear();
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

void TBelepesek::ReloadEntries() {
    ui::BusyCursor busy;
    // The inside radio is tested first, then the left one; with neither checked the filter is All.
    // The order works the same way: anything but by name means by time.
    const EntryFilter filter = insideRadio_->isChecked() ? EntryFilter::Inside
                               : leftRadio_->isChecked() ? EntryFilter::Left
                                                         : EntryFilter::All;
    count_ = data_.entriesOfDay(filter, byNameRadio_->isChecked());
    entryCountLabel_->setText(QString::number(count_));
    // The columns are set after each query because onKeyLogClicked puts a different set on this
    // same grid. Fields and titles are matched by position, so the two lists must keep equal
    // length and order.
    grid1_->datasetModel()->setColumns({"BELEPES", "KILEPES", "VONALKOD", "NEV", "NAPIJEGYESNEV", "BERLET"},
                                       {"BELÉPÉS", "KILÉPÉS", "VONALKÓD", "NÉV", "NAPIJEGYESNÉV", "BÉRLET"});
    grid1_->AutoSizeColumns();
}

// Gives an invalid QVariant when there is no members dataset, when it is closed or when it has no
// current row. The load methods hand that value on to data_ unchanged.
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

// Reached from the key filter and from the code field registry. FindMemberByCode's outcome is not
// examined here: the refreshes afterwards show whichever member is current by then. If the lookup
// throws, clear() is not reached and the normalised code stays in the field.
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

// When TakeChosenMember reports false, both member lists stay as they are.
void TBelepesek::MemberChosen() {
    if (!TakeChosenMember(dm_, members_)) return;
    LoadMemberHistory();
    LoadRemovedPasses();
}

void TBelepesek::onFindByCodeClicked() {
    ui::BusyCursor busy;
    // The text is searched as typed, without the normalising that ProcessCodeField does. An
    // invalid result means that no member has the code, and the current row is then left alone.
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

// Returns 0 for a closed dataset or no current row, and toInt gives 0 for a null key too. Callers
// take 0 as nothing selected.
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

// Shared by the history and coupon buttons, which differ only in the method pointer they pass. The
// handlers are public and can be called without a click, so the enabled state is tested here.
// setRemovedPassWindows must have been called before a row is opened.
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
        // The inner block gives the button back before the list below is loaded. setKeyLog must
        // have been called by then.
        ui::ButtonDisabler off(keyLogButton_);
        keyLog_->exec();
    }
    // Until the next refresh the lower list holds every current entry by name.
    data_.currentEntriesByName();
    grid1_->datasetModel()->setColumns({"BELEPES", "KILEPES", "NEV", "VONALKOD"},
                                       {"BELÉPÉS", "KILÉPÉS", "NÉV", "VONALKÓD"});
    grid1_->AutoSizeColumns();
}

// Enter, F10 and F11 start the search only when something is typed. Returning true swallows the
// key, so Enter does not also press the dialog's default button; with an empty field the key takes
// its normal way.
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
