// Every input field of every window of the four programs, found from the windows themselves,
// given what a desk meets: a scanned barcode with its Enter, twenty digits, a negative number,
// letters, digits with letters after them, "1e5", "12,5", nothing, two thousand characters and
// one character more than the field holds. A data-aware field (a typed field, a note, a grid
// cell) refuses the value naming itself and keeping the text, or stores exactly what it shows; a
// plain field keeps what was typed (nothing cut or dropped) and, where its window gave it a rule,
// refuses by name on leaving or Enter. Enter never takes a refused value out of the window, and no
// table gains or loses a row for a refusal. Text is typed key by key as a person types it, so a
// field that cuts it or drops a key without a word shows less than was typed; a grid cell is
// typed into the editor its grid opens and left as a person leaves it (a click on another cell
// too), and only the columns its window lets one edit open an editor; the editing keys work in
// every kind of editor. Each radio clicked leaves exactly one of its set ticked, and "Vegyes"
// picked as a payment mode opens the split payment. No message of the walk, nor its details, is
// the generic error or English.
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
#include "tests/frontdesk/fields/WalkProducts.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

struct DeskInput : testsupport::NamedCase {
    QString text;
    bool enter = false;      // a scanner ends the code with Enter
    bool pastLimit = false;  // each field gets one character more than it holds
    bool clicks = false;     // not typed: the window's radios are clicked and "Vegyes" picked
};

// One field that broke the rule, said so that the failure names the window and the field.
struct Finding {
    QString where;
    QString what;
};

// Words no Hungarian text of the programs uses: English, and the vocabulary of the database
// engine's and the libraries' messages ("arithmetic exception, numeric overflow, or string
// truncation", "At procedure …", "violation of FOREIGN KEY constraint", "deadlock", "lock
// conflict on no wait transaction", "conversion error from string", "Dynamic SQL Error" …).
const QSet<QString>& englishWords() {
    static const QSet<QString> words{
        "the",         "than",         "longer",     "must",       "cannot",    "invalid",    "error",     "failed",
        "not",         "too",          "field",      "value",      "room",      "left",       "of",        "and",
        "exceeds",     "range",        "null",       "argument",   "exception", "procedure",  "at",        "violation",
        "conversion",  "overflow",     "truncation", "deadlock",   "sql",       "arithmetic", "numeric",   "string",
        "constraint",  "foreign",      "unique",     "primary",    "key",       "lock",       "conflict",  "wait",
        "transaction", "update",       "insert",     "delete",     "table",     "column",     "trigger",   "statement",
        "dynamic",     "unsuccessful", "execution",  "request",    "token",     "unknown",    "line",      "from",
        "to",          "in",           "on",         "for",        "with",      "or",         "by",        "expected",
        "operation",   "permission",   "denied",     "user",       "password",  "connection", "server",    "timeout",
        "attempt",     "store",        "duplicate",  "index",      "record",    "object",     "parameter", "input",
        "output",      "warning",      "internal",   "unexpected", "missing",   "undefined",  "division",  "zero",
        "malformed",   "database",     "file",       "this",       "that",      "was",        "were",      "have",
        "could",       "does",         "exist",      "found",      "access",    "message",    "reading",   "writing",
        "network",     "shutdown",     "size",       "length",     "data",      "type",       "variable",  "context",
        "cursor",      "blob",         "segment",    "integer",    "date",      "time",       "timestamp", "character",
        "set",         "collation",    "gds",        "isc",        "firebird",  "interbase",  "qt",        "qsql",
        "std",         "bad",          "alloc",      "nullptr",    "assert",    "abort",      "stack",     "memory",
        "out"};
    return words;
}

// An English or engine word in the text: words of ASCII letters only, compared in lower case.
QString englishWordIn(const QString& text) {
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    for (const QString& word : text.split(notLetters, Qt::SkipEmptyParts)) {
        bool ascii = true;
        for (QChar ch : word) ascii = ascii && ch.unicode() < 128;
        if (ascii && englishWords().contains(word.toLower())) return word;
    }
    return {};
}

// A text a person should never read: the generic error, the database's bare failure, or
// English in the message or in its details.
QString unreadable(const ui::ShownMessage& m) {
    if (m.text == ui::kUnexpectedErrorMessage || m.text == QStringLiteral("Az adatbázis művelet nem sikerült."))
        return QStringLiteral("generic error instead of a refusal by name: ") + m.text + QStringLiteral(" / ") +
               m.details.left(80);
    // What a message quotes is a field's caption as its window draws it, or what was typed.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    if (const QString word = englishWordIn(QString(m.text).remove(quoted)); !word.isEmpty())
        return QStringLiteral("English text (\"%1\"): ").arg(word) + m.text.left(120);
    if (const QString word = englishWordIn(m.details); !word.isEmpty())
        return QStringLiteral("English in the details (\"%1\"): ").arg(word) + m.text.left(60) + QStringLiteral(" / ") +
               m.details.left(120);
    return {};
}

// The typed columns of the revenue book's grids, the VAT rates typed by name; the lower one has
// no turnover.
QStringList revenueColumns(bool turnover) {
    QStringList columns{QStringLiteral("KASSZA1_18%"), QStringLiteral("KASSZA1_25%"), QStringLiteral("KASSZA2_18%"),
                        QStringLiteral("KASSZA2_25%"), QStringLiteral("AU_18%"),      QStringLiteral("AU_25%"),
                        QStringLiteral("MEGJEGYZÉS"),  QStringLiteral("KASSZA1ÁFA1"), QStringLiteral("KASSZA1ÁFA2"),
                        QStringLiteral("KASSZA2ÁFA1"), QStringLiteral("KASSZA2ÁFA2"), QStringLiteral("AUÁFA1"),
                        QStringLiteral("AUÁFA2")};
    if (turnover) columns << QStringLiteral("FORGALOM1") << QStringLiteral("FORGALOM2");
    return columns;
}

// The columns of each grid that its window lets one type into, by window, grid and column
// title; every other column's cell opens no editor.
const QHash<QString, QStringList>& editableColumns() {
    static const QHash<QString, QStringList> columns{
        // The monthly till: every figure and the remark are typed.
        {QStringLiteral("Havikassza.DBGrid1"),
         {QStringLiteral("NYITÓ"), QStringLiteral("ZÁRÓ"), QStringLiteral("HIÁNY"), QStringLiteral("BANKNYITÓ"),
          QStringLiteral("BANKZÁRÓ"), QStringLiteral("MEGJEGYZÉS")}},
        // The revenue book: the day and weekday and the "JÓ" mark are not typed.
        {QStringLiteral("Egysegbevetel.DBGrid1"), revenueColumns(true)},
        {QStringLiteral("Egysegbevetel.DBGrid2"), revenueColumns(false)},
        // The production plan: the planned quantity, never the product's name.
        {QStringLiteral("Kajagyartas.DBGrid1"), {QStringLiteral("MENNYISÉG")}},
        // The yearly calendar: the day's kind, typed by name.
        {QStringLiteral("Evesnaptar.DBGrid1"), {QStringLiteral("NAP")}},
    };
    return columns;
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
        // A product of a production group, so that the production plan has a row.
        const int plan = insert(QStringLiteral("KAJAGYCSOP"), {{"MEGNEV", "Szendvicsek"}, {"AKTIV", "T"}});
        const int sandwich = fieldstest::addProduct(harness(), op, QStringLiteral("Sonkás szendvics"),
                                                    QStringLiteral("5999000000028"), 890, 300);
        exec(QStringLiteral("update KAJA set KAJAGYCSOPAZON = :G where AZON = :K"), {{"G", plan}, {"K", sandwich}});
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
            if (modal && modal != walking) {
                modalsClosed << QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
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
        trace(QStringLiteral("  ") + window->objectName() + QLatin1Char(' ') + field);
    }
    static void trace(const QString& line) {
        if (qEnvironmentVariableIsSet("FIELD_WALK_TRACE")) qInfo().noquote() << line;
    }

    int newMessages() const { return ui::Messages::shown().size() - seenMessages; }
    QStringList messagesSince() const {
        QStringList out;
        for (int i = seenMessages; i < ui::Messages::shown().size(); ++i) out << ui::Messages::shown()[i].text;
        return out;
    }
    void markMessages() { seenMessages = ui::Messages::shown().size(); }

    // The caption a field is known by, as its window is drawn: the name its window gives it, else
    // the label whose buddy it is, else the label its grid or form sets before it (or before the
    // row it stands in); what the program names it by only when the drawing names it nothing.
    static QString captionOf(QWidget* field) {
        if (auto* staff = qobject_cast<zovoza::TStaffNumberEdit*>(field)) return staff->caption();
        if (!field->property("fieldCaption").toString().isEmpty() || !field->accessibleName().isEmpty())
            return ui::fieldCaption(field);
        const auto text = [](const QLabel* label) {
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).simplified();
        };
        for (const QLabel* label : field->window()->findChildren<QLabel*>())
            if (label->buddy() == field && !text(label).isEmpty()) return text(label);
        for (QWidget* w = field; w != field->window() && w->parentWidget(); w = w->parentWidget()) {
            if (w != field && w->metaObject() != &QWidget::staticMetaObject) break;
            const QList<QLayout*> layouts = w->parentWidget()->findChildren<QLayout*>();
            for (QLayout* layout : layouts) {
                const int at = layout->indexOf(w);
                if (at < 0) continue;
                const QLabel* label = nullptr;
                if (auto* form = qobject_cast<QFormLayout*>(layout))
                    label = qobject_cast<QLabel*>(form->labelForField(w));
                if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                    int row = 0, column = 0, span = 0;
                    grid->getItemPosition(at, &row, &column, &span, &span);
                    QLayoutItem* before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
                    label = before ? qobject_cast<QLabel*>(before->widget()) : nullptr;
                }
                if (label && !text(label).isEmpty()) return text(label);
                if (qobject_cast<QFormLayout*>(layout) || qobject_cast<QGridLayout*>(layout))
                    return ui::fieldCaption(field);
            }
        }
        return ui::fieldCaption(field);
    }
    static bool namesField(const QStringList& messages, const QString& caption) {
        for (const QString& m : messages)
            if (!caption.isEmpty() && m.contains(caption)) return true;
        return false;
    }
    static bool eachNamesField(const QStringList& messages, const QString& caption) {
        for (const QString& m : messages)
            if (caption.isEmpty() || !m.contains(caption)) return false;
        return !messages.isEmpty();
    }

    // The messages since the mark refuse by the field's name, readably, and once.
    void checkRefusal(const QString& where, const QString& caption) {
        const QStringList said = messagesSince();
        if (!namesField(said, caption))
            findings.push_back({where, QStringLiteral("refused without its name: ") + said.join(" | ")});
        if (said.size() > 1) findings.push_back({where, QStringLiteral("said more than once: ") + said.join(" | ")});
    }

    // The most characters the field holds, as its rule or its length says; none when it holds
    // any length or is a number.
    static int limitOf(QLineEdit* edit) {
        if (!edit->inputMask().isEmpty()) return 0;  // a mask is its shape, not a length
        int limit = 0;
        if (auto* typed = qobject_cast<ui::DBEdit*>(edit)) {
            if (typed->rule().kind == ui::FieldRule::Kind::Text) limit = typed->rule().length;
        } else if (const auto rule = ui::fieldRule(edit); rule && rule->kind == ui::FieldRule::Kind::Text) {
            limit = rule->length;
        }
        if (edit->maxLength() < 32767 && (limit == 0 || edit->maxLength() < limit)) limit = edit->maxLength();
        return limit;
    }

    // What the walk types into the field: the input, or one character more than the field
    // holds (none for a field without a limit).
    std::optional<QString> textFor(QLineEdit* edit) const {
        const DeskInput& in = GetParam();
        if (!in.pastLimit) return in.text;
        const int limit = limitOf(edit);
        if (limit <= 0) return std::nullopt;
        return QString(limit + 1, u'1');
    }

    // Typed as a person types, replacing what the field shows: key by key, so that a field that
    // drops a key or cuts the text shows less than was typed; a text longer than one types at a
    // go is pasted.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        if (text.size() > 40)
            edit->insert(text);
        else if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    // The field shows other than was typed: right only where each key it did not take was
    // refused by its name (so the person knows); then what it shows is what goes on. Cut or
    // dropped without a word is a finding.
    bool keptOrRefusedByName(const QString& where, const QString& caption, const QString& expected,
                             const QString& shown) {
        if (shown == expected) return true;
        if (eachNamesField(messagesSince(), caption)) return true;
        findings.push_back({where, QStringLiteral("typed \"%1\", the field shows \"%2\" without a word naming it%3")
                                       .arg(expected.left(30), shown.left(30),
                                            messagesSince().isEmpty()
                                                ? QString()
                                                : QStringLiteral(" (said: ") + messagesSince().join(" | ") + ")")});
        return false;
    }

    // The editing keys reach the editor: Ctrl+A selects what it shows.
    void checkSelectAll(const QString& where, QWidget* editor) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
            memo->setPlainText(QStringLiteral("123"));
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            if (memo->textCursor().selectedText() != QStringLiteral("123"))
                findings.push_back(
                    {where, QStringLiteral("Ctrl+A selects \"%1\" of \"123\"").arg(memo->textCursor().selectedText())});
            return;
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
            auto* line = spin->findChild<QLineEdit*>();
            if (!line || line->text().trimmed().isEmpty()) return;  // no date: nothing to select
            line->deselect();
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            if (line->selectedText() != line->text())
                findings.push_back(
                    {where, QStringLiteral("Ctrl+A selects \"%1\" of \"%2\"").arg(line->selectedText(), line->text())});
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->inputMask().isEmpty()) {
            line->setText(QStringLiteral("123"));
            line->deselect();
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            if (line->selectedText() != QStringLiteral("123"))
                findings.push_back(
                    {where, QStringLiteral("Ctrl+A selects \"%1\" of \"123\"").arg(line->selectedText())});
        }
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
        const std::optional<QString> typed = textFor(edit);
        if (!typed) return;
        walked(window, edit->objectName());
        const QVariant before = link->value();
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        edit->setFocus();
        checkSelectAll(where, edit);
        markMessages();
        typeInto(edit, *typed);
        // Keys refused by name, or dropped without a word (found): what the field shows goes on.
        QString expected = *typed;
        if (edit->inputMask().isEmpty()) {
            keptOrRefusedByName(where, captionOf(edit), expected, edit->text());
            expected = edit->text();
        }
        markMessages();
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
            if (edit->text() != expected) findings.push_back({where, QStringLiteral("refused text not kept")});
            if (link->value() != before) findings.push_back({where, QStringLiteral("refused value written")});
            // The operator gives the change up: the row and the field show what they held, so
            // leaving the field for the next one says nothing more.
            if (db::Dataset* ds = link->dataset(); ds && ds->state() != db::Dataset::State::Browse)
                ui::runGuarded([ds] { ds->cancel(); });
            markMessages();
        } else if (in.pastLimit) {
            findings.push_back(
                {where,
                 QStringLiteral("took %1 characters, one more than it holds, without a word").arg(expected.size())});
        } else if (!showsStored(edit, edit->text(), link->value())) {
            findings.push_back({where, QStringLiteral("shows \"%1\" but holds \"%2\"")
                                           .arg(edit->text().left(40), link->value().toString().left(40))});
        }
    }

    // A date field takes a date or nothing; anything else is refused by its name, unwritten.
    void feedDate(QWidget* window, ui::TDBDateEdit* date) {
        const DeskInput& in = GetParam();
        if (!date->link()->canModify() || date->isReadOnly() || !date->isEnabled() || in.pastLimit) return;
        walked(window, date->objectName());
        const QVariant before = date->link()->value();
        const QString where = window->objectName() + QLatin1Char('.') + date->objectName();
        checkSelectAll(where, date);
        markMessages();
        date->setText(in.text);
        date->commitText();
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
        if (in.pastLimit && memo->maxLength() <= 0) return;
        const QString text = in.pastLimit ? QString(memo->maxLength() + 1, u'1') : in.text;
        walked(window, memo->objectName());
        const QVariant before = memo->link()->value();
        const QString where = window->objectName() + QLatin1Char('.') + memo->objectName();
        checkSelectAll(where, memo);
        if (db::Dataset* ds = memo->link()->dataset(); ds && ds->state() != db::Dataset::State::Browse)
            ui::runGuarded([ds] { ds->cancel(); });
        markMessages();
        memo->setPlainText(text);
        memo->commitText();
        if (newMessages() > 0) {
            if (!namesField(messagesSince(), ui::fieldCaption(memo)))
                findings.push_back({where, QStringLiteral("refused without its name: ") + messagesSince().join(" | ")});
            if (memo->toPlainText() != text) findings.push_back({where, QStringLiteral("refused text not kept")});
            if (memo->link()->value() != before) findings.push_back({where, QStringLiteral("refused value written")});
            if (db::Dataset* ds = memo->link()->dataset(); ds && ds->state() != db::Dataset::State::Browse)
                ui::runGuarded([ds] { ds->cancel(); });
            markMessages();
        } else if (in.pastLimit) {
            findings.push_back({where, QStringLiteral("note took one character more than it holds, without a word")});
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
        const std::optional<QString> typed = textFor(edit);
        if (!typed) return;
        walked(window, edit->objectName() + QLatin1Char(' ') + captionOf(edit));
        const QString where = window->objectName() + QLatin1Char('.') + edit->objectName();
        const QString was = edit->text();
        // The field the window had focused is left first: what that says is not this field's.
        edit->setFocus();
        QCoreApplication::processEvents();
        checkSelectAll(where, edit);
        edit->setText(was);
        markMessages();
        typeInto(edit, *typed);
        // In the code fields of the product sale and of the point of sale and in the day ticket's
        // key field the keypad's "+" and "-" are the window's commands: the field takes the first
        // of each out as typed.
        QString expected = *typed;
        if (signCommandFields().contains(where)) {
            expected.remove(expected.indexOf(u'+'), expected.contains(u'+') ? 1 : 0);
            expected.remove(expected.indexOf(u'-'), expected.contains(u'-') ? 1 : 0);
        }
        // A masked field shows its shape and takes only what fits it.
        if (edit->inputMask().isEmpty()) {
            keptOrRefusedByName(where, captionOf(edit), expected, edit->text());
            expected = edit->text();
        }
        markMessages();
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
        markMessages();
        // What the window holds stays as it was for the next field.
        edit->setText(was);
    }

    // Leaves the grid's open editor as a person leaves it: Enter after a scanned code,
    // otherwise the focus going elsewhere.
    static void leaveCell(QWidget* window, ui::TAutosizeDBGrid* grid, QLineEdit* line, bool enter) {
        if (enter) {
            QTest::keyClick(line, Qt::Key_Return);
        } else if (window->isActiveWindow()) {
            grid->setFocus(Qt::MouseFocusReason);
        } else {
            QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(line, &leaving);
        }
        QCoreApplication::processEvents();
    }

    // Gives the cell up: the row as it was for the next cell.
    void giveCellUp(ui::TAutosizeDBGrid* grid, const QModelIndex& cell) {
        if (QLineEdit* still = openEditor(grid, cell))
            emit grid->itemDelegate()->closeEditor(still, QAbstractItemDelegate::RevertModelCache);
        if (db::Dataset* ds = grid->dataset(); ds && ds->isOpen() && ds->state() != db::Dataset::State::Browse)
            ui::runGuarded([ds] { ds->cancel(); });
        QCoreApplication::processEvents();
        markMessages();
    }

    // Another cell of the grid where a click lands inside its viewport, or none.
    static QModelIndex cellBeside(ui::TAutosizeDBGrid* grid, const QModelIndex& cell) {
        QAbstractItemModel* model = grid->model();
        for (int r = cell.row(); r < std::min(model->rowCount(), cell.row() + 2); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex other = model->index(r, c);
                if (other == cell || grid->isColumnHidden(c)) continue;
                if (grid->viewport()->rect().contains(grid->visualRect(other).center())) return other;
            }
        return {};
    }

    // A click on another cell is one more way to leave a cell that refused its text: the text
    // and the cell stay, and the refusal is said once, naming the column.
    void clickAwayFromRefused(QWidget* window, ui::TAutosizeDBGrid* grid, const QModelIndex& cell, const QString& text,
                              const QString& where, const QString& title) {
        const QModelIndex other = cellBeside(grid, cell);
        if (!other.isValid()) return;
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QLineEdit* line = openEditor(grid, cell);
        if (!line) return;
        line->selectAll();
        line->insert(text);
        const QString shown = line->text();
        markMessages();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
        QCoreApplication::processEvents();
        if (!window->isVisible()) return;
        QLineEdit* still = openEditor(grid, cell);
        if (!still || still->text() != shown)
            findings.push_back(
                {where, QStringLiteral("a click on another cell threw the refused \"%1\" away").arg(shown.left(30))});
        else if (grid->currentIndex().row() != cell.row() || grid->currentIndex().column() != cell.column())
            findings.push_back({where, QStringLiteral("a click on another cell left the refused cell")});
        else if (window->isActiveWindow() && QApplication::focusWidget() != still)
            findings.push_back({where, QStringLiteral("a click on another cell took the focus from the refused cell")});
        const QStringList said = messagesSince();
        if (said.size() != 1 || !namesField(said, title))
            findings.push_back(
                {where,
                 QStringLiteral("a click on another cell said %1 time(s): %2").arg(said.size()).arg(said.join(" | "))});
        giveCellUp(grid, cell);
    }

    // Every column of the grid's first row in view: a column its window does not list as
    // editable opens no editor; an editable one is typed into the editor the grid opens, left
    // as a person leaves it, and refuses by the column's title, the cell unchanged, or holds
    // what was typed (a list chooser is no typed field). A refused cell is then clicked away
    // from.
    void feedGrid(QWidget* window, ui::TAutosizeDBGrid* grid) {
        const DeskInput& in = GetParam();
        ui::DatasetModel* model = grid->datasetModel();
        const QString gridName = window->objectName() + QLatin1Char('.') + grid->objectName();
        if (!model || grid->editTriggers() == QAbstractItemView::NoEditTriggers || !grid->isVisibleTo(window) ||
            in.pastLimit)
            return;
        if (model->rowCount() == 0) {
            trace(QStringLiteral("  ") + gridName + QStringLiteral(": no row to type into"));
            return;
        }
        const QStringList editable = editableColumns().value(gridName);
        for (int c = 0; c < model->columnCount() && window->isVisible() && model->rowCount() > 0; ++c) {
            const QModelIndex cell = model->index(0, c);
            if (grid->isColumnHidden(c)) continue;
            const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString where = gridName + QLatin1Char('[') + title + QLatin1Char(']');
            const QVariant before = model->data(cell, Qt::EditRole);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            QLineEdit* line = openEditor(grid, cell);
            if (!line) continue;
            walked(window, grid->objectName() + QLatin1Char('[') + title + QLatin1Char(']'));
            if (!editable.contains(title)) {
                findings.push_back({where, QStringLiteral("opens an editor, though the window lets no one edit it")});
                giveCellUp(grid, cell);
                continue;
            }
            checkSelectAll(where, line);
            markMessages();
            typeInto(line, in.text);
            keptOrRefusedByName(where, title, in.text, line->text());
            const QString typed = line->text();
            markMessages();
            leaveCell(window, grid, line, in.enter);
            const QModelIndex now = model->index(0, c);
            const QVariant after = now.isValid() ? model->data(now, Qt::EditRole) : QVariant();
            const bool refused = newMessages() > 0;
            if (refused) {
                checkRefusal(where, title);
                if (after != before) findings.push_back({where, QStringLiteral("refused value written")});
            } else if (!showsStored(nullptr, typed, after)) {
                findings.push_back({where, QStringLiteral("typed \"%1\" but the cell holds \"%2\", without a word")
                                               .arg(typed.left(40), after.toString().left(40))});
            }
            giveCellUp(grid, cell);
            if (refused && window->isVisible()) clickAwayFromRefused(window, grid, cell, typed, where, title);
        }
    }

    // Each radio of the window clicked twice, as a person clicks: exactly one of its set is
    // ticked after each click, the one clicked unless the window refused it with a word.
    void clickRadios(QWidget* window) {
        const auto setOf = [](QRadioButton* radio) -> QObject* {
            if (radio->group()) return radio->group();
            return radio->parentWidget();
        };
        const QList<QRadioButton*> radios = window->findChildren<QRadioButton*>();
        for (QRadioButton* radio : radios) {
            if (!window->isVisible()) return;
            if (!radio->isEnabled() || !radio->isVisibleTo(window)) continue;
            const QString where = window->objectName() + QLatin1Char('.') + radio->objectName() +
                                  QStringLiteral(" \"") + radio->text() + QLatin1Char('"');
            walked(window, radio->objectName() + QStringLiteral(" (radio)"));
            for (int time = 1; time <= 2; ++time) {
                markMessages();
                radio->click();
                QCoreApplication::processEvents();
                if (!window->isVisible()) return;
                QStringList ticked;
                for (QRadioButton* other : radios)
                    if (setOf(other) == setOf(radio) && other->isChecked()) ticked << other->text();
                if (ticked.size() != 1)
                    findings.push_back({where, QStringLiteral("clicked %1 time(s): %2 of its set ticked (%3)")
                                                   .arg(time)
                                                   .arg(ticked.size())
                                                   .arg(ticked.join(", "))});
                else if (!radio->isChecked() && newMessages() == 0)
                    findings.push_back(
                        {where, QStringLiteral("clicked %1 time(s): not ticked, without a word").arg(time)});
                markMessages();
            }
        }
    }

    // The lists of payment modes that pick what a list shows, not how an amount is paid, and the
    // windows that open the split payment when the payment is stored, with the test that shows it.
    static const QHash<QString, QString>& mixedTakenElsewhere() {
        static const QHash<QString, QString> lists{
            {QStringLiteral("Kasszakaja.DBLookupComboBox2"), QStringLiteral("the till's sales by mode")},
            {QStringLiteral("Kajabevjegyek.DBLookupComboBox1"), QStringLiteral("the goods vouchers by mode")},
            {QStringLiteral("Kajaeladas2.DBLookupComboBox4"), QStringLiteral("the day's sales by mode")},
            {QStringLiteral("Berletreszlet"), QStringLiteral("MixedEverywhereTest")},
            {QStringLiteral("Berletszunetel"), QStringLiteral("MixedEverywhereTest")},
            {QStringLiteral("Berletethosszabbit"), QStringLiteral("MixedEverywhereTest")},
        };
        return lists;
    }

    // "Vegyes" picked in a list of payment modes opens the split payment (whose parts must make
    // the amount), or the window opens it when the payment is stored; a window that would book
    // the amount under "Vegyes" with no parts does not offer it.
    void pickMixedPayment(QWidget* window) {
        for (QComboBox* modes : window->findChildren<QComboBox*>()) {
            if (!window->isVisible()) return;
            if (!modes->isEnabled() || !modes->isVisibleTo(window)) continue;
            int mixed = modes->findText(QStringLiteral("Vegyes"));
            if (mixed < 0) mixed = modes->findText(QStringLiteral("VE"));
            if (mixed < 0) continue;
            const QString where = window->objectName() + QLatin1Char('.') + modes->objectName();
            walked(window, modes->objectName() + QStringLiteral(" (Vegyes)"));
            modalsClosed.clear();
            modes->setCurrentIndex(mixed);
            emit modes->activated(mixed);
            QCoreApplication::processEvents();
            bool split = false;
            for (const QString& modal : modalsClosed) split = split || modal.contains(QStringLiteral("Egyebfizmod"));
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (shown != window && shown->isVisible() &&
                    QString::fromLatin1(shown->metaObject()->className()).contains(QStringLiteral("Egyebfizmod"))) {
                    split = true;
                    shown->hide();
                }
            if (!split && !mixedTakenElsewhere().contains(where) &&
                !mixedTakenElsewhere().contains(window->objectName()))
                findings.push_back({where, QStringLiteral("offers \"Vegyes\" but opens no split payment for it")});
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
        if (GetParam().clicks) {
            clickRadios(window);
            pickMixedPayment(window);
        } else {
            for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
                if (!window->isVisible()) break;
                if (auto* link = edit->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (link->dataset()) touched << link->dataset();
                    if (auto* date = qobject_cast<ui::TDBDateEdit*>(edit)) {
                        feedDate(window, date);
                        continue;
                    }
                    feedDataAware(window, edit, link);
                } else if (ui::isPlainField(edit)) {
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
            // The date and number boxes take the editing keys too.
            for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
                if (window->isVisible() && box->isEnabled() && box->isVisibleTo(window) && !box->isReadOnly())
                    checkSelectAll(window->objectName() + QLatin1Char('.') + box->objectName(), box);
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

    // A window with something the input of the walk goes into: a typed field, a note or a grid,
    // or, when clicking, a radio or a list.
    bool hasTypedField(QWidget* w) const {
        if (GetParam().clicks)
            return !w->findChildren<QRadioButton*>().isEmpty() || !w->findChildren<QComboBox*>().isEmpty();
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly) || ui::isPlainField(edit))
                return true;
        return !w->findChildren<ui::DBMemo*>().isEmpty() || !w->findChildren<ui::TAutosizeDBGrid*>().isEmpty();
    }

    // Every window in turn; no table gains or loses a row while its fields are fed.
    void walkAll(const QList<QWidget*>& every, const QString& program) {
        for (QWidget* w : every) {
            // A window without any typed field or choice (an exit, a countdown, a list of
            // buttons) is not shown: showing it may end the session.
            if (!w || !hasTypedField(w)) continue;
            trace(program + QLatin1Char(' ') + w->objectName());
            const QString before = tableCounts();
            walk(w);
            if (tableCounts() != before)
                findings.push_back({program + QLatin1Char('/') + (w ? w->objectName() : QString()),
                                    QStringLiteral("rows added or removed while its fields were fed")});
        }
    }

    QTimer modalCloser;
    QPointer<QWidget> walking;  // the window whose fields are being fed
    QStringList modalsClosed;   // the classes of the modal windows the closer closed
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

    EXPECT_GT(frontDeskFields, GetParam().clicks || GetParam().pastLimit ? 10 : 100);
    if (!GetParam().clicks) {
        EXPECT_GT(staffFields, 10);
    }
    for (const Finding& f : findings) ADD_FAILURE() << f.where.toStdString() << ": " << f.what.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Inputs, FieldRuleWalk,
                         ::testing::Values(DeskInput{{"BarcodeAndEnter"}, QStringLiteral("5990000000013"), true},
                                           DeskInput{{"TwentyDigits"}, QString(20, u'9')},
                                           DeskInput{{"Negative"}, QStringLiteral("-100")},
                                           DeskInput{{"Letters"}, QStringLiteral("abc")},
                                           DeskInput{{"LettersAfterDigits"}, QStringLiteral("12ab")},
                                           DeskInput{{"Exponent"}, QStringLiteral("1e5")},
                                           DeskInput{{"DecimalComma"}, QStringLiteral("12,5")},
                                           DeskInput{{"Empty"}, QString()},
                                           DeskInput{{"TwoThousandCharacters"}, QString(2000, u'x')},
                                           DeskInput{{"OnePastTheLimit"}, QString(), false, true},
                                           DeskInput{{"RadiosAndPaymentModes"}, QString(), false, false, true}),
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
    // A letter is refused by the field's name, not dropped without a word.
    QTest::keyClick(deposit, Qt::Key_X);
    EXPECT_EQ(deposit->text(), QStringLiteral("20"));
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("\"Előleg\""))) << shownTexts().first().toStdString();
    ui::Messages::clearShown();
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
