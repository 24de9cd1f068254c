#include "frontdesk/mainwindow/PenzugyTab.h"

#include "core/ProgramRows.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct ListDef {
    const char* name;
    char shape;
    const char* amount;
};

const ListDef kLists[] = {
    {"Egyéb befizetések", 'A', "and T.Osszeg>0"},    {"Egyéb kifizetések", 'A', "and T.Osszeg<0"},
    {"Oktatók befizetései", 'B', "and T.Osszeg>0"},  {"Oktatók kifizetései", 'B', "and T.Osszeg<=0"},
    {"Tagságira befizetés", 'C', "and T.Osszeg>0"},  {"Tagságiról kifizetés", 'C', "and T.Osszeg<0"},
    {"Főkassza betét", 'A', "and T.Osszeg>0"},       {"Főkassza kivét", 'A', "and T.Osszeg<0"},
    {"Váltókassza betét", 'A', "and T.Osszeg>0"},    {"Váltóassza kivét", 'A', "and T.Osszeg<0"},
    {"Dolgozói befizetések", 'D', "and T.Osszeg>0"}, {"Dolgozói kifizetések", 'D', "and T.Osszeg<0"},
    {"Hitel felvétel", 'E', "and T.Osszeg<0"},       {"Hiitel visszafizetés", 'E', "and T.Osszeg>0"},
};
constexpr int kListCount = static_cast<int>(std::size(kLists));

// The operator's key is the last column of shapes A to D; the credit lists have none.
constexpr int kCreditFirst = 12;

const QStringList kStandOut = {QStringLiteral("Akciós!"),  QStringLiteral("Főnök!"), QStringLiteral("Átutalás"),
                               QStringLiteral("Tagsági"),  QStringLiteral("Hitel"),  QStringLiteral("Üdülési csekk"),
                               QStringLiteral("Utalvány"), QStringLiteral("Egyéb")};

// Cells coloured by their row's payment mode (third column).
class PenzugyCellDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString mode = index.sibling(index.row(), 2).data(Qt::DisplayRole).toString();
        painter->save();
        const std::optional<QColor> back = penzugyBackground(text);
        painter->fillRect(option.rect, back ? QBrush(*back) : option.palette.base());
        painter->setPen(penzugyTextColour(mode, selected));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }
};

}  // namespace

QStringList penzugyListNames() {
    QStringList out;
    for (const ListDef& l : kLists) out << QString::fromUtf8(l.name);
    return out;
}

QStringList penzugyListTitles(int list) {
    if (list < 0 || list >= kListCount) return {};
    const QString name = QStringLiteral("MEGNEVEZÉS"), amount = QStringLiteral("ÖSSZEG"),
                  mode = QStringLiteral("FIZETÉSI MÓD"), remark = QStringLiteral("MEGJEGYZÉS"),
                  op = QStringLiteral("KEZELŐ"), when = QStringLiteral("DÁTUM"), key = QStringLiteral("AZONOSÍTÓ"),
                  opKey = QStringLiteral("KEZELŐ AZ."), from = QStringLiteral("DÁTUMTÓL"),
                  until = QStringLiteral("DÁTUMIG");
    switch (kLists[list].shape) {
    case 'A': return {name, amount, mode, remark, op, when, key, opKey};
    case 'B': return {QStringLiteral("OKTATÓ"), amount, mode, remark, from, until, op, when, key, opKey};
    case 'C': return {QStringLiteral("TAG"), amount, mode, remark, op, when, key, opKey};
    case 'D': return {name, amount, mode, remark, from, until, op, when, key, opKey};
    default: return {QStringLiteral("TAG"), amount, mode, remark, op, when, key};
    }
}

QStringList penzugyListSql(int list) {
    if (list < 0 || list >= kListCount) return {};
    const ListDef& l = kLists[list];
    QStringList s;
    switch (l.shape) {
    case 'A':
        s << QStringLiteral("select T.Egyebmegnev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, Alk A, Fizmod F") << QStringLiteral("where T.Alkazon=A.Azon");
        if (list <= 1)
            s << QStringLiteral("and ((T.Bekifizmodazon=1)") << QStringLiteral("or (T.Bekifizmodazon=8))");
        else if (list <= 7)
            s << QStringLiteral("and T.Bekifizmodazon=5");
        else
            s << QStringLiteral("and T.Bekifizmodazon=6");
        s << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case 'B':
        s << QStringLiteral(
                 "select O.Nev, T.Osszeg, F.Megnev, T.Megjegy, T.Datumtol, T.Datumig, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, OKTATOK O, Alk A, Fizmod F") << QStringLiteral("where T.Oktatokazon=O.Azon")
          << QStringLiteral("and T.Bekifizmodazon=2") << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case 'C':
        s << QStringLiteral("select TA.Nev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon, A.Azon")
          << QStringLiteral("from TTorzs T, TAGOK TA, Alk A, Fizmod F") << QStringLiteral("where T.Tagokazon=TA.Azon")
          << QStringLiteral("and T.Bekifizmodazon=3") << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case 'D':
        s << QStringLiteral(
                 "select T.Egyebmegnev, T.Osszeg, F.Megnev, T.Megjegy, T.Datumtol, T.Datumig, A.Nev, T.Datum, T.Azon, "
                 "A.Azon")
          << QStringLiteral("from TTorzs T, Alk A, Fizmod F") << QStringLiteral("where T.Alkazon=A.Azon")
          << QStringLiteral("and T.Bekifizmodazon=7") << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    case 'E':
        s << QStringLiteral("select TA.Nev, T.Osszeg, F.Megnev, T.Megjegy, A.Nev, T.Datum, T.Azon")
          << QStringLiteral("from TTorzs T, TAGOK TA, Alk A, Fizmod F") << QStringLiteral("where T.Tagokazon=TA.Azon")
          << QStringLiteral("and T.Bekifizmodazon=4") << QStringLiteral("and T.Alkazon=A.Azon")
          << QStringLiteral("and T.Fizmodazon=F.Azon");
        break;
    }
    s << QString::fromLatin1(l.amount) << QStringLiteral("and T.Egysegazon=:Unit")
      << QStringLiteral("and T.Datum between :Datumtol and :Datumig");
    if (l.shape == 'B')
        s << QStringLiteral("order by O.Nev,T.Datum desc");
    else if (l.shape == 'C')
        s << QStringLiteral("order by TA.Nev,T.Datum desc");
    else
        s << QStringLiteral("order by T.Datum desc");
    return s;
}

std::pair<QDateTime, QDateTime> penzugyPeriod(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

PenzugyNewEntry penzugyNewEntry(int list) {
    const QString sign = list % 2 == 0 ? QStringLiteral("+") : QStringLiteral("-");
    switch (list / 2) {
    case 0: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Egyéb")};
    case 1: return {PenzugyNewEntry::StaffPay, sign, QStringLiteral("Oktató")};
    case 2: return {PenzugyNewEntry::MemberCard, sign, {}};
    case 3: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Főkassza")};
    case 4: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Váltókassza")};
    case 5: return {PenzugyNewEntry::StaffPay, sign, QStringLiteral("Dolgozó")};
    default: return {};
    }
}

QColor penzugyTextColour(const QString& paymentMode, bool selected) {
    if (selected) return QColor(255, 0, 255);
    static const QStringList green = {QStringLiteral("Átutalás"), QStringLiteral("Tagsági"),
                                      QStringLiteral("Hitel"),    QStringLiteral("Üdülési csekk"),
                                      QStringLiteral("Utalvány"), QStringLiteral("Egyéb")};
    return green.contains(paymentMode) ? QColor(0, 128, 0) : QColor(0, 0, 255);
}

std::optional<QColor> penzugyBackground(const QString& cellText) {
    if (kStandOut.contains(cellText)) return QColor(255, 255, 0);
    return std::nullopt;
}

TPenzugyTab::TPenzugyTab(db::DataModule& dm, Session& session, std::unique_ptr<PenzugyDialogs> dialogs, QWidget* parent)
    : TPenzugyTab(dm, session, *dialogs, parent) {
    ownDialogs_ = std::move(dialogs);
}

TPenzugyTab::TPenzugyTab(db::DataModule& dm, Session& session, PenzugyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), dialogs_(dialogs) {
    // The frame's page is TabSheet6; this is what it holds.
    setObjectName(QStringLiteral("Penzugy"));
    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    rows_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("QueryPenzugy"), QString(), readOnly);

    auto* listBox = new QGroupBox(QStringLiteral("Be és kifizetett egyebek :"), this);
    listBox->setObjectName(QStringLiteral("moneyListBox"));
    grid_ = new ui::TAutosizeDBGrid(listBox);
    grid_->setObjectName(QStringLiteral("AutosizeDBGrid16"));
    grid_->setDataset(rows_.get());
    grid_->setItemDelegate(new PenzugyCellDelegate(grid_));
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    add_ = new QPushButton(QStringLiteral("+"), listBox);
    add_->setObjectName(QStringLiteral("BitBtn63"));
    add_->setToolTip(QStringLiteral("Pénzügy új tétel felvétele"));
    remove_ = new QPushButton(QStringLiteral("-"), listBox);
    remove_->setObjectName(QStringLiteral("BitBtn64"));
    remove_->setToolTip(QStringLiteral("Pénzügy kijelölt tétel törlése"));
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(add_);
    listButtons->addWidget(remove_);
    listButtons->addStretch();
    auto* listLayout = new QHBoxLayout(listBox);
    listLayout->addWidget(grid_, 1);
    listLayout->addLayout(listButtons);

    operatorBox_ = new QGroupBox(QStringLiteral("Kezelő :"), this);
    operatorBox_->setObjectName(QStringLiteral("moneyOperatorBox"));
    operators_ = new QComboBox(operatorBox_);
    operators_->setObjectName(QStringLiteral("DBLookupComboBox5"));
    operators_->setMaxVisibleItems(20);
    (new QHBoxLayout(operatorBox_))->addWidget(operators_);
    operatorBox_->setVisible(false);

    auto* periodBox = new QGroupBox(QStringLiteral("Időszak :"), this);
    periodBox->setObjectName(QStringLiteral("moneyPeriodBox"));
    from_ = new QDateEdit(clock_->now().date(), periodBox);
    from_->setObjectName(QStringLiteral("DateTimePicker5"));
    to_ = new QDateEdit(clock_->now().date(), periodBox);
    to_->setObjectName(QStringLiteral("DateTimePicker6"));
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    }
    auto* periodLayout = new QHBoxLayout(periodBox);
    periodLayout->addWidget(new QLabel(QStringLiteral("Dátumtól :"), periodBox));
    periodLayout->addWidget(from_);
    periodLayout->addWidget(new QLabel(QStringLiteral("Dátumig :"), periodBox));
    periodLayout->addWidget(to_);

    auto* queryBox = new QGroupBox(QStringLiteral("Lekérdezés :"), this);
    queryBox->setObjectName(QStringLiteral("GroupBox44"));
    list_ = new QComboBox(queryBox);
    list_->setObjectName(QStringLiteral("ComboBox1"));
    list_->addItems(penzugyListNames());
    list_->setMaxVisibleItems(20);
    list_->setCurrentIndex(1);  // "Egyéb kifizetések"
    query_ = new QPushButton(QStringLiteral("Lekérdez"), queryBox);
    query_->setObjectName(QStringLiteral("BitBtn74"));
    size_ = new QPushButton(QStringLiteral("Rendez"), queryBox);
    size_->setObjectName(QStringLiteral("BitBtn140"));
    size_->setToolTip(QStringLiteral("Oszlopszélesség automazikus rendezése"));
    auto* queryLayout = new QHBoxLayout(queryBox);
    queryLayout->addWidget(list_, 1);
    queryLayout->addWidget(query_);
    queryLayout->addWidget(size_);

    auto* top = new QHBoxLayout;
    top->addWidget(operatorBox_);
    top->addWidget(periodBox);
    top->addWidget(queryBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listBox, 1);

    ui::on(list_, &QComboBox::currentIndexChanged, this, [this] { onListChanged(); });
    ui::on(query_, &QPushButton::clicked, this, [this] { onQueryClicked(); });
    ui::on(add_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    ui::on(remove_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
    ui::on(size_, &QPushButton::clicked, this, [this] { onSizeColumnsClicked(); });
    // The hidden list never filters: it always returns to the logged-in operator.
    ui::on(operators_, &QComboBox::activated, this, [this] { fillOperators(); });
}

// The grid reads the list's rows: it goes before them.
TPenzugyTab::~TPenzugyTab() {
    delete grid_;
    grid_ = nullptr;
}

void TPenzugyTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::runGuarded([this] { TabShow(); });
}

void TPenzugyTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ui::runGuarded([this] { TabExit(); });
}

void TPenzugyTab::fillOperators() {
    QSignalBlocker block(operators_);
    operators_->clear();
    for (const OperatorChoice& op : LoggableOperators(dm_.connection())) operators_->addItem(op.name, op.key);
    operators_->setCurrentIndex(operators_->findData(session_.operatorKey()));
}

void TPenzugyTab::TabShow() {
    fillOperators();
    const QDate today = clock_->now().date();
    from_->setDate(today);
    to_->setDate(today);
    onQueryClicked();
}

void TPenzugyTab::TabExit() {
    // A dialog of the tab may have moved the operator list: it goes back to the operator on duty.
    session_.positionRows(dm_);
}

void TPenzugyTab::onListChanged() { onQueryClicked(); }

void TPenzugyTab::businessUnitApplied() {
    if (isVisible()) onQueryClicked();
}

void TPenzugyTab::onQueryClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(query_);
    rows_->close();
    const QStringList sql = penzugyListSql(list_->currentIndex());
    rows_->setSql(sql.join(QLatin1Char('\n')));
    if (sql.isEmpty()) return;
    const auto [from, to] = penzugyPeriod(from_->date(), to_->date());
    rows_->setParam(QStringLiteral("Datumtol"), from);
    rows_->setParam(QStringLiteral("Datumig"), to);
    rows_->setParam(QStringLiteral("Unit"), session_.unitKey());
    rows_->open();
    grid_->datasetModel()->setColumns(rows_->fieldNames(), penzugyListTitles(list_->currentIndex()));
}

void TPenzugyTab::onAddClicked() {
    ui::ButtonDisabler disabled(add_);
    const PenzugyNewEntry entry = penzugyNewEntry(list_->currentIndex());
    switch (entry.dialog) {
    case PenzugyNewEntry::CashInOut: dialogs_.openCashInOut(entry.sign, entry.kind); break;
    case PenzugyNewEntry::StaffPay: dialogs_.openStaffPay(entry.sign, entry.kind); break;
    case PenzugyNewEntry::MemberCard: dialogs_.openMemberCardBalance(entry.sign); break;
    case PenzugyNewEntry::None: break;
    }
    onQueryClicked();
}

void TPenzugyTab::onRemoveClicked() {
    const int list = list_->currentIndex();
    if (list >= kCreditFirst) return;
    ui::ButtonDisabler disabled(remove_);
    if (!rows_->isOpen() || rows_->isEmpty()) {
        ui::Messages::info(QStringLiteral("Nincs mit törölni!"));
        return;
    }
    const int row = rows_->currentIndex();
    const int columns = static_cast<int>(rows_->fields().size());
    const QVariant entry = rows_->value(row, columns - 2);
    const QVariant recordedBy = rows_->value(row, columns - 1);
    if (flagOn(session_.operatorValue(QStringLiteral("CSAKSAJATTTOROL"))) &&
        recordedBy.toInt() != session_.operatorKey()) {
        ui::Messages::info(QStringLiteral("Csak a ") + session_.operatorName() +
                           QStringLiteral(" által eladott termékeket törölheted!"));
        ui::Messages::info(QStringLiteral("Nincs mit törölni!"));
        return;
    }
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_TTorzs_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), entry);
        p.execute();
        guard.commit();
    }
    onQueryClicked();
    grid_->AutoSizeColumns();
}

void TPenzugyTab::onSizeColumnsClicked() {
    if (rows_->isOpen() && !rows_->isEmpty()) grid_->AutoSizeColumns();
}

}  // namespace kelvora
