// Every input field of every window of the four programs, found from the windows themselves,
// given what a desk meets: a scanned barcode with its Enter, twenty digits, a negative number,
// letters, "1e5", "12,5", nothing, and two thousand characters. A data-aware field (a typed
// field, a note, a grid cell) refuses the value naming itself and keeping the text, or stores
// exactly what it shows; a plain field keeps what was typed (nothing cut or dropped) and, where
// its window gave it a rule, refuses by name on leaving or Enter. Enter never takes a refused
// value out of the window, and no table gains or loses a row for a refusal.
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "launcher/DM.h"
#include "launcher/Datummodosit.h"
#include "launcher/Jelszocsere.h"
#include "query/VaduvProgram.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/FieldRules.h"
#include "shared/LauncherArguments.h"
#include "shared/OperatorCode.h"
#include "staff/StaffControls.h"
#include "staff/StaffNumbers.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

struct DeskInput : testsupport::NamedCase {
    QString text;
    bool enter = false;  // a scanner ends the code with Enter
};

// One field that broke the rule, said so that the failure names the window and the field.
struct Finding {
    QString where;
    QString what;
};

class FieldRuleWalk : public frontdesktest::FrontDeskGuiTest, public ::testing::WithParamInterface<DeskInput> {
protected:
    void SetUp() override {
        FrontDeskGuiTest::SetUp();
        // A modal window opened by a field's Enter or by a window being shown is closed again:
        // the walk never waits on one.
        modalCloser.setInterval(10);
        QObject::connect(&modalCloser, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        });
        modalCloser.start();
    }
    void TearDown() override {
        modalCloser.stop();
        FrontDeskGuiTest::TearDown();
    }

    // Rows of every table of the database, a hundred tables a statement (the engine takes
    // at most 256 in one).
    QString tableCounts() {
        if (countSql.isEmpty()) {
            QStringList parts;
            for (const testsupport::Row& t :
                 rows("select trim(RDB$RELATION_NAME) as N from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                      "and RDB$VIEW_BLR is null order by 1"))
                parts << QStringLiteral("select cast('%1:' || count(*) as varchar(80)) as C from %1")
                             .arg(t["N"].toString());
            for (qsizetype at = 0; at < parts.size(); at += 100)
                countSql << QStringLiteral("select list(C, ' ') from (%1)").arg(parts.mid(at, 100).join(" union all "));
        }
        QString counts;
        for (const QString& sql : countSql) counts += value(sql).toString() + QLatin1Char(' ');
        return counts;
    }

    int newMessages() const { return ui::Messages::shown().size() - seenMessages; }
    QStringList messagesSince() const {
        QStringList out;
        for (int i = seenMessages; i < ui::Messages::shown().size(); ++i) out << ui::Messages::shown()[i].text;
        return out;
    }
    void markMessages() { seenMessages = ui::Messages::shown().size(); }

    static QString captionOf(QWidget* field) {
        if (auto* staff = qobject_cast<zovoza::TStaffNumberEdit*>(field)) return staff->caption();
        return ui::fieldCaption(field);
    }
    static bool namesField(const QStringList& messages, const QString& caption) {
        for (const QString& m : messages)
            if (!caption.isEmpty() && m.contains(caption)) return true;
        return false;
    }

    // What a data-aware field shows stands for what its row holds.
    static bool showsStored(QWidget* field, const QString& shown, const QVariant& stored) {
        if (stored.isNull()) return shown.trimmed().isEmpty();
        const bool number = stored.userType() == qMetaTypeId<db::Decimal>() || stored.typeId() == QMetaType::Int ||
                            stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Short;
        if (number) {
            const auto read = qobject_cast<zovoza::TStaffNumberEdit*>(field)
                                  ? zovoza::ParseStaffNumber(shown)
                                  : db::Decimal::parse(QString(shown).trimmed().replace(u',', u'.'));
            const db::Decimal held = stored.userType() == qMetaTypeId<db::Decimal>()
                                         ? stored.value<db::Decimal>()
                                         : db::Decimal::fromInt(stored.toLongLong());
            return read && *read == held;
        }
        if (stored.typeId() == QMetaType::QString) return stored.toString().trimmed() == shown.trimmed();
        return true;  // dates and times are the date fields' own rule
    }

    // A typed, data-aware field of `window` given the input.
    void feedDataAware(QWidget* window, QLineEdit* edit, ui::FieldLink* link) {
        const DeskInput& in = GetParam();
        if (!link->canModify() || edit->isReadOnly() || !edit->isEnabled()) return;
        ++fieldsWalked;
        const QVariant before = link->value();
        markMessages();
        edit->setFocus();
        edit->setText(in.text);
        emit edit->textEdited(in.text);
        // A scanner's Enter goes to a number field (it must keep the window); in a text field
        // Enter is the window's own action, so the field is left instead.
        const bool numberField = qobject_cast<zovoza::TStaffNumberEdit*>(edit) ||
                                 (qobject_cast<ui::DBEdit*>(edit) &&
                                  static_cast<ui::DBEdit*>(edit)->rule().kind == ui::FieldRule::Kind::Number);
        const bool windowShown = window->isVisible();
        if (in.enter && numberField)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            emit edit->editingFinished();
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        if (windowShown && !window->isVisible()) findings.push_back({where, QStringLiteral("Enter left the window")});
        if (newMessages() > 0) {
            if (!namesField(messagesSince(), captionOf(edit)))
                findings.push_back({where, QStringLiteral("refused without its name: ") + messagesSince().join(" | ")});
            if (edit->text() != in.text) findings.push_back({where, QStringLiteral("refused text not kept")});
            if (link->value() != before) findings.push_back({where, QStringLiteral("refused value written")});
            // The operator gives the change up: the row and the field show what they held, so
            // leaving the field for the next one says nothing more.
            if (db::Dataset* ds = link->dataset(); ds && ds->state() != db::Dataset::State::Browse)
                ui::runGuarded([ds] { ds->cancel(); });
            markMessages();
        } else if (!showsStored(edit, edit->text(), link->value())) {
            findings.push_back({where, QStringLiteral("shows \"%1\" but holds \"%2\"")
                                           .arg(edit->text().left(40), link->value().toString().left(40))});
        }
    }

    // A date field takes a date or nothing; anything else is refused by its name, unwritten.
    void feedDate(QWidget* window, ui::TDBDateEdit* date) {
        const DeskInput& in = GetParam();
        if (!date->link()->canModify() || date->isReadOnly() || !date->isEnabled()) return;
        ++fieldsWalked;
        const QVariant before = date->link()->value();
        markMessages();
        date->setText(in.text);
        date->commitText();
        const QString where = window->objectName() + QLatin1Char('.') + date->objectName();
        if (newMessages() > 0) {
            if (!namesField(messagesSince(), ui::fieldCaption(date)))
                findings.push_back({where, QStringLiteral("refused without its name: ") + messagesSince().join(" | ")});
            if (date->text() != in.text) findings.push_back({where, QStringLiteral("refused text not kept")});
            if (date->link()->value() != before) findings.push_back({where, QStringLiteral("refused value written")});
            markMessages();
        } else if (!in.text.trimmed().isEmpty()) {
            findings.push_back({where, QStringLiteral("took \"%1\" as a date").arg(in.text.left(40))});
        }
        if (db::Dataset* ds = date->link()->dataset(); ds && ds->state() != db::Dataset::State::Browse)
            ui::runGuarded([ds] { ds->cancel(); });
    }

    void feedMemo(QWidget* window, ui::DBMemo* memo) {
        const DeskInput& in = GetParam();
        if (!memo->link()->canModify() || memo->isReadOnly() || !memo->isEnabled()) return;
        ++fieldsWalked;
        const QVariant before = memo->link()->value();
        markMessages();
        memo->setPlainText(in.text);
        memo->commitText();
        const QString where = window->objectName() + QLatin1Char('.') + memo->objectName();
        if (newMessages() > 0) {
            if (!namesField(messagesSince(), ui::fieldCaption(memo)))
                findings.push_back({where, QStringLiteral("refused without its name: ") + messagesSince().join(" | ")});
            if (memo->toPlainText() != in.text) findings.push_back({where, QStringLiteral("refused text not kept")});
            if (memo->link()->value() != before) findings.push_back({where, QStringLiteral("refused value written")});
            if (db::Dataset* ds = memo->link()->dataset(); ds && ds->state() != db::Dataset::State::Browse)
                ui::runGuarded([ds] { ds->cancel(); });
            markMessages();
        } else if (!showsStored(memo, memo->toPlainText(), memo->link()->value())) {
            findings.push_back({where, QStringLiteral("note shows other than it holds")});
        }
    }

    static const QStringList& signCommandFields() {
        static const QStringList fields{QStringLiteral("Kajaeladas2.Edit1"), QStringLiteral("Napijegyesbelepes.Edit1")};
        return fields;
    }

    // A plain field keeps what was typed; one with a rule says why it cannot hold it.
    void feedPlain(QWidget* window, QLineEdit* edit) {
        const DeskInput& in = GetParam();
        if (edit->isReadOnly() || !edit->isEnabled() || !edit->isVisibleTo(window)) return;
        ++fieldsWalked;
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        const QString was = edit->text();
        edit->selectAll();
        edit->insert(in.text);
        // Beside a code field of the point of sale and the day ticket's key field the keypad's
        // "+" and "-" are the window's commands: the field takes the first of each out as typed.
        QString expected = in.text;
        if (signCommandFields().contains(where)) {
            expected.remove(expected.indexOf(u'+'), expected.contains(u'+') ? 1 : 0);
            expected.remove(expected.indexOf(u'-'), expected.contains(u'-') ? 1 : 0);
        }
        // A masked field shows its shape and takes only what fits it.
        if (edit->text() != expected && edit->inputMask().isEmpty())
            findings.push_back({where, QStringLiteral("typed text cut or dropped: \"%1\"").arg(edit->text().left(40))});
        const auto rule = ui::fieldRule(edit);
        // A masked field refuses what leaves its shape half filled or is no time of day.
        const bool refuses = (rule && !ui::fieldRefusal(expected, captionOf(edit), *rule).isEmpty()) ||
                             !ui::maskRefusal(edit, captionOf(edit)).isEmpty();
        if (refuses) {
            markMessages();
            const bool shownBefore = window->isVisible();
            if (in.enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                ui::checkField(edit);
            if (!namesField(messagesSince(), captionOf(edit)))
                findings.push_back({where, QStringLiteral("rule broken without a word")});
            if (shownBefore && !window->isVisible())
                findings.push_back({where, QStringLiteral("Enter left the window")});
        }
        // What the window holds stays as it was for the next field.
        edit->setText(was);
    }

    // An editable cell of the grid's first row, typed into the editor the grid opens for it
    // and handed over as the grid hands it (a list chooser is no typed field).
    void feedGrid(QWidget* window, ui::TAutosizeDBGrid* grid) {
        const DeskInput& in = GetParam();
        ui::DatasetModel* model = grid->datasetModel();
        if (!model || model->rowCount() == 0 || grid->editTriggers() == QAbstractItemView::NoEditTriggers) return;
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex cell = model->index(0, c);
            if (!(model->flags(cell) & Qt::ItemIsEditable) || grid->isColumnHidden(c)) continue;
            QStyleOptionViewItem option;
            std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), option, cell));
            auto* line = qobject_cast<QLineEdit*>(editor.get());
            if (!line) continue;
            ++fieldsWalked;
            delegate->setEditorData(line, cell);
            const QVariant before = model->data(cell, Qt::EditRole);
            markMessages();
            line->setText(in.text);
            ui::runGuarded([&] { delegate->setModelData(line, model, cell); });
            const QString where = window->objectName() + QLatin1Char('.') + grid->objectName() + QLatin1Char('[') +
                                  model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() + QLatin1Char(']');
            const QVariant after = model->data(cell, Qt::EditRole);
            if (newMessages() > 0) {
                if (!namesField(messagesSince(), model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()))
                    findings.push_back(
                        {where, QStringLiteral("refused without its name: ") + messagesSince().join(" | ")});
                if (after != before) findings.push_back({where, QStringLiteral("refused value written")});
            } else if (after != before && !showsStored(line, in.text, after)) {
                findings.push_back(
                    {where,
                     QStringLiteral("typed \"%1\" but holds \"%2\"").arg(in.text.left(40), after.toString().left(40))});
            }
        }
    }

    // Shows the window (so that it binds its data), walks its fields and leaves its rows as
    // they were.
    void walk(QWidget* window) {
        if (!window || window->isWindow() == false) return;
        QList<db::Dataset*> touched;
        window->show();
        QCoreApplication::processEvents();
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (!window->isVisible()) break;
            if (auto* link = edit->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (link->dataset()) touched << link->dataset();
                if (auto* date = qobject_cast<ui::TDBDateEdit*>(edit)) {
                    feedDate(window, date);
                    continue;
                }
                feedDataAware(window, edit, link);
            } else if (ui::isPlainField(edit) && edit->echoMode() == QLineEdit::Normal) {
                feedPlain(window, edit);
            }
        }
        for (ui::DBMemo* memo : window->findChildren<ui::DBMemo*>()) {
            if (memo->link()->dataset()) touched << memo->link()->dataset();
            feedMemo(window, memo);
        }
        for (ui::TAutosizeDBGrid* grid : window->findChildren<ui::TAutosizeDBGrid*>()) {
            if (grid->dataset()) touched << grid->dataset();
            feedGrid(window, grid);
        }
        for (db::Dataset* ds : touched)
            if (ds && ds->isOpen() && ds->state() != db::Dataset::State::Browse) ui::runGuarded([ds] { ds->cancel(); });
        window->hide();
        QCoreApplication::processEvents();
    }

    static bool hasTypedField(QWidget* w) {
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly) || ui::isPlainField(edit))
                return true;
        return !w->findChildren<ui::DBMemo*>().isEmpty() || !w->findChildren<ui::TAutosizeDBGrid*>().isEmpty();
    }

    // Every window in turn; no table gains or loses a row while its fields are fed.
    void walkAll(const QList<QWidget*>& every, const QString& program) {
        for (QWidget* w : every) {
            // A window without any typed field (an exit, a countdown, a list of buttons) is not
            // shown: showing it may end the session.
            if (!w || !hasTypedField(w)) continue;
            if (qEnvironmentVariableIsSet("FIELD_WALK_TRACE")) qInfo() << program << w->objectName();
            const QString before = tableCounts();
            walk(w);
            if (tableCounts() != before)
                findings.push_back({program + QLatin1Char('/') + (w ? w->objectName() : QString()),
                                    QStringLiteral("rows added or removed while its fields were fed")});
        }
    }

    QTimer modalCloser;
    QStringList countSql;
    int seenMessages = 0;
    int fieldsWalked = 0;
    std::vector<Finding> findings;
};

TEST_P(FieldRuleWalk, EveryFieldRefusesByNameOrStoresWhatItShows) {
    // The front desk.
    walkAll(windows->everyWindow(), QStringLiteral("Kelvora"));
    const int frontDeskFields = fieldsWalked;

    // The staff program, started as the launcher starts it.
    exec(QStringLiteral("update ALK set JELSZO = :J where AZON = :A"), {{"J", HashOperatorCode("TESZT")}, {"A", op}});
    db().commitRetaining();
    QTemporaryDir folder;
    QProcessEnvironment env;
    env.insert(kDatabasePasswordVariable, "masterkey");
    const QStringList args{"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()};
    {
        zovoza::ZovozaProgram staff;
        staff.create();
        staff.setClock(clock);
        ASSERT_TRUE(staff.start(ParseLauncherArguments(args, env), folder.filePath("Club/Main/Zovoza")));
        walkAll(staff.windows().everyWindow(), QStringLiteral("Zovoza"));
    }
    const int staffFields = fieldsWalked - frontDeskFields;

    // The query program.
    {
        vaduv::VaduvProgram query(clock);
        QStringList queryArgs = args;
        queryArgs[1] = QStringLiteral("masterkey");
        if (query.start(queryArgs, QStringLiteral("/nincs/ilyen/Vaduv")))
            walkAll(query.windows().everyWindow(), "Vaduv");
    }

    // The launcher's own dialogs.
    {
        verevo::TDM launcherDm;
        verevo::TDatummodosit dateDialog;
        verevo::TJelszocsere codeDialog(launcherDm);
        walkAll({&dateDialog, &codeDialog}, QStringLiteral("Verevo"));
    }

    EXPECT_GT(frontDeskFields, 100);
    EXPECT_GT(staffFields, 10);
    for (const Finding& f : findings) ADD_FAILURE() << f.where.toStdString() << ": " << f.what.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FieldRuleWalk,
    ::testing::Values(DeskInput{{"BarcodeAndEnter"}, QStringLiteral("5990000000013"), true},
                      DeskInput{{"TwentyDigits"}, QString(20, u'9')}, DeskInput{{"Negative"}, QStringLiteral("-100")},
                      DeskInput{{"Letters"}, QStringLiteral("abc")}, DeskInput{{"Exponent"}, QStringLiteral("1e5")},
                      DeskInput{{"DecimalComma"}, QStringLiteral("12,5")}, DeskInput{{"Empty"}, QString()},
                      DeskInput{{"TwoThousandCharacters"}, QString(2000, u'x')}),
    testsupport::CaseName());

}  // namespace
