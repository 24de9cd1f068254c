/*
 * Runs the move dialog: it fills its boxes from the current rows of the product tables, builds a
 * StockMove from them on OK and hands it to StockMoves. The caller sets the kind with SetMoveKind
 * and then calls showMove, whose show event fills the boxes for that kind. The kind decides which
 * list is the source, both for the figures shown and for the row that is moved. The quantity on
 * display is only information, since StockMoves decides against the row it has locked.
 */
#include "frontdesk/products/Szekrenybeki.h"

#include "ui_Szekrenybeki.h"

#include "core/AmountDisplay.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// A moved quantity is a stock count: a barcode scanned into it is refused.
constexpr ui::NumberRoom kMoveRoom = ui::kStockCountRoom;

// Gives an empty value when the list is closed, has no current row or lacks the field. An empty
// source key then comes back from StockMoves::move as a refusal instead of failing here.
QVariant current(db::Dataset& d, const char* field) {
    const QString name = QString::fromLatin1(field);
    if (!d.isOpen() || d.currentIndex() < 0 || !d.hasField(name)) return {};
    return d.field(name);
}

}  // namespace

TSzekrenybeki::TSzekrenybeki(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Szekrenybeki>()), dm_(dm), windows_(windows) {
    // The designed controls exist only after setupUi, so the lookups by name below must follow it.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenybeki"));
    quantityEdit_ = designed<QLineEdit>(this, "Edit1");
    availableEdit_ = designed<QLineEdit>(this, "Edit2");
    productEdit_ = designed<QLineEdit>(this, "Edit3");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    quantityEdit_->setValidator(new ui::NumberValidator(kMoveRoom, quantityEdit_));
    ui::on(okButton_, &QPushButton::clicked, this, &TSzekrenybeki::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    ui::on(quantityEdit_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(quantityEdit_); });
    // A starting kind, first warehouse to second, so that caption and kind agree even before the
    // caller sets its own.
    SetMoveKind(QStringLiteral("Raktár"), QStringLiteral("+"));
    CentreOnScreen(this);
}

TSzekrenybeki::~TSzekrenybeki() = default;

void TSzekrenybeki::SetMoveKind(const QString& view, const QString& sign) {
    kind_ = MoveKindFor(view, sign);
    setWindowTitle(MoveCaption(kind_));
}

bool TSzekrenybeki::showMove(bool beyondStock) {
    // Stored before exec(), because request() reads it when OK is clicked inside the modal loop.
    beyondStock_ = beyondStock;
    return exec() == QDialog::Accepted;
}

void TSzekrenybeki::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// FormShow and request() both ask here, so the stock shown and the row moved come from the same
// list.
db::Dataset& TSzekrenybeki::sourceList() {
    switch (kind_) {
    case StockMoveKind::OutOfCabinet: return tables_.cabinetStock();
    case StockMoveKind::SecondToFirst: return tables_.otherStock();
    case StockMoveKind::IntoCabinet:
    case StockMoveKind::FirstToSecond: break;
    }
    return tables_.stock();
}

void TSzekrenybeki::FormShow() {
    ProductTables::openClosed({&tables_.cabinets(), &tables_.stock(), &tables_.cabinetStock()});
    db::Dataset& source = sourceList();
    availableEdit_->setText(AmountText(current(source, "MENNYISEG")));
    productEdit_->setText(current(source, "MEGNEV").toString());
    // One piece is offered and selected at the end of this method, so a typed number replaces it.
    quantityEdit_->setText(QStringLiteral("1"));
    ui::CheckRequiredEdits(this, true);
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

StockMove TSzekrenybeki::request(const db::Decimal& quantity) {
    StockMove m;
    m.kind = kind_;
    m.quantity = quantity;
    m.beyondStock = beyondStock_;
    m.operatorKey = ProgramOperator(windows_);
    // Which table this key belongs to follows from the kind: the cabinet's stock for OutOfCabinet,
    // a warehouse's stock otherwise. StockMoves::move chooses the table it locks by the same kind.
    m.source = current(sourceList(), "AZON");
    switch (kind_) {
    case StockMoveKind::IntoCabinet: m.cabinet = current(tables_.cabinets(), "AZON"); break;
    case StockMoveKind::OutOfCabinet: break;
    case StockMoveKind::FirstToSecond:
    case StockMoveKind::SecondToFirst: {
        const bool forward = kind_ == StockMoveKind::FirstToSecond;
        db::Dataset& target = forward ? tables_.otherStock() : tables_.stock();
        // Forward reads the first warehouse as source and the second as target, backward swaps
        // them; the target list above must swap with them.
        m.sourceWarehouse = current(forward ? tables_.warehouses() : tables_.otherWarehouses(), "AZON");
        m.targetWarehouse = current(forward ? tables_.otherWarehouses() : tables_.warehouses(), "AZON");
        // The target is the same product's row there, never another product's.
        const QVariant product = current(sourceList(), "KAJAAZON");
        // When the target list lacks the product, targetRow stays null and the move is still sent.
        // A hit also moves the target list's current row to that product.
        if (target.isOpen() && !product.isNull() && target.locate(QStringLiteral("KAJAAZON"), product))
            m.targetRow = current(target, "AZON");
        break;
    }
    }
    return m;
}

void TSzekrenybeki::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::ButtonDisabler off(okButton_);
    const std::optional<db::Decimal> quantity = ui::readNumber(quantityEdit_, QStringLiteral("Mennyiség"), kMoveRoom);
    if (!quantity) return;
    // Shows the reason and selects the quantity again, so the dialog stays open for another try.
    const auto refuse = [this](const QString& why) {
        ui::Messages::warning(why);
        quantityEdit_->setFocus();
        quantityEdit_->selectAll();
    };
    // Asked before the busy cursor and the database, so a zero is turned down without opening an
    // action.
    if (const QString why = MoveQuantityRefusal(*quantity); !why.isEmpty()) return refuse(why);
    StockMoveResult result;
    {
        // The inner block ends the busy cursor before either message below can appear.
        ui::BusyCursor busy;
        result = StockMoves(dm_.connection()).move(request(*quantity));
    }
    if (!result.done()) return refuse(result.refusal);
    // A move past the stock is allowed by "0 és -", and said.
    if (result.overdrawn)
        ui::Messages::info(QStringLiteral("A forrás készlete kevesebb volt (%1), a mozgatás után %2 lett.")
                               .arg(AmountText(QVariant::fromValue(result.sourceBefore)),
                                    AmountText(QVariant::fromValue(result.sourceAfter))));
    // Reached only after a committed move, which is what makes showMove return true.
    accept();
}

}  // namespace kelvora
