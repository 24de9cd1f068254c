#!/usr/bin/env python3
"""The house check's list and commit rules, each shape planted once in a small tree of its own:
a widget class's file, whatever the class's name and in whichever program, that looks a list up
on the data module (by a literal, a loop over names, a ternary, a constant or a table of names),
holds SQL, calls a procedure or ends the transaction itself is refused; the same code in a data
class, a typed accessor or an action guard's own commit is not. A program's wiring that includes a
window's header and never names its class (also when the name is only in a comment) is refused;
a header whose class it names, a header of no window, and the include in a window's own file are
not. A program's function only a test calls is refused, unless listed with its reason; one the
program calls too (also as `p * f(`, `p > f(` or `&T::f`) is not. A list reached by name from a
second file of its program (a literal look-up, a helper handing the name on, a loop over names, a
constant, a ternary) is refused unless listed as shared, and a listed sharer gone is to be struck;
the owner's accessor, another program's list of the same name, a caption and a statement's
name are not."""
import importlib.machinery
import os
import re
import sys
import tempfile
import textwrap
import types

here = os.path.dirname(os.path.abspath(__file__))
# check-house.py is a script, not a module by its name: loaded from its file.
loader = importlib.machinery.SourceFileLoader("house", os.path.join(here, "..", "..", "scripts", "check-house.py"))
house = types.ModuleType(loader.name)
house.__file__ = loader.path
loader.exec_module(house)

HEADERS = {
    "frontdesk/products/DaySummaryPanel.h": "class DaySummaryPanel : public QWidget {\n};\n",
    "frontdesk/passes/PassChangeDialog.h": "class PassChangeDialog : public QDialog, public SoldPassChange {\n};\n",
    "frontdesk/passes/PassDays.h": "class PassDays : public PassChangeDialog {\n};\n",
    "staff/TZovozalista.h": "class TZovozalista : public QDialog {\n};\n",
    "staff/StaffCard.h": "class StaffCard final : public QWidget {\n};\n",
    "query/QueryPanel.h": "class QueryPanel : public QFrame {\n};\n",
    "frontdesk/products/DaySummaryData.h": "class DaySummaryData {\n};\n",
    "core/Model.h": "class Model : public QAbstractTableModel {\n};\n",
}

# (file, code, refused): each refused shape once, and what the rules leave alone.
CASES = [
    ("frontdesk/products/DaySummaryPanel.cpp", 'db::Dataset& l = dm_.dataset(QStringLiteral("Osszesito"));', True),
    ("frontdesk/passes/PassDays.cpp", 'db::Dataset* l = dm.findDataset(QStringLiteral("BTorzsQuery1"));', True),
    ("staff/TZovozalista.cpp", 'for (const char* name : {"Alkber", "Alkkibefiz"})\n'
                               '    PostIfEditing(dm_.dataset(QString::fromLatin1(name)));', True),
    ("staff/StaffCard.cpp", 'db::Dataset& l = dm_.dataset(group ? QStringLiteral("Alkcsop") : QStringLiteral("Evek"));',
     True),
    ("query/QueryPanel.cpp", 'db::Dataset& l = dm_->dataset(kList);', True),
    ("frontdesk/passes/PassChangeDialog.cpp", 'db::Dataset* l = dm_.findDataset(resourceDataset(page));', True),
    ("staff/TZovozalista.cpp", 'combo->bindList(&dm_.dataset(lists[kind].first), key, shown);', True),
    ("staff/StaffCard.cpp", 'for (const char* name : {"Evek"}) db::opened(dm_, name);', True),
    ("query/QueryPanel.cpp", 'q.setSql(QStringLiteral("select * from ALK where AKTIV = \'T\'"));', True),
    ("frontdesk/passes/PassChangeDialog.cpp", 'CallAndCommit(dm_, QStringLiteral("P_Berlet_Modosit"), inputs);', True),
    ("staff/TZovozalista.cpp", "ui::on(box, &QCheckBox::clicked, this, [this] { dm_.commitRetaining(); });", True),
    ("query/QueryPanel.cpp", "conn_.commit();", True),
    ("frontdesk/products/DaySummaryPanel.cpp", "dm_.connection().commitRetaining();", True),
    ("staff/StaffCard.cpp", "db::Connection& conn = dm_.connection();\nconn.rollback();", True),
    # Left alone: a typed accessor, a grid's own list, the guard's commit, a data class, a model.
    ("frontdesk/products/DaySummaryPanel.cpp", "db::Dataset& l = data_.summary();\nlinesGrid_->dataset()->first();",
     False),
    ("staff/TZovozalista.cpp", "db::ActionGuard action(dm_.connection());\nPostIfEditing(rows);\naction.commit();", False),
    ("staff/StaffCard.cpp", "std::optional<db::ActionGuard> action;\naction->commit();", False),
    ("frontdesk/products/DaySummaryData.cpp", 'db::Dataset& l = dm_.dataset(QStringLiteral("Osszesito"));\n'
                                              'dm_.commitRetaining();', False),
    ("core/Model.cpp", 'db::Dataset& l = dm_.dataset(QStringLiteral("Tagok"));', False),
]

WIRING_HEADERS = {
    "frontdesk/passes/Kuponok.h": "namespace kelvora {\nclass TKuponok : public QDialog {\n};\n}\n",
    "staff/Zovozamodosit.h": "namespace zovoza {\nclass TZovozamodosit final : public QMainWindow {\n};\n}\n",
    "core/UnitSwitchData.h": "void ApplyBusinessUnit(db::DataModule& dm);\n",
}

# (file, whole text, refused)
WIRING_CASES = [
    ("frontdesk/app/PassWiring.cpp", '#include "frontdesk/passes/Kuponok.h"\nvoid f() {}\n', True),
    ("frontdesk/app/PassWiring.cpp", '#include "frontdesk/passes/Kuponok.h"\n// opens TKuponok\nvoid f() {}\n', True),
    ("staff/ScheduleWiring.cpp", '#include "staff/Zovozamodosit.h"\nvoid f() {}\n', True),
    ("staff/ZovozaProgram.cpp", '#include "staff/Zovozamodosit.h"\nvoid f() {}\n', True),
    # Left alone: the class named, a header of no window, a window's own file.
    ("frontdesk/app/PassWiring.cpp", '#include "frontdesk/passes/Kuponok.h"\n'
                                     'void f() { windows.add("Kuponok", [] { return new TKuponok; }); }\n', False),
    ("staff/ZovozaProgram.cpp", '#include "staff/Zovozamodosit.h"\nzovoza::TZovozamodosit* main_;\n', False),
    ("frontdesk/app/CourseWiring.cpp", '#include "core/UnitSwitchData.h"\nvoid f() {}\n', False),
    ("frontdesk/passes/Berletek.cpp", '#include "frontdesk/passes/Kuponok.h"\nvoid f() {}\n', False),
]


# A program's function that only a test calls, planted in a tree of its own: (program files, test
# file, listed, refused names).
TEST_ONLY_CASES = [
    # Used by a test alone: refused, also a method, and one a test reaches through a pointer.
    ({"core/Rules.cpp": "int FirstOffered(int a) {\n    return a;\n}\n"},
     "int t() { return FirstOffered(1); }\n", "", {"FirstOffered"}),
    ({"core/Rules.cpp": "QString TBoard::counterText() const {\n    return text_;\n}\n",
      "core/Rules.h": "class TBoard {\n    QString counterText() const;\n};\n"},
     "auto x = board->counterText();\n", "", {"counterText"}),
    # Called by the program too (after `return`, `* f(`, `> f(`, through `&T::f`): left alone.
    ({"core/Rules.cpp": "int FirstOffered(int a) {\n    return a;\n}\nint g() { return FirstOffered(2); }\n"},
     "int t() { return FirstOffered(1); }\n", "", set()),
    ({"core/Rules.cpp": "double rate(double r) {\n    return r;\n}\ndouble g(double p) { return p * rate(2); }\n"},
     "double t() { return rate(1); }\n", "", set()),
    ({"core/Rules.cpp": "double rate(double r) {\n    return r;\n}\nbool g(double p) { return p > rate(2); }\n"},
     "double t() { return rate(1); }\n", "", set()),
    ({"core/Rules.cpp": "void TBoard::tick() {\n}\nvoid TBoard::start() { ui::on(t_, &QTimer::timeout, this, &TBoard::tick); }\n"},
     "void t() { board.tick(); }\n", "", set()),
    # Listed with its reason: kept; a listed name production uses again is refused.
    ({"shared/Messages.cpp": "void Messages::setTestMode(bool on) {\n    on_ = on;\n}\n"},
     "void t() { ui::Messages::setTestMode(true); }\n", "setTestMode | the tests answer the message boxes\n", set()),
    ({"shared/Messages.cpp": "void Messages::setTestMode(bool on) {\n    on_ = on;\n}\nvoid m() { setTestMode(false); }\n"},
     "void t() { ui::Messages::setTestMode(true); }\n", "setTestMode | the tests answer the message boxes\n",
     {"setTestMode"}),
]


CATALOGUE = ("Kelvora|Tagok||select * from TAGOK\nKelvora|Elado||select * from ELADO\n"
             "Kelvora|Evek||select * from EVEK\nZovoza|Evek||select * from EVEK\n")
OWNER = {"frontdesk/members/MemberLists.cpp": 'db::Dataset& MemberLists::members() const {\n'
                                               '    return dm_.dataset(QStringLiteral("Tagok"));\n}\n'}

# A list reached by name from a second file of its program, planted beside its owner: (the
# other files, the shared lists' file, the refused files). The owner's accessor called, another
# program's list of the same name and a caption are left alone; a listed sharer is kept, a new
# one refused, and a listed one that no longer reaches the list is to be struck.
SHARED_LIST_CASES = [
    ({"frontdesk/passes/PassSaleData.cpp": 'db::Dataset& PassSaleData::buyer() {\n'
                                           '    return dm_.findDataset(QStringLiteral("Tagok"));\n}\n'}, "",
     {"frontdesk/passes/PassSaleData", "frontdesk/members/MemberLists"}),
    ({"core/Guests.cpp": 'db::Dataset& Guests::opened(const QString& name) {\n    return dm_.dataset(name);\n}\n'
                         'void Guests::show() {\n    opened(QStringLiteral("Tagok")).first();\n}\n'}, "",
     {"core/Guests", "frontdesk/members/MemberLists"}),
    ({"frontdesk/cashdesk/TillData.cpp": 'void TillData::openAll() {\n    for (const char* name : {"Elado", "Tagok"})\n'
                                         '        dm_.dataset(QString::fromLatin1(name)).open();\n}\n'}, "",
     {"frontdesk/cashdesk/TillData", "frontdesk/members/MemberLists"}),
    ({"core/Credit.cpp": 'const QString kMembers = QStringLiteral("Tagok");\n'
                        'void Credit::open() {\n    dm_.dataset(kMembers).open();\n}\n'}, "",
     {"core/Credit", "frontdesk/members/MemberLists"}),
    ({"frontdesk/cashdesk/TillData.cpp": 'void TillData::show() {\n'
                                         '    db::Dataset& d = dm_.dataset(open ? "Elado" : "Tagok");\n}\n'}, "",
     {"frontdesk/cashdesk/TillData", "frontdesk/members/MemberLists"}),
    ({"frontdesk/passes/PassSaleData.cpp": 'db::Dataset& PassSaleData::buyer() {\n'
                                           '    return dm_.dataset(QStringLiteral("Tagok"));\n}\n',
      "frontdesk/cashdesk/TillData.cpp": 'void TillData::show() {\n    dm_.dataset(QStringLiteral("Tagok")).first();\n}\n'},
     "Tagok | frontdesk/members/MemberLists frontdesk/passes/PassSaleData\n", {"frontdesk/cashdesk/TillData"}),
    ({"frontdesk/passes/PassSaleData.cpp": 'db::Dataset& PassSaleData::buyer() {\n'
                                           '    return MemberLists(dm_).members();\n}\n'},
     "Tagok | frontdesk/members/MemberLists frontdesk/passes/PassSaleData\n", {"scripts/house-shared-lists.txt"}),
    # Left alone.
    ({"frontdesk/passes/PassSaleData.cpp": 'db::Dataset& PassSaleData::buyer() {\n'
                                           '    return MemberLists(dm_).members();\n}\n'}, "", set()),
    ({"frontdesk/passes/PassSaleData.cpp": 'db::Dataset& PassSaleData::buyer() {\n'
                                           '    return dm_.dataset(QStringLiteral("Tagok"));\n}\n'},
     "Tagok | frontdesk/members/MemberLists frontdesk/passes/PassSaleData\n", set()),
    ({"frontdesk/cashdesk/UnitBookData.cpp": 'db::Dataset& UnitBookData::years() {\n'
                                             '    return dm_.dataset(QStringLiteral("Evek"));\n}\n',
      "staff/StaffData.cpp": 'db::Dataset& StaffData::years() {\n    return dm_.dataset(QStringLiteral("Evek"));\n}\n'},
     "", set()),
    ({"frontdesk/mainwindow/FomenuTab.cpp": 'void TFomenuTab::build() {\n'
                                           '    button_->setText(QStringLiteral("Tagok"));\n}\n'}, "", set()),
    ({"frontdesk/products/Workbook.cpp": 'void Workbook::read(const QString& name) {\n    dm_.dataset(name).open();\n'
                                         '    db::Query q(dm_.connection(), QStringLiteral("Tagok"));\n}\n'}, "", set()),
]


def shared_list_refused(files_, listed):
    with tempfile.TemporaryDirectory(prefix="house-shared-lists-") as top:
        write(top, "database/catalogue/members.cat", CATALOGUE)
        for path, text in {**OWNER, **files_}.items():
            write(top, path, text)
        write(top, house.shared_lists_file, listed)
        house.root = top
        return {f.split(":")[0] for f in house.shared_list_findings(house.everything)}


def test_only_refused(files_, test_text, listed):
    with tempfile.TemporaryDirectory(prefix="house-test-only-") as top:
        for path, text in files_.items():
            write(top, path, text)
        write(top, "tests/core/RulesTest.cpp", test_text)
        write(top, house.test_only_list, listed)
        house.root = top
        found = house.test_only_findings(house.everything)
        return {name for name in re.findall(r"\b(\w+) is (?:used only by tests|no longer used)", "\n".join(found))}


def write(top, path, text):
    full = os.path.join(top, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def findings_for(path, text, headers, rule):
    with tempfile.TemporaryDirectory(prefix="house-lists-") as top:
        for header, header_text in headers.items():
            write(top, header, "#pragma once\n" + header_text)
        write(top, path, text)
        house.root = top
        return [f for f in rule(house.program) if f.startswith(path)]


def main():
    planted = [(path, "void f() {\n" + textwrap.indent(code, "    ") + "\n}\n", refused, HEADERS,
                house.widget_findings) for path, code, refused in CASES]
    planted += [(path, text, refused, WIRING_HEADERS, house.wiring_include_findings)
                for path, text, refused in WIRING_CASES]
    failed = 0
    for files_, test_text, listed, refused in TEST_ONLY_CASES:
        found = test_only_refused(files_, test_text, listed)
        if found != refused:
            failed += 1
            print(f"FAIL test-only {files_}: refused {found}, expected {refused}")
    for files_, listed, refused in SHARED_LIST_CASES:
        found = shared_list_refused(files_, listed)
        if found != refused:
            failed += 1
            print(f"FAIL shared list {files_} {listed!r}: refused {found}, expected {refused}")
    for path, text, refused, headers, rule in planted:
        found = findings_for(path, text, headers, rule)
        if bool(found) != refused:
            failed += 1
            print(f"FAIL {path}: {'not refused' if refused else 'refused'}:\n{text}\n{found}")
    total = len(planted) + len(TEST_ONLY_CASES) + len(SHARED_LIST_CASES)
    print(f"{total - failed} of {total} planted shapes judged as they should be")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
