// Every input field of every window of the four programs, found from the windows themselves,
// given what a desk meets: a scanned barcode with its Enter, twenty digits, a negative number,
// letters, "1e5", "12,5", nothing, and two thousand characters. A data-aware field (a typed
// field, a note, a grid cell) refuses the value naming itself and keeping the text, or stores
// exactly what it shows; a plain field keeps what was typed (nothing cut or dropped) and, where
// its window gave it a rule, refuses by name on leaving or Enter. Enter never takes a refused
// value out of the window, and no table gains or loses a row for a refusal. Text is typed as a
// person types it, so a field that cuts it shows less than was typed; a grid cell is typed into
// the editor its grid opens and left as a person leaves it, so a cell that drops the figure
// without a word is seen; no message of the walk is the generic error or English.
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/products/SaleLines.h"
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
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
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

// A text a person should never read: the generic error, the database's bare failure, or English.
QString unreadable(const ui::ShownMessage& m) {
    if (m.text == ui::kUnexpectedErrorMessage || m.text == QStringLiteral("Az adatbázis művelet nem sikerült."))
        return QStringLiteral("generic error instead of a refusal by name: ") + m.text + QStringLiteral(" / ") +
               m.details.left(80);
    static const QSet<QString> english{"the",    "than", "longer",  "must",  "cannot", "invalid", "error",
                                       "failed", "not",  "too",     "field", "value",  "room",    "left",
                                       "of",     "and",  "exceeds", "range", "null",   "argument"};
    static const QRegularExpression words(QStringLiteral("[^\\p{L}]+"));
    for (const QString& word : m.text.toLower().split(words, Qt::SkipEmptyParts))
        if (english.contains(word)) return QStringLiteral("English text: ") + m.text.left(80);
    return {};
}

// The front desk with a row to type into in the windows whose fields a new user met: a training
// type, a course, and this year's monthly till and this month's revenue book of the unit.
class FieldsFixture : public frontdesktest::FrontDeskGuiTest {
protected:
    void prepareDatabase() override {
        insert(QStringLiteral("EDZESTIPUS"), {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 12}});
        const int group = insert(QStringLiteral("TANFOLYAMCSOP"), {{"MEGNEV", "Felnőtt"}});
        insert(QStringLiteral("TANFOLYAM"), {{"MEGNEV", "Jóga kezdő"},
                                             {"TANFOLYAMCSOPAZON", group},
                                             {"AKTIV", "T"},
                                             {"EGYSEGAZON", 1},
                                             {"LETSZAM", 2},
                                             {"MEGJEGY2", ""}});
        const QDate today = clock.now().date();
        const int year = insert(QStringLiteral("EVEK"), {{"MEGNEV", QString::number(today.year())}});
        for (QDate d(today.year(), today.month(), 1); d.month() == today.month(); d = d.addDays(1))
            insert(QStringLiteral("EVESNAPTAR"), {{"EVEKAZON", year},
                                                  {"HONAPOKAZON", d.month()},
                                                  {"HANYADIKA", d.day()},
                                                  {"NAPOKAZON", d.dayOfWeek() % 7 + 1},
                                                  {"MEGJEGY", "Munkanap"}});
        call(QStringLiteral("PROC_EGYSEGBEVETEL_BESZURAS"),
             {{"MELYIK", 2}, {"EVEKAZON", year}, {"IBINIAZON", 1}, {"ALKAZON", op}});
        for (int month = 1; month <= 12; ++month)
            insert(QStringLiteral("KASSZAHAVI"),
                   {{"EGYSEGAZON", 1}, {"EVEKAZON", year}, {"HONAPOKAZON", month}, {"AKTIV", "T"}});
    }

    // The editor the grid opened for `cell`, or none.
    static QLineEdit* openEditor(ui::TAutosizeDBGrid* grid, const QModelIndex& cell) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (!open->isHidden() && open->geometry().intersects(grid->visualRect(cell))) return open;
        return nullptr;
    }
};

class FieldRuleWalk : public FieldsFixture, public ::testing::WithParamInterface<DeskInput> {
protected:
    void SetUp() override {
        FieldsFixture::SetUp();
        // A modal window opened by a field's Enter or by a window being shown is closed again:
        // the walk never waits on one. The window being walked stays open however long its walk
        // takes, though it is modal itself: closing it at the timer's whim would walk a
        // different part of it each run.
        modalCloser.setInterval(10);
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal != walking) modal->reject();
        });
        modalCloser.start();
    }
    void TearDown() override {
        modalCloser.stop();
        FieldsFixture::TearDown();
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

    // FIELD_WALK_TRACE lists every field the walk types into.
    void walked(const QWidget* window, const QString& field) {
        ++fieldsWalked;
        if (qEnvironmentVariableIsSet("FIELD_WALK_TRACE")) qInfo() << "  " << window->objectName() << field;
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

    // The messages since the mark refuse by the field's name, readably, and once.
    void checkRefusal(const QString& where, const QString& caption) {
        const QStringList said = messagesSince();
        if (!namesField(said, caption))
            findings.push_back({where, QStringLiteral("refused without its name: ") + said.join(" | ")});
        if (said.size() > 1) findings.push_back({where, QStringLiteral("said more than once: ") + said.join(" | ")});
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
        walked(window, edit->objectName());
        const QVariant before = link->value();
        markMessages();
        edit->setFocus();
        edit->selectAll();
        edit->insert(in.text);
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        if (edit->text() != in.text && edit->inputMask().isEmpty())
            findings.push_back({where, QStringLiteral("typed text cut or dropped: \"%1\"").arg(edit->text().left(40))});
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
        if (windowShown && !window->isVisible()) findings.push_back({where, QStringLiteral("Enter left the window")});
        if (newMessages() > 0) {
            checkRefusal(where, captionOf(edit));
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
        walked(window, date->objectName());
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
        walked(window, memo->objectName());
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
        static const QStringList fields{QStringLiteral("Kajaeladas.Edit1"), QStringLiteral("Kajaeladas2.Edit1"),
                                        QStringLiteral("Napijegyesbelepes.Edit1")};
        return fields;
    }

    // A plain field keeps what was typed; one with a rule says why it cannot hold it. Whatever
    // typing or leaving it makes the window say names the field, once. The
    // editing keys work in it: Ctrl+A selects its text.
    void feedPlain(QWidget* window, QLineEdit* edit) {
        const DeskInput& in = GetParam();
        if (edit->isReadOnly() || !edit->isEnabled() || !edit->isVisibleTo(window)) return;
        walked(window, edit->objectName() + QLatin1Char(' ') + captionOf(edit));
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        const QString was = edit->text();
        // The field the window had focused is left first: what that says is not this field's.
        edit->setFocus();
        QCoreApplication::processEvents();
        markMessages();
        edit->selectAll();
        edit->insert(in.text);
        // In the code fields of the product sale and of the point of sale and in the day ticket's
        // key field the keypad's "+" and "-" are the window's commands: the field takes the first
        // of each out as typed.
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
        const bool shownBefore = window->isVisible();
        if (refuses) {
            if (in.enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                ui::checkField(edit);
            if (!namesField(messagesSince(), captionOf(edit)))
                findings.push_back({where, QStringLiteral("rule broken without a word")});
            if (shownBefore && !window->isVisible())
                findings.push_back({where, QStringLiteral("Enter left the window")});
        }
        if (newMessages() > 0) checkRefusal(where, captionOf(edit));
        // The editing keys reach the field: Ctrl+A selects what is there.
        if (edit->inputMask().isEmpty() && window->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
            edit->setText(QStringLiteral("123"));
            edit->deselect();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (edit->selectedText() != QStringLiteral("123"))
                findings.push_back(
                    {where, QStringLiteral("Ctrl+A selects \"%1\" of \"123\"").arg(edit->selectedText())});
        }
        markMessages();
        // What the window holds stays as it was for the next field.
        edit->setText(was);
    }

    // An editable cell of the grid's first row, typed into the editor the grid opens for it
    // and left as a person leaves it: Enter after a scanned code, otherwise the focus going
    // elsewhere. It refuses by the column's title, the cell unchanged, or holds what was typed
    // (a list chooser is no typed field).
    void feedGrid(QWidget* window, ui::TAutosizeDBGrid* grid) {
        const DeskInput& in = GetParam();
        ui::DatasetModel* model = grid->datasetModel();
        if (!model || model->rowCount() == 0 || grid->editTriggers() == QAbstractItemView::NoEditTriggers ||
            !grid->isVisibleTo(window))
            return;
        for (int c = 0; c < model->columnCount() && window->isVisible() && model->rowCount() > 0; ++c) {
            const QModelIndex cell = model->index(0, c);
            if (!(model->flags(cell) & Qt::ItemIsEditable) || grid->isColumnHidden(c)) continue;
            const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString where = window->objectName() + QLatin1Char('.') + grid->objectName() + QLatin1Char('[') +
                                  title + QLatin1Char(']');
            const QVariant before = model->data(cell, Qt::EditRole);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            QLineEdit* line = openEditor(grid, cell);
            if (!line) continue;
            walked(window, grid->objectName() + QLatin1Char('[') + title + QLatin1Char(']'));
            markMessages();
            line->selectAll();
            line->insert(in.text);
            if (line->text() != in.text)
                findings.push_back(
                    {where, QStringLiteral("typed text cut or dropped: \"%1\"").arg(line->text().left(40))});
            if (in.enter) {
                QTest::keyClick(line, Qt::Key_Return);
            } else if (window->isActiveWindow()) {
                grid->setFocus(Qt::MouseFocusReason);
            } else {
                QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(line, &leaving);
            }
            QCoreApplication::processEvents();
            const QModelIndex now = model->index(0, c);
            const QVariant after = now.isValid() ? model->data(now, Qt::EditRole) : QVariant();
            if (newMessages() > 0) {
                checkRefusal(where, title);
                if (after != before) findings.push_back({where, QStringLiteral("refused value written")});
            } else if (!showsStored(nullptr, in.text, after)) {
                findings.push_back({where, QStringLiteral("typed \"%1\" but the cell holds \"%2\", without a word")
                                               .arg(in.text.left(40), after.toString().left(40))});
            }
            // The operator gives the cell up: the row as it was for the next cell.
            if (QLineEdit* still = openEditor(grid, cell))
                emit grid->itemDelegate()->closeEditor(still, QAbstractItemDelegate::RevertModelCache);
            if (db::Dataset* ds = grid->dataset(); ds && ds->isOpen() && ds->state() != db::Dataset::State::Browse)
                ui::runGuarded([ds] { ds->cancel(); });
            QCoreApplication::processEvents();
            markMessages();
        }
    }

    // Shows the window (so that it binds its data), walks its fields and leaves its rows as
    // they were.
    void walk(QWidget* window) {
        if (!window || window->isWindow() == false) return;
        QList<db::Dataset*> touched;
        const int firstMessage = ui::Messages::shown().size();
        walking = window;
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
        walking = nullptr;
        QCoreApplication::processEvents();
        // Nothing the window said while its fields were fed is the generic error or English.
        const QList<ui::ShownMessage>& shown = ui::Messages::shown();
        for (int i = std::min<int>(firstMessage, shown.size()); i < shown.size(); ++i)
            if (const QString why = unreadable(shown[i]); !why.isEmpty())
                findings.push_back({window->objectName(), why});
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
    QPointer<QWidget> walking;  // the window whose fields are being fed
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

namespace {

// The fields a new user found silent, each through what a person does next: leaving the window,
// adding the note, the editing keys. Each refuses by its caption once, keeps what was typed and
// writes nothing; a value it holds is stored as shown.
class FieldActions : public FieldsFixture {
protected:
    void SetUp() override {
        FieldsFixture::SetUp();
        ui::Messages::clearShown();
    }
    static int columnTitled(ui::TAutosizeDBGrid* grid, const QString& title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title) return c;
        return -1;
    }
    QString tillFigure(const char* column) {
        return ui::ValueText(value(QStringLiteral("select %1 from KASSZAHAVI where EGYSEGAZON = 1 and HONAPOKAZON = 1")
                                       .arg(QLatin1String(column))));
    }
};

TEST_F(FieldActions, TheMonthlyTillRefusesAFigureByItsColumnAndStaysOpenWithIt) {
    QWidget* till = window(QStringLiteral("Havikassza"));
    till->show();
    auto* grid = widget<ui::TAutosizeDBGrid>(QStringLiteral("DBGrid1"), till);
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QModelIndex cell = grid->model()->index(0, columnTitled(grid, QStringLiteral("BANKNYITÓ")));
    ASSERT_TRUE(cell.isValid());
    const QString before = tillFigure("BANKNYITO");
    for (const QString& typed : {QStringLiteral("5990000000013"), QString(20, u'9'), QStringLiteral("12ab")}) {
        SCOPED_TRACE(typed.toStdString());
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QLineEdit* editor = openEditor(grid, cell);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(typed);
        EXPECT_EQ(editor->text(), typed);
        ui::Messages::clearShown();
        click(QStringLiteral("BitBtn1"), till);  // "Kilépés"
        EXPECT_TRUE(till->isVisible());
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("BANKNYITÓ"))) << shownTexts().first().toStdString();
        EXPECT_EQ(editor->text(), typed);
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    EXPECT_EQ(tillFigure("BANKNYITO"), before);
    // A figure the column holds goes in as typed when the window is left.
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QLineEdit* editor = openEditor(grid, cell);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insert(QStringLiteral("12500,5"));
    ui::Messages::clearShown();
    click(QStringLiteral("BitBtn1"), till);
    EXPECT_FALSE(till->isVisible()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(tillFigure("BANKNYITO"), QStringLiteral("12500.5"));
}

TEST_F(FieldActions, TheTrainingTypesHeadCountTakesAScannedCodeWholeAndRefusesItByName) {
    QWidget* types = window(QStringLiteral("Edzestipus"));
    types->show();
    auto* headCount = widget<QLineEdit>(QStringLiteral("DBEdit3"), types);
    ASSERT_FALSE(headCount->isReadOnly());
    headCount->setFocus();
    headCount->selectAll();
    headCount->insert(QStringLiteral("5990000000013"));
    EXPECT_EQ(headCount->text(), QStringLiteral("5990000000013"));
    click(QStringLiteral("BitBtn4"), types);  // "Kilépés"
    EXPECT_TRUE(types->isVisible());
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("Max létszám"))) << shownTexts().first().toStdString();
    EXPECT_EQ(value(QStringLiteral("select MAXLETSZAM from EDZESTIPUS where MEGNEV = 'Jóga'")).toInt(), 12);
}

TEST_F(FieldActions, ACourseNoteLongerThanTheRoomLeftIsRefusedByNameInHungarian) {
    QWidget* course = window(QStringLiteral("Tanfolyamtagok"));
    course->show();
    auto* note = widget<QLineEdit>(QStringLiteral("Edit7"), course);
    note->setFocus();
    note->selectAll();
    note->insert(QString(2000, u'x'));
    EXPECT_EQ(note->text().size(), 2000);
    click(QStringLiteral("BitBtn15"), course);  // "Add"
    ASSERT_EQ(ui::Messages::shown().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_EQ(unreadable(ui::Messages::shown().first()), QString());
    EXPECT_TRUE(shownTexts().first().contains(ui::fieldCaption(note))) << shownTexts().first().toStdString();
    EXPECT_EQ(note->text().size(), 2000);
    EXPECT_EQ(value(QStringLiteral("select MEGJEGY2 from TANFOLYAM where MEGNEV = 'Jóga kezdő'")).toString(), "");
}

TEST_F(FieldActions, ThePreOrdersDepositTakesTheEditingKeysAndRefusesTooMuchOnceByName) {
    auto* entry = window<kelvora::TKajarendelesfelvetel>(QStringLiteral("Kajarendelesfelvetel"));
    entry->SetOpenMode(kelvora::TKajarendelesfelvetel::NewOrder);
    entry->show();
    auto* deposit = widget<QLineEdit>(QStringLiteral("Edit3"), entry);
    deposit->setFocus();
    deposit->setText(QStringLiteral("500"));
    QTest::keyClick(deposit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(deposit, QStringLiteral("1200"));
    EXPECT_EQ(deposit->text(), QStringLiteral("1200"));
    QTest::keyClick(deposit, Qt::Key_Home);
    QTest::keyClick(deposit, Qt::Key_Delete);
    QTest::keyClick(deposit, Qt::Key_End);
    QTest::keyClick(deposit, Qt::Key_Backspace);
    EXPECT_EQ(deposit->text(), QStringLiteral("20"));
    QTest::keyClick(deposit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(deposit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(deposit, Qt::Key_End);
    QTest::keyClick(deposit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), QStringLiteral("2020"));
    QTest::keyClick(deposit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), QStringLiteral("20"));
    QTest::keyClick(deposit, Qt::Key_X);  // no letter goes into the deposit
    EXPECT_EQ(deposit->text(), QStringLiteral("20"));
    // Twenty digits: nothing while typing or clicking about, refused by name once on leaving.
    QTest::keyClick(deposit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(deposit, QString(20, u'9'));
    EXPECT_EQ(deposit->text(), QString(20, u'9'));
    for (const char* radio : {"RadioButton2", "RadioButton3", "RadioButton2"}) click(QString::fromLatin1(radio), entry);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    emit deposit->editingFinished();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("Előleg"))) << shownTexts().first().toStdString();
    EXPECT_EQ(deposit->text(), QString(20, u'9'));
    entry->hide();
}

TEST(PreOrderLineQuantity, WhatNoLineTakesIsRefusedNamingTheField) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"2", false},  {"0,5", false}, {"99999", false}, {"-5", true},           {"abc", true},
                 {"1e5", true}, {"", true},     {"100000", true}, {"5990000000013", true}};
    for (const auto& c : cases) {
        const QString refusal = kelvora::TypedQuantityRefusal(QString::fromLatin1(c.typed));
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.typed << ": " << refusal.toStdString();
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("\"Mennyiség\""))) << refusal.toStdString();
        }
    }
}

}  // namespace
