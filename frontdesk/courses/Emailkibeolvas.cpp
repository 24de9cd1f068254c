/*
 * Lets the user pick one saved letter from a grid, or delete one. pickLetter runs the dialog
 * modally; showing it opens the letters and ties them to the grid, and OK, a double click or Enter
 * accepts. The choice is not stored in the dialog: it is the dataset's current row, read once the
 * dialog has closed.
 */
#include "frontdesk/courses/Emailkibeolvas.h"

#include "ui_Emailkibeolvas.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QPushButton>

namespace kelvora {

TEmailkibeolvas::TEmailkibeolvas(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), data_(dm, session), ui_(std::make_unique<Ui::Emailkibeolvas>()) {
    ui_->setupUi(this);
    grid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    // Cells are not edited in place, which leaves the double click free to accept the letter.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &QDialog::accept);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TEmailkibeolvas::onDeleteClicked);
    ui::on(grid_, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    grid_->installEventFilter(this);
    CentreOnScreen(this);
}

// The grid reads the data module's dataset: it goes first.
TEmailkibeolvas::~TEmailkibeolvas() { delete grid_; }

void TEmailkibeolvas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& letters = data_.letters();
        if (!letters.isOpen()) letters.open();
        // showEvent runs at each showing, but the dataset and the column titles are attached only
        // the first time. Fields and titles pair up by position.
        if (!grid_->dataset()) {
            grid_->setDataset(&letters);
            grid_->datasetModel()->setColumns(
                {"TARGY", "CSATOLMANY", "SZOVEG"},
                {QStringLiteral("TÁRGY"), QStringLiteral("CSATOLMÁNY"), QStringLiteral("SZÖVEG")});
        }
        if (letters.recordCount() > 0) grid_->AutoSizeColumns();
        grid_->setFocus(Qt::OtherFocusReason);
    });
}

// Enter in the list takes the letter, as "OK" does.
bool TEmailkibeolvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // The key stops here; passed on, the grid or a default button could act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<SavedLetter> TEmailkibeolvas::pickLetter() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return data_.currentLetter();
}

void TEmailkibeolvas::onDeleteClicked() {
    const std::optional<SavedLetter> letter = data_.currentLetter();
    if (!letter || !ui::Messages::confirmDelete()) return;
    // Created after the question, so the wait cursor does not show while the user is still
    // deciding.
    ui::BusyCursor busy;
    data_.deleteLetter(data_.letters().field(QStringLiteral("AZON")).toInt());
}

}  // namespace kelvora
