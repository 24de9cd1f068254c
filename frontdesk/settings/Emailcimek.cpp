/*
 * Shows the e-mail address list and lets the user tick flags, add and remove rows. Grid, check
 * boxes and buttons all work on the one dataset list() returns, which FormShow reads when the
 * window is shown. Ticks are stored at once, while any other pending change is posted on leaving.
 * The delegate paints the cells with the look emailCellLook chooses.
 */
#include "frontdesk/settings/Emailcimek.h"

#include "ui_Emailcimek.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/settings/Emailcimekfelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/StoredTick.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace kelvora {

// Reads the row's fields by the index's row number and not from the current record, so painting
// does not move the dataset. An index from another kind of model gets the base class painting.
void EmailCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    if (!model) return ui::GridCellDelegate::paint(painter, option, index);
    db::Dataset* ds = model->dataset();
    const int row = index.row();
    auto rowText = [&](const char* field) {
        // A field the dataset lacks reads as empty: the row then counts as active, and its address
        // as invalid.
        const int c = ds->fieldIndex(QString::fromLatin1(field));
        return c < 0 ? QString() : ds->value(row, c).toString();
    };
    const bool selected = option.state & QStyle::State_Selected;
    // The look is chosen from the edit value, where a flag is a bare "T" or "F"; the text drawn
    // further down is the display value.
    const EmailCellLook look = emailCellLook(model->columnField(index.column()), index.data(Qt::EditRole).toString(),
                                             rowText("AKTIV"), rowText("EMAIL"), selected);
    painter->save();
    // Selected cells get the base colour too, so selection shows only in the text colour and a
    // selected check box looks like any other.
    painter->fillRect(option.rect, option.palette.base());
    if (look.checkBox) {
        const QPoint c = option.rect.center();
        // Centres a 14 pixel box: a centre of (50, 20) puts its corner at (43, 13). The outline is
        // drawn one pixel smaller because drawRect with a thin pen covers one pixel more than the
        // rectangle's size.
        const QRect box(c.x() - 7, c.y() - 7, 14, 14);
        painter->setPen(Qt::black);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        if (look.ticked) {
            painter->setPen(QPen(Qt::black, 2));
            painter->drawLine(QPoint(c.x() - 3, c.y()), QPoint(c.x() - 1, c.y() + 3));
            painter->drawLine(QPoint(c.x() - 1, c.y() + 3), QPoint(c.x() + 3, c.y() - 3));
        }
    } else {
        if (look.background.isValid()) painter->fillRect(option.rect, look.background);
        painter->setPen(look.text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
    }
    // Pairs with save() above, so this cell's pen and font do not carry over to the next one.
    painter->restore();
}

TEmailcimek::TEmailcimek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Emailcimek>()) {
    Q_UNUSED(windows);
    ui_->setupUi(this);
    db::Dataset& ds = list();
    exit_ = designed<QPushButton>(this, "BitBtn1");
    plus_ = designed<QPushButton>(this, "BitBtn2");
    minus_ = designed<QPushButton>(this, "BitBtn3");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    grid_->setDataset(&ds);
    grid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("EMAIL"), QStringLiteral("MEGJEGY"),
                                       QStringLiteral("KASSZA"), QStringLiteral("AKTIV")},
                                      {QStringLiteral("NÉV"), QStringLiteral("E-MAIL"), QStringLiteral("MEGJEGYZÉS"),
                                       QStringLiteral("KASSZA"), QStringLiteral("AKTÍV")});
    // A view does not take ownership of its delegate; the grid as parent is what deletes it.
    grid_->setItemDelegate(new EmailCellDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    active_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    active_->bind(&ds, QStringLiteral("AKTIV"));
    till_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    till_->bind(&ds, QStringLiteral("KASSZA"));

    // A flag is stored the moment it is toggled: the posted row is committed too.
    for (ui::TMyDBCheckBox* box : {active_, till_}) ui::CommitEachTick(box);

    ui::on(exit_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(plus_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    ui::on(minus_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
}

TEmailcimek::~TEmailcimek() = default;

db::Dataset& TEmailcimek::list() const { return data_.emailAddresses(); }

void TEmailcimek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Columns only grow in the second pass: a section of 60 with a title needing 95 becomes 95, one of
// 120 stays. An empty list keeps its widths.
void TEmailcimek::sizeGrid() {
    if (list().isEmpty()) return;
    grid_->AutoSizeColumns();
    // The titles are longer than some field names ("MEGJEGYZÉS").
    QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
}

// The rows are read first, because an empty list would not be sized.
void TEmailcimek::FormShow() {
    data_.readEmailAddresses();
    sizeGrid();
}

// Posts only when an edit or insert is open. If the post throws, accept() is not reached and the
// window stays open with the change still pending.
void TEmailcimek::onExitClicked() {
    db::Dataset& ds = list();
    if (ds.state() == db::Dataset::State::Edit || ds.state() == db::Dataset::State::Insert) {
        db::ActionGuard guard(dm_.connection());
        ds.post();
        guard.commit();
    }
    accept();
}

// The title bar's close button comes here too, since QDialog's close handling calls reject(). The
// dialog therefore ends as accepted on this way out as well.
void TEmailcimek::reject() {
    // Esc leaves as "Kilépés" does, so a pending change is not dropped.
    ui::runGuarded([this] { onExitClicked(); });
}

void TEmailcimek::onAddClicked() {
    ui::ButtonDisabler disable(plus_);
    add_->exec();
    // Sized again whatever the dialog answered, as a new row may need wider columns.
    sizeGrid();
}

void TEmailcimek::onRemoveClicked() {
    ui::ButtonDisabler disable(minus_);
    db::Dataset& ds = list();
    if (!ds.isOpen() || ds.currentIndex() < 0) return;
    // The key is taken before the question, so the row deleted is the one that was current at the
    // click.
    const QVariant key = ds.field(QStringLiteral("AZON"));
    if (!ui::Messages::confirmDelete()) return;
    // Starts after the confirmation, so the question is not asked under a busy cursor.
    ui::BusyCursor busy;
    data_.deleteEmailAddress(key);
    // Reopening reads the list again, which drops the deleted row from the grid.
    ds.close();
    ds.open();
    sizeGrid();
}

}  // namespace kelvora
