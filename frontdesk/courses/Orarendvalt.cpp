/*
 * Edits the instructor, class type and times of one timetable row in place through data-bound
 * controls. The four frames stay bound to their own datasets all the time, and SetSlotSource shows
 * one of them and remembers the row's values. A change in a control puts the row into editing; OK
 * posts it, while cancelling writes the remembered values back. The caller positions the row
 * first, then calls SetSlotSource, then shows the dialog, since the remembered values are read at
 * that moment.
 */
#include "frontdesk/courses/Orarendvalt.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/courses/CourseLoaders.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kelvora {

TOrarendvalt::TOrarendvalt(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm) {
    setObjectName(QStringLiteral("Orarendvalt"));
    setWindowTitle(QStringLiteral("Orarendet változtat"));
    auto* layout = new QVBoxLayout(this);
    db::Dataset* instructors = &ActiveInstructors(dm);
    db::Dataset* types = &TrainingTypes(dm);
    // Kinds count from 1 and the array from 0, hence kind - 1. Control names run in pairs: kind 3
    // gets DBLookupComboBox5 and 6 and DBEdit5 and 6.
    for (int kind = 1; kind <= 4; ++kind) {
        FrameControls& f = frames_[kind - 1];
        db::Dataset* data = &dataset(kind);
        f.box = new QGroupBox(this);
        f.box->setObjectName(QStringLiteral("Panel%1").arg(kind));
        auto* form = new QFormLayout(f.box);
        f.instructor = new ui::DBLookupComboBox(f.box);
        f.instructor->setObjectName(QStringLiteral("DBLookupComboBox%1").arg(2 * kind - 1));
        f.instructor->bind(data, QStringLiteral("OKTATOKAZON"), instructors, QStringLiteral("AZON"),
                           QStringLiteral("NEV"));
        f.classType = new ui::DBLookupComboBox(f.box);
        f.classType->setObjectName(QStringLiteral("DBLookupComboBox%1").arg(2 * kind));
        f.classType->bind(data, QStringLiteral("EDZESTIPUSAZON"), types, QStringLiteral("AZON"),
                          QStringLiteral("MEGNEV"));
        // The frozen pool day shows its times as stored, the others as "hh:nn".
        f.from = timeEdit(data, QStringLiteral("TOL"), kind == 4, f.box);
        f.from->setObjectName(QStringLiteral("DBEdit%1").arg(2 * kind - 1));
        f.until = timeEdit(data, QStringLiteral("IG"), kind == 4, f.box);
        f.until->setObjectName(QStringLiteral("DBEdit%1").arg(2 * kind));
        form->addRow(QStringLiteral("Oktató :"), f.instructor);
        form->addRow(QStringLiteral("Óratípus :"), f.classType);
        form->addRow(QStringLiteral("Tól :"), f.from);
        form->addRow(QStringLiteral("Ig :"), f.until);
        layout->addWidget(f.box);
        // The first frame is visible to match the initial kind_ of 1.
        f.box->setVisible(kind == 1);
    }
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    cancel_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancel_->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    ui::on(ok_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancel_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

db::Dataset& TOrarendvalt::dataset(int kind) const { return TimetableRows(dm_, kind); }

// A time of the row: shown from the current row, a change puts the row into editing.
QTimeEdit* TOrarendvalt::timeEdit(db::Dataset* data, const QString& field, bool plain, QWidget* parent) {
    auto* edit = new QTimeEdit(parent);
    edit->setDisplayFormat(plain ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    auto* link = new ui::FieldLink(edit);
    // Signals are blocked while a row's time is displayed; otherwise setTime would fire
    // timeChanged, and merely showing a row would write to it. A null value, or no field at all,
    // appears as 00:00.
    auto load = [edit, link] {
        const QSignalBlocker block(edit);
        const QVariant v = link->hasField() ? link->value() : QVariant();
        edit->setTime(v.isNull() ? QTime(0, 0) : v.toTime());
    };
    ui::on(link, &ui::FieldLink::dataChanged, edit, load);
    // When the link refuses the write, the control goes back to the value the row holds.
    ui::on(edit, &QTimeEdit::timeChanged, edit, [link, load](const QTime& t) {
        if (!link->write(t)) load();
    });
    // Binding comes after both connections, so a dataChanged raised by it already reaches load.
    link->bind(data, field);
    return edit;
}

void TOrarendvalt::SetSlotSource(int kind) {
    // An unknown kind is ignored, and the earlier slot and its remembered values stay in force.
    if (kind < 1 || kind > 4) return;
    kind_ = kind;
    for (int k = 1; k <= 4; ++k) frames_[k - 1].box->setVisible(k == kind);
    db::Dataset& d = dataset(kind);
    // Without a current row the four remembered values become invalid variants, not leftovers of
    // the previous slot.
    const bool row = d.isOpen() && d.currentIndex() >= 0;
    instructor_ = row ? d.field(QStringLiteral("OKTATOKAZON")) : QVariant();
    classType_ = row ? d.field(QStringLiteral("EDZESTIPUSAZON")) : QVariant();
    from_ = row ? d.field(QStringLiteral("TOL")) : QVariant();
    until_ = row ? d.field(QStringLiteral("IG")) : QVariant();
    // Only one frame is visible now, so the window is fitted to it.
    adjustSize();
}

void TOrarendvalt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TOrarendvalt::FormShow() {
    // The lookup lists must be open before the choosers reload from them. All four frames are
    // refreshed, whichever is shown.
    for (db::Dataset* list : {&ActiveInstructors(dm_), &TrainingTypes(dm_)})
        if (!list->isOpen()) list->open();
    for (FrameControls& f : frames_) {
        f.instructor->reload();
        f.classType->reload();
    }
}

void TOrarendvalt::onOkClicked() {
    ui::BusyCursor busy;
    {
        // The guard covers all the posts. An exception from post() skips both commit() and
        // accept(), so the dialog stays open, and the inner block ends the guard before the window
        // closes.
        db::ActionGuard guard(dm_.connection());
        for (int kind = 1; kind <= 4; ++kind) {
            db::Dataset& d = dataset(kind);
            // Only rows in the Edit state are posted; a slot the user did not touch causes no
            // write.
            if (d.state() != db::Dataset::State::Edit) continue;
            d.post();
        }
        guard.commit();
    }
    // closing_ tells reject() that the dialog is already on its way out, so a reject() arriving
    // during accept() does not start the cancel work.
    closing_ = true;
    accept();
    closing_ = false;
}

void TOrarendvalt::onCancelClicked() {
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        for (int kind = 1; kind <= 4; ++kind) {
            db::Dataset& d = dataset(kind);
            if (d.state() != db::Dataset::State::Edit) continue;
            // Only the slot this dialog was opened for gets its remembered values back;
            // a row of another timetable is left as it was stored.
            if (kind != kind_) {
                d.cancel();
                continue;
            }
            // The old values are written and posted, not just cancelled, so the row ends up as it
            // was when SetSlotSource read it. If it held 08:00 then and the user typed 09:00,
            // 08:00 is stored again.
            d.setField(QStringLiteral("OKTATOKAZON"), instructor_);
            d.setField(QStringLiteral("EDZESTIPUSAZON"), classType_);
            d.setField(QStringLiteral("TOL"), from_);
            d.setField(QStringLiteral("IG"), until_);
            d.post();
        }
        guard.commit();
    }
    closing_ = true;
    // The qualified call goes straight to the base class; a plain reject() would come back through
    // the override below.
    QDialog::reject();
    closing_ = false;
}

// Esc is "Mégse".
void TOrarendvalt::reject() {
    // QDialog sends both Escape and a window close here. Unless closing_ is set, the call is
    // turned into the full cancel, so the row is not left in editing.
    if (closing_) {
        QDialog::reject();
        return;
    }
    ui::runGuarded([this] { onCancelClicked(); });
}

}  // namespace kelvora
