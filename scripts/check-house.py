#!/usr/bin/env python3
"""The house rules a compiler does not check, over the program's own code:
- C++ names say what a thing is: no designer-numbered identifier (Edit1, BitBtn3Click,
  TForm1) outside string literals and comments, where the designer names live on as
  objectName; datasets and procedure objects keep their names.
- Files are named after their class: no ...Unit.cpp/.h/.ui.
- Every signal reaches its handler through ui::on / ui::later, which guard it. The data layer
  (database/, Qt Core only, no operator handlers) and the camera module (loaded on its own,
  without the shared code) connect their own internal signals directly.
- The time is read through the program's one Clock.
- The operator on duty, the business unit and the workstation's settings row (Alk, Astat,
  Egyseg, Ibini) are not looked up by dataset name outside database/ and frontdesk/app/, nor
  through the data layer's shared session lists (sessionTable(), operatorRows(), …) outside
  database/, core/Session*, the start-up, the operator switch and frontdesk/app/, and the
  front desk's code is handed the Session instead of finding it in the window registry; the
  lists core hands out for them (WorkstationRows, CurrentListedUnit) are named only by the
  files that move them with the session, and a lookup by name in any case ("ASTAT") counts too;
  the workstation's settings row is written through its one writer, which the session hears (a
  statement split over literals counts too), and a switch the operator sets through
  SetWorkstationSwitch, the one caller of the switches' writer; a window file (in core/ or frontdesk/) holds no SQL
  and no window file calls a stored procedure (.proc(, ->proc(, a StoredProc of its own or
  handed to a hook): its area's data class does; a window reaches another area's window through
  its role, not by including it; a window asks its area's data class for a dataset instead of
  looking it up by name. Files not yet migrated are listed (lookups in
  scripts/house-window-lookups.txt) with what they still hold.
- A widget class, whatever its name and in every program, reaches a list through the data
  class that owns it: its file looks no list up on the data module (by any argument: a literal,
  a loop over names, a ternary, a constant, a table), holds no SQL, calls no procedure and never
  ends the transaction itself (an action guard or the data class does).
- A window's designed control is bound through designed<T> (shared/Designed.h), which stops a
  broken form at construction: no findChild or findChildren by a literal name, no lookup helper of a file's own
  checked only by Q_ASSERT (compiled out of the Release build).
- A data class owns its statements: no program-wide scratch query or dataset ("Query1", in any
  string wrapper) is looked up by name; a statement is a member or a local query of the class
  that runs it.
- A stored procedure's MELYIK mode is passed by its name in core/ProcedureModes.h, never as a
  bare number (setParam("MELYIK", 2), {"Melyik", 2}, a ternary of numbers, QVariant(2), -1, 2u).
- A window's layout is in its .ui; a window without one says in its header that (and why) it is
  laid out in code (made from data or a shared pattern); "still laid out in code" is no reason.
  No two .ui files name the same Ui class: the programs link many areas, and two setupUi of one
  name are one function to the linker, the wrong one for one of the forms.
- A payment mode, a purchase mode or a cash ledger entry's kind has one room: C++ speaks of
  PaymentMode (core/PaymentMode.h) and core/ProcedureModes.h's names, SQL of the mode functions
  (FIZMOD_TAGSAGI()); never a bare number, and a procedure's variable holds one kind of mode.
- A program's wiring includes a window's header only to name its class.
- A function of the programs is used by the programs, not by tests alone (the seams tests drive
  them through are listed in scripts/house-test-only.txt, each with its reason).
- A list has one owner: a data-module list is reached by name from one file of its program, the data
  class that owns it (the lists still shared are listed in scripts/house-shared-lists.txt, which only
  shrinks).
Folders may be given to check only those; prints each finding and exits 1 when any."""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
program = ["core", "shared", "frontdesk", "staff", "query", "launcher", "report", "framecoder", "database"]
everything = program + ["tests", "bench"]

designer = re.compile(
    r"\b(?:T?Form|Unit|Edit|BitBtn|Button|SpeedButton|Label|StaticText|CheckBox|ComboBox|DBGrid|AutosizeDBGrid|"
    r"DBEdit|DBLookupComboBox|DBCheckBox|DBMemo|DBText|DBRadioGroup|DBImage|Timer|Panel|GroupBox|RadioButton|"
    r"RadioGroup|Memo|DateTimePicker|PageControl|TabSheet|Shape|Image|Bevel|StringGrid|ListBox|MaskEdit|"
    r"SpinEdit|UpDown|Splitter|Chart|ProgressBar|ScrollBox|Notebook|RichEdit|CheckListBox|MonthCalendar|"
    r"TrackBar|StatusBar|ToolBar|ImageList|Animate|PaintBox|HeaderControl)\d+\w*")
raw_connect = re.compile(r"(?<![\w:])(?:QObject::)?connect\s*\(|QTimer::singleShot\s*\(")
wall_clock = re.compile(r"\b(?:currentDateTime|currentDateTimeUtc|currentDate|currentTime|currentMSecsSinceEpoch|"
                        r"currentSecsSinceEpoch)\s*\(|\bstd::time\s*\(|\btime\s*\(\s*(?:nullptr|NULL|0)\s*\)|"
                        r"system_clock::now")
strings_and_comments = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*(?:.|\n)*?\*/')


own_connects = {os.path.join("shared", "Connect.h"), os.path.join("frontdesk", "members", "camera", "QtCamera.cpp")}


def code_only(text):
    # Keeps line numbers: each literal or comment becomes as many newlines as it held.
    return strings_and_comments.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def files(folders):
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h", ".ui")):
                    yield os.path.relpath(os.path.join(base, name), root)


# Program-wide state is typed and handed in: the operator on duty, the unit and the workstation's
# settings row are not looked up by dataset name outside the data layer and the program's wiring.
session_names = re.compile(r'"(?:Alk|Ibini|Astat|Egyseg)"')
session_free = ("database" + os.sep, os.path.join("frontdesk", "app") + os.sep)
# The front desk's windows and hosts are handed the Session by the wiring.
session_found = re.compile(r"\bFindSession\s*\(")
# The session's rows are reached through the Session, WorkstationSettings and TillDay; the
# tables behind them are named by the data layer, the session's own files and the wiring only.
session_table = re.compile(r"\b(?:sessionTable|findSessionTable|sessionTableName|operatorRows|findOperatorRows|unitRows|"
                           r"findUnitRows|workstationSettingRows|findWorkstationSettingRows|shiftRows|findShiftRows)\s*\(")
# The start-up fills the session from those rows and the operator switch moves them with it.
session_table_free = session_free + (os.path.join("core", "Session"), os.path.join("core", "StartupSteps"),
                                     os.path.join("core", "OperatorSwitch"))
# Where the rows are the data a window edits or picks from, not the session's: the unit
# editors of the unit book edit every unit's row; the staff program edits its operators; the
# query program offers operators and units as a query's parameters.
session_table_data = {os.path.join("frontdesk", "cashdesk", "UnitBookData.cpp"), os.path.join("staff", "StaffLists.cpp"),
                      os.path.join("query", "QueryData.cpp"), os.path.join("query", "QueryParameters.cpp")}
# The data layer finds a dataset whatever the case of its name: "ASTAT" is Astat too.
session_lookup_any_case = re.compile(
    r'\b(?:dataset|findDataset|ds|query)\s*\(\s*(?:QStringLiteral\(|QLatin1String\()?"(?i:alk|ibini|astat|egyseg)"')
# The session's lists as core hands them out: read the Session instead. The files that hold
# them (and move them with the session: the unit switch, the start-up, the operator switch)
# are the only ones to name them.
session_list_calls = re.compile(r"\b(?:WorkstationRows|CurrentListedUnit)\s*\(")
session_list_free = session_table_free + (os.path.join("core", "SessionLists"), os.path.join("core", "WorkstationSettings"),
                                          os.path.join("core", "UnitSwitchData"))
# The workstation's settings row has one writer (core/WorkstationSettings), which the session
# hears; its statement is written there alone, and called directly only where the session does
# not hold the row yet or the write is put back in the same action.
settings_row_write = re.compile(r'update\s+ibini\b', re.IGNORECASE)
# A statement split over literals ("update "\n "IBINI ...", or joined with +) is read whole.
literal_seam = re.compile(r'"\s*\)?\s*\+?\s*(?:(?:QStringLiteral|QLatin1String|QString)\s*\(\s*)?u?"')
settings_row_writer = os.path.join("core", "WorkstationSettings.cpp")
settings_row_raw = re.compile(r"\bWriteWorkstationRow\s*\(")
settings_row_raw_free = {settings_row_writer, os.path.join("core", "WorkstationSettings.h"),
                         os.path.join("core", "StoredPasswords.cpp"), os.path.join("core", "TillReport.cpp")}
# A 'T'/'F' switch the operator sets (a print switch) goes through SetWorkstationSwitch, the one
# function every window calls and the one caller of the switches' writer: a second caller of the
# writer, or a switch's 'T'/'F' handed to the row's writer past it, is refused.
switch_writer_call = re.compile(r"(?<!void )\bStoreWorkstationFlag\s*\(")
switch_writer_caller = os.path.join("core", "WorkstationSwitches.cpp")
switch_past_writer = re.compile(r'\bStoreWorkstationValues?\s*\([^;]*?"[TF]"')
# A window's SQL lives in its area's data class.
inline_sql = re.compile(r'"\s*(?:select\s|insert\s+into\s|update\s+\w+\s+set\s|delete\s+from\s|execute\s+procedure\s)',
                        re.IGNORECASE)
# A stored procedure called from a window file instead of through its area's data class
# (dm.proc(, dm_->proc(, CallAndCommit( with the procedure's name), or a procedure object the window holds or is handed (a member, a
# local, a hook's parameter, its header included).
window_proc_call = re.compile(r"(?:\.|->)\s*proc\s*\(|\b(?:CallAndCommit|InsertAndCommit)\s*\(")
window_proc_object = re.compile(r"\bStoredProc\b")
# A named dataset or scratch query looked up in a window, not reached through its area's data class.
# A literal name (dataset("Tagok"), data_.list("Terem")) or one taken from a table of names
# (kDatasets[kind - 1], design_.groups, kind_.rooms).
named_lookup = re.compile(r'\b(?:dataset|findDataset|ds|query|list|openIfClosed)\s*\(\s*'
                          r'(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|latin)\s*\(\s*)?'
                          r'(?:"[A-Za-z]|\w+\s*\[|\w+(?:\.|->)\w+\s*[)\]])')
lookups_file = os.path.join(root, "scripts", "house-window-lookups.txt")


def window_lookups_left():
    left = {}
    with open(lookups_file, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                path, count = line.split()
                left[path] = int(count)
    return left


# A window class: T + its name (or the main window), a widget.
window_class = re.compile(r"^class\s+(?:T[A-Z]\w*|MainWindow)\b[^;{]*:\s*public\s+(?!QObject\b)", re.MULTILINE)
include_line = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
literals_kept = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*(?:.|\n)*?\*/')


def without_comments(text):
    return literals_kept.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'R" else "\n" * m.group(0).count("\n"), text)


def window_headers():
    found = set()
    for path in files(program):
        if path.endswith(".h"):
            with open(os.path.join(root, path), encoding="utf-8") as f:
                if window_class.search(f.read()):
                    found.add(path)
    return found


# A widget class whatever its name: one that derives, through the program's own classes, from a
# Qt widget (DaySummaryPanel : QWidget, TBerletszunetel : PassChangeDialog : QDialog).
qt_widgets = {"QWidget", "QDialog", "QMainWindow", "QFrame", "QLabel", "QLineEdit", "QComboBox", "QCheckBox",
              "QPushButton", "QAbstractButton", "QRadioButton", "QToolButton", "QTableView", "QTreeView", "QListView",
              "QAbstractItemView", "QAbstractScrollArea", "QScrollArea", "QTabWidget", "QGroupBox", "QDateEdit",
              "QDateTimeEdit", "QAbstractSpinBox", "QSpinBox", "QDoubleSpinBox", "QPlainTextEdit", "QTextEdit",
              "QTextBrowser", "QStackedWidget", "QSplitter", "QTableWidget", "QListWidget", "QProgressBar", "QMenu",
              "QMessageBox", "QCalendarWidget", "QStatusBar", "QHeaderView", "QSlider", "QToolBar"}
class_declared = re.compile(r"^\s*class\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{", re.MULTILINE)


def widget_headers():
    bases, declared_in = {}, {}
    for path in files(program):
        if not path.endswith(".h"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = code_only(f.read())
        for m in class_declared.finditer(text):
            named = [re.sub(r"^(?:public|protected|private|virtual)\s+", "", b.strip()).split("<")[0].split("::")[-1]
                     for b in m.group(2).split(",")]
            bases.setdefault(m.group(1), []).extend(named)
            declared_in.setdefault(m.group(1), set()).add(path)

    def is_widget(name, seen=()):
        if name in qt_widgets:
            return True
        return name not in seen and any(is_widget(b, seen + (name,)) for b in bases.get(name, []))

    return {path for name in bases if is_widget(name) for path in declared_in[name]}


def is_window_file(path, windows):
    return os.path.splitext(path)[0] + ".h" in windows


def other_areas_window(path, included, windows):
    # A frontdesk window reaches another area's window (or a core window) through its role.
    if included not in windows or os.path.splitext(included)[0] == os.path.splitext(path)[0]:
        return False
    parts = included.split("/")
    area = path.split(os.sep)[1]
    return parts[0] == "core" or (parts[0] == "frontdesk" and parts[1] not in (area, "app"))


def state_findings(chosen):
    findings = []
    windows = window_headers()
    lookups_left = window_lookups_left()
    for path in files(chosen):
        top = path.split(os.sep)[0]
        if top not in program or path.endswith(".ui"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = without_comments(f.read())
        key = path.replace(os.sep, "/")
        if not path.startswith(session_free):
            count = len(session_names.findall(text))
            if count > session_lookups_left.get(key, 0):
                findings.append(f"{path}: {count} lookups of Alk/Ibini/Astat/Egyseg by name"
                                f" (allowed {session_lookups_left.get(key, 0)}): take the Session or"
                                f" WorkstationSettings handed in")
        if top == "frontdesk" and not path.startswith(session_free) and session_found.search(text):
            findings.append(f"{path}: finds the Session through the window registry: take it in the constructor")
        if not path.startswith(session_free) and session_lookup_any_case.search(text):
            findings.append(f"{path}: looks up Alk/Ibini/Astat/Egyseg by name in capitals: read the Session")
        if not path.startswith(session_list_free) and session_list_calls.search(text):
            findings.append(f"{path}: reaches the session's lists (WorkstationRows, CurrentListedUnit): read"
                            f" the Session, or keep a list of its own to pick from")
        if path != settings_row_writer and settings_row_write.search(literal_seam.sub("", text)):
            findings.append(f"{path}: writes the workstation's settings row itself: store it through"
                            f" StoreWorkstationValue/Flag (core/WorkstationSettings.h), which the session hears")
        if path != switch_writer_caller and switch_writer_call.search(text):
            findings.append(f"{path}: calls the switches' writer (StoreWorkstationFlag) itself: set the switch"
                            f" through SetWorkstationSwitch (core/WorkstationSwitches.h), its one caller")
        if switch_past_writer.search(text):
            findings.append(f"{path}: stores a switch's 'T'/'F' past SetWorkstationSwitch (core/WorkstationSwitches.h)")
        if path not in settings_row_raw_free and settings_row_raw.search(text):
            findings.append(f"{path}: writes the workstation's settings row past the session: use"
                            f" StoreWorkstationValue/Flag")
        if (top in program and not path.startswith(session_table_free) and path not in session_table_data and
                session_table.search(text)):
            findings.append(f"{path}: reaches the session's shared rows: read the Session, WorkstationSettings or"
                            f" TillDay and change them through their writer")
        if top in ("frontdesk", "core") and not path.startswith(session_free) and is_window_file(path, windows):
            count = len(inline_sql.findall(text))
            if count > window_sql_left.get(key, 0):
                findings.append(f"{path}: {count} SQL statements in a window file"
                                f" (allowed {window_sql_left.get(key, 0)}): move them to the area's data class")
        if top != "database" and not path.startswith(session_free) and is_window_file(path, windows):
            count = len(window_proc_call.findall(text)) + len(window_proc_object.findall(text))
            if count > window_proc_left.get(key, 0):
                findings.append(f"{path}: {count} stored procedure calls or objects in a window file"
                                f" (allowed {window_proc_left.get(key, 0)}): call them through the area's data class")
        if top == "frontdesk" and not path.startswith(session_free) and is_window_file(path, windows):
            count = len(named_lookup.findall(text))
            if count > lookups_left.get(key, 0):
                findings.append(f"{path}: {count} datasets looked up by name in a window file"
                                f" (allowed {lookups_left.get(key, 0)}): ask the area's data class")
            for included in include_line.findall(text):
                if other_areas_window(path, included, windows) and (key, included) not in window_includes_left:
                    findings.append(f"{path}: includes the window {included}: include its role instead")
    return findings


# Files not yet migrated to the typed session, with the lookups they still make; a count may
# only fall. Remove a file once it takes what it needs handed in.
session_lookups_left = {
}

# Window files that still hold SQL, with the statements they hold; a count may only fall.
window_sql_left = {
}

# Window files that still call stored procedures themselves, with how many; a count may only fall.
window_proc_left = {
}

# Windows that still include another area's window instead of its role.
window_includes_left = set()  # none left


def window_lookups():
    # Today's named lookups per window file, for the allow-list (--tighten writes them).
    windows = window_headers()
    found = {}
    for path in files(program):
        if path.endswith(".ui") or not is_window_file(path, windows) or path.startswith(session_free):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            count = len(named_lookup.findall(without_comments(f.read())))
        if count:
            found[path.replace(os.sep, "/")] = count
    return found


def tighten():
    left = window_lookups_left()
    now = {path: min(count, left.get(path, count)) for path, count in window_lookups().items()}
    with open(lookups_file, "w", encoding="utf-8") as f:
        f.write("# Window files that still look up datasets by name, with how many; a count may only fall.\n")
        f.write(f"# {sum(now.values())} in {len(now)} files. Regenerate with check-house.py --tighten.\n")
        for path in sorted(now):
            f.write(f"{path} {now[path]}\n")
    names, reached = shared_list_reaches()
    listed = shared_lists_listed()
    shared = {key: stems & listed[key][1] for key, stems in shared_lists(reached).items() if key in listed}
    write_shared_lists(names, shared_lists({key: stems for key, stems in shared.items()}))
    return 0


# A designed control found by its literal name, past the check designed<T> makes.
literal_lookup = re.compile(r'\bfindChild\s*<[^;()]*?>\s*\(\s*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|'
                            r'QString::fromLatin1|QString::fromUtf8|QString)\s*\(\s*)?u?"')
# Controls gathered by a literal name past designed<T>.
literal_children = re.compile(r'\bfindChildren\s*<[^;()]*?>\s*\(\s*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|'
                              r'QString::fromLatin1|QString::fromUtf8|QString|QRegularExpression)\s*\(\s*)?u?"')
# A file's own lookup helper: a template that finds a child and only Q_ASSERTs it.
asserted_lookup = re.compile(r"template\s*<[^>]*>[^;{]*\{[^{}]*\bfindChild\b[^{}]*\bQ_ASSERT\b[^{}]*\}")
checked_lookup = os.path.join("shared", "Designed.h")


def control_lookups(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        text = without_comments(f.read())
    return len(literal_lookup.findall(text)) + len(asserted_lookup.findall(text)) + len(literal_children.findall(text))


def control_findings(chosen):
    findings = []
    for path in files(chosen):
        if path.split(os.sep)[0] not in program or path.endswith(".ui") or path == checked_lookup:
            continue
        count = control_lookups(path)
        if count:
            findings.append(f"{path}: {count} controls found by a literal name or a Q_ASSERT-only helper:"
                            f" bind each once through designed<T> (shared/Designed.h)")
    return findings


# A procedure's MELYIK mode as a bare number: name it in core/ProcedureModes.h.
mode_argument = re.compile(r'"(?i:melyik)"\s*\)?\s*,')
# The value itself or a branch of a ternary, signed or with a suffix (-1, 2u); a number
# compared against is no mode.
bare_number = re.compile(r"(?:^|\?|(?<!:):(?!:))\s*-?\s*\d+[uUlL]*\s*(?:$|:|\?)")
# A number wrapped as a value (QVariant(2), QVariant{2}) is still the bare number.
wrapped_number = re.compile(r"\bQVariant\s*[({]\s*(-?\s*\d+[uUlL]*)\s*[)}]")


def mode_expression(text, start):
    # The argument after "MELYIK", up to its closing bracket or comma; what stands inside a
    # call of its own (QVariant(0), a key's lookup) is not the mode.
    depth, out = 0, []
    for ch in text[start:]:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and ch in ",;":
            break
        elif depth == 0:
            out.append(ch)
    return "".join(out)


# A program-wide scratch statement looked up by its designer name.
scratch_lookup = re.compile(r'\b(?:dataset|findDataset|ds|query|findQuery)\s*\(\s*'
                            r'(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|'
                            r'QString::fromUtf8|QString)\s*\(\s*)?u?"(?i:query)\d+"')


def scratch_findings(chosen):
    findings = []
    for path in files(chosen):
        if path.split(os.sep)[0] not in program or path.split(os.sep)[0] == "database" or path.endswith(".ui"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = without_comments(f.read())
        for m in scratch_lookup.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            findings.append(f"{path}:{number}: a program-wide scratch statement looked up by name: give the data"
                            f" class a statement of its own")
    return findings


def mode_findings(chosen):
    findings = []
    for path in files(chosen):
        if path.split(os.sep)[0] not in program or path.endswith(".ui"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = without_comments(f.read())
        for number in numbers_passed(text, mode_argument):
            findings.append(f"{path}:{number}: a MELYIK mode passed as a number: name it in"
                            f" core/ProcedureModes.h")
    return findings


def numbers_passed(text, argument):
    # The lines where the argument after `argument` is a bare number (QVariant(2) counts as 2).
    plain = wrapped_number.sub(lambda w: w.group(1), text)
    return [plain.count("\n", 0, m.start()) + 1 for m in argument.finditer(plain)
            if bare_number.search(mode_expression(plain, m.end()))]


# ---- Payment modes: one room ------------------------------------------------------------------
import bisect  # noqa: E402  (this rule's own)
import hashlib  # noqa: E402
# A payment mode (FIZMODAZON, FIZMODAZONE, …), a purchase mode (VASMODAZON) or a cash ledger
# entry's kind (BEKIFIZMODAZON) has one room: C++ speaks of core/PaymentMode.h's PaymentMode (a
# FIZMOD key by paymentKey) and of core/ProcedureModes.h's names, the objects set of the mode
# functions in 0200_functions.sql (FIZMOD_TAGSAGI(), VASMOD_NORMAL(), BEKIFIZMOD_ELOLEG()), each
# of which the header names after it with the number it gives. Refused:
# - in C++: a mode passed as a number ({"FIZMODAZON", 1}); a mode in SQL text as a number
#   (compared, listed in IN (…), a COALESCE's or NULLIF's default, a CASE branch, a value named
#   after the column); a variable, field or parameter of a mode (paymentMode, payMode,
#   purchaseMode, priceMode) given, defaulted to or compared with a number, or a local taken
#   from one and compared so; a function of a mode (…PaymentMode, …PriceMode) returning a
#   number; an enum of payment or purchase modes with numbers of its own, or a second payment
#   type made from procmode::payment;
# - in the objects set and in a numbered script not landed yet: those SQL shapes, a number
#   inserted into a mode column or passed to a procedure's mode parameter, and a mode read into
#   a variable not named after its kind (a FIZMOD key into VM, a ledger kind into VASMODAZON): a
#   variable holds one kind of thing. Landed numbered scripts cannot change and are exempt by
#   their checksums in database/sql/landed.sha256.
payment_argument = re.compile(r'"(?i:\w*(?:fizmod|vasmod)\w*)"\s*\)?\s*,')
string_literal = re.compile(r'"(?:\\.|[^"\\\n])*"')
procedure_modes = os.path.join("core", "ProcedureModes.h")
payment_type = os.path.join("core", "PaymentMode.h")
mode_rooms = {procedure_modes, payment_type}
sql_folder = os.path.join("database", "sql")
sql_objects = os.path.join(sql_folder, "objects")
mode_functions = os.path.join(sql_objects, "0200_functions.sql")
# A mode column or a variable named after one (:R_FIZMODAZON, T.VASMODAZON), not a mode function.
mode_name = r"(?P<col>\b\w*(?:FIZMOD|VASMOD)\w*)\b(?!\s*\()"
mode_operand = (r"(?:\b(?:COALESCE|NULLIF)\s*\(\s*)?:?(?:\w+\.)?" + mode_name +
                r"(?:\s*,\s*(?P<default>[^(),]*(?:\([^()]*\))?)\s*\))?")
sql_number = r"(?P<n>-?\d+)(?![\w.])"
sql_shapes = [
    re.compile(mode_operand + r"\s*(?:=|<>|!=|<=|>=|<|>|\bIS\s+(?:NOT\s+)?DISTINCT\s+FROM)\s*" + sql_number, re.I),
    re.compile(r"(?<![\w.:])" + sql_number + r"\s*(?:=|<>|!=)\s*:?(?:\w+\.)?" + mode_name, re.I),
    re.compile(r"(?<![\w.:])" + sql_number + r"\s+AS\s+" + mode_name, re.I),
]
sql_default = re.compile(r"\b(?:COALESCE|NULLIF)\s*\(\s*:?(?:\w+\.)?" + mode_name + r"\s*,\s*" + sql_number + r"\s*\)", re.I)
sql_listed = re.compile(mode_operand + r"\s+(?:NOT\s+)?IN\s*\((?P<list>[^()]*)\)", re.I)
sql_case = re.compile(r"\bCASE\s+" + mode_operand + r"\s+(?P<body>WHEN\b.*?)\bEND\b", re.I | re.S)
listed_bare = re.compile(r"(?<![\w.%])-?\d+(?![\w.])")
case_bare = re.compile(r"\bWHEN\s+(-?\d+)(?![\w.])", re.I)
bare_value = re.compile(r"^\s*-?\d+\s*$")
sql_line_comment = re.compile(r"--[^\n]*")
sql_block_comment = re.compile(r"/\*.*?\*/", re.S)
sql_string = re.compile(r"'(?:[^']|'')*'")


def mode_kind(name):
    upper = name.upper()
    if "BEKIFIZMOD" in upper:
        return "ledger"
    if "FIZMOD" in upper:
        return "payment"
    if "VASMOD" in upper:
        return "purchase"
    return None


def header_modes():
    # "payment::kCash" -> 1, from the header's payment, ledger and purchase namespaces.
    names, space = {}, None
    with open(os.path.join(root, procedure_modes), encoding="utf-8") as f:
        for line in f:
            opened = re.match(r"namespace (\w+) \{", line)
            if opened:
                space = opened.group(1)
            constant = re.match(r"inline constexpr int (\w+) = (-?\d+);", line)
            if constant and space in ("payment", "ledger", "purchase"):
                names[f"{space}::{constant.group(1)}"] = int(constant.group(2))
    return names


def blank_sql(text):
    # Comments and strings blanked, line numbers kept.
    keep = lambda m: "\n" * m.group(0).count("\n")
    text = sql_block_comment.sub(keep, text)
    text = sql_line_comment.sub("", text)
    return sql_string.sub(lambda m: "''" + keep(m), text)


def sql_text_findings(text):
    # (offset, what) of each mode written as a number in a piece of SQL.
    out = []
    for shape in sql_shapes:
        out += [(m.start("n"), f"{m.group('col')} {m.group('n')}") for m in shape.finditer(text)]
    # NULLIF(…, 0) reads a 0 stored for "none" as null: 0 is no mode there.
    out += [(m.start("n"), f"{m.group('col')}'s default {m.group('n')}") for m in sql_default.finditer(text)
            if not (m.group(0).upper().startswith("NULLIF") and int(m.group("n")) == 0)]
    for m in sql_listed.finditer(text):
        out += [(m.start("list") + n.start(), f"{m.group('col')} IN … {n.group(0)}")
                for n in listed_bare.finditer(m.group("list"))]
    for m in sql_case.finditer(text):
        out += [(m.start("body") + n.start(), f"CASE {m.group('col')} WHEN {n.group(1)}")
                for n in case_bare.finditer(m.group("body"))]
    return sorted(set(out))


def top_level_split(text):
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append((start, text[start:i]))
            start = i + 1
    parts.append((start, text[start:]))
    return parts


def closing(text, start):
    # The index of the bracket closing the one opened just before `start`.
    depth = 1
    for i in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return i
    return len(text)


def select_items(text, start):
    # The items of the select list that begins at `start`, up to its FROM at depth 0.
    depth = 0
    for m in re.finditer(r"[()]|\bFROM\b", text[start:], re.I):
        if m.group(0) == "(":
            depth += 1
        elif m.group(0) == ")":
            depth -= 1
        elif depth == 0:
            return [(start + at, item) for at, item in top_level_split(text[start:start + m.start()])]
    return []


insert_columns = re.compile(r"\bINSERT\s+INTO\s+\w+\s*\(", re.I)
procedure_head = re.compile(r"\bCREATE\s+OR\s+ALTER\s+PROCEDURE\s+(\w+)\s*\(", re.I)
procedure_call = re.compile(r"\bEXECUTE\s+PROCEDURE\s+(\w+)\s*(\(?)", re.I)
into_targets = re.compile(r"\bINTO\s+(:\w+(?:\s*,\s*:\w+)*)", re.I)
statement_edge = re.compile(r";|\bDO\b|\bBEGIN\b|\bTHEN\b|\bELSE\b|\bAS\b(?=\s+DECLARE|\s+BEGIN)", re.I)
mode_table_alias = re.compile(r"\b(FIZMOD|VASMOD|BEKIFIZMOD)\b\s+(?:AS\s+)?(?!ON\b|WHERE\b|JOIN\b|LEFT\b)(\w+)", re.I)


def item_kind(item, aliases):
    # The kind of mode a select item reads: a mode column, or a mode table's key by its alias.
    item = item.strip()
    named = re.search(r"\bAS\s+(\w+)\s*$", item, re.I)
    if named:
        return mode_kind(named.group(1))
    simple = re.fullmatch(r"(?:(\w+)\.)?(\w+)", item)
    if not simple:
        return None
    if simple.group(2).upper() == "AZON" and simple.group(1):
        return aliases.get(simple.group(1).upper())
    return mode_kind(simple.group(2))


def procedure_parameters(texts):
    params = {}
    for text in texts:
        for m in procedure_head.finditer(text):
            inner = text[m.end():closing(text, m.end())]
            params[m.group(1).upper()] = [p.split()[0] for _, p in top_level_split(inner) if p.split()]
    return params


def sql_body_findings(text, params):
    out = sql_text_findings(text)
    # A number inserted into a mode column.
    for m in insert_columns.finditer(text):
        end = closing(text, m.end())
        columns = [c.strip() for _, c in top_level_split(text[m.end():end])]
        rest = re.match(r"\s*(VALUES\s*\(|SELECT\b(?:\s+FIRST\s+\d+)?(?:\s+DISTINCT)?)", text[end + 1:], re.I)
        if not rest:
            continue
        start = end + 1 + rest.end()
        if rest.group(1).upper().startswith("VALUES"):
            values = top_level_split(text[start:closing(text, start)])
        else:
            values = select_items(text, start)
        for column, (at, value) in zip(columns, values):
            if mode_kind(column) and bare_value.match(value):
                out.append((start + at, f"{column} inserted as {value.strip()}"))
    # A number passed to a procedure's mode parameter.
    for m in procedure_call.finditer(text):
        names = params.get(m.group(1).upper())
        if not names:
            continue
        start = m.end()
        end = closing(text, start) if m.group(2) else text.find(";", start)
        for name, (at, value) in zip(names, top_level_split(text[start:end])):
            if mode_kind(name) and bare_value.match(value):
                out.append((start + at, f"{m.group(1)}'s {name} passed as {value.strip()}"))
    # A mode read into a variable named after another kind, or after none.
    edges = [e.end() for e in statement_edge.finditer(text)]
    for m in into_targets.finditer(text):
        before = bisect.bisect_right(edges, m.start()) - 1
        statement = text[edges[before] if before >= 0 else 0:m.start()]
        head = re.search(r"\bSELECT\b(?:\s+FIRST\s+\d+)?(?:\s+DISTINCT)?", statement, re.I)
        if not head:
            continue
        aliases = {a.group(2).upper(): mode_kind(a.group(1)) for a in mode_table_alias.finditer(statement)}
        items = select_items(statement, head.end())
        targets = [t.strip().lstrip(":") for t in m.group(1).split(",")]
        for (_, item), target in zip(items, targets):
            read, held = item_kind(item, aliases), mode_kind(target)
            if read and read != held:
                out.append((m.start(1), f"a {read} mode read into {target}, a variable named for"
                                        f" {held + ' modes' if held else 'no mode'}"))
    return out


def landed_scripts():
    landed = set()
    with open(os.path.join(root, sql_folder, "landed.sha256"), encoding="utf-8") as f:
        for line in f:
            if line.split():
                landed.add(tuple(line.split()[:2]))
    return landed


def mode_function_findings(text, path):
    # Each mode function gives the number of the header's constant named after it.
    names, findings = header_modes(), []
    for m in re.finditer(r"FUNCTION\s+(\w+)\s+RETURNS\s+INTEGER\s+AS\s+BEGIN\s+RETURN\s+(-?\d+)\s*;\s*END\^"
                         r"[ \t]*(?:--\s*(\w+::\w+))?", text):
        kind = mode_kind(m.group(1))
        if not kind:
            continue
        line = text.count("\n", 0, m.start()) + 1
        named = m.group(3)
        if not named or not named.startswith(kind + "::") or names.get(named) != int(m.group(2)):
            findings.append(f"{path}:{line}: {m.group(1)} gives {m.group(2)}, which is not the number of the"
                            f" {kind}::k… constant named after it in core/ProcedureModes.h")
    return findings


def payment_sql_findings():
    findings, texts = [], {}
    for name in sorted(os.listdir(os.path.join(root, sql_objects))):
        if name.endswith(".sql"):
            texts[os.path.join(sql_objects, name)] = None
    landed = landed_scripts()
    for name in sorted(os.listdir(os.path.join(root, sql_folder))):
        if re.match(r"\d{4}_.*\.sql$", name):
            with open(os.path.join(root, sql_folder, name), "rb") as f:
                if (hashlib.sha256(f.read()).hexdigest(), name) not in landed:
                    texts[os.path.join(sql_folder, name)] = None
    for path in texts:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            raw = f.read()
        if path == mode_functions:
            findings += mode_function_findings(raw, path)
        texts[path] = blank_sql(raw)
    params = procedure_parameters(texts.values())
    for path, text in texts.items():
        for at, what in sql_body_findings(text, params):
            findings.append(f"{path}:{text.count(chr(10), 0, at) + 1}: {what}: name the mode by its function"
                            f" (FIZMOD_…(), VASMOD_…(), BEKIFIZMOD_…() in {mode_functions}) and hold it in a"
                            f" variable named after its kind")
    return findings


# C++: a mode's variable, field or parameter and what it is given or compared with.
cpp_mode_name = r"\b\w*(?:[pP]aymentMode|[pP]ayMode|[pP]urchaseMode|[pP]riceMode)\w*"
cpp_mode_given = re.compile(cpp_mode_name + r"\s*(?:\(\s*\))?(?:\s*\.\s*toInt\s*\(\s*\))?\s*(?<![=!<>])=(?!=)")
cpp_mode_compared = re.compile(r"(?:" + cpp_mode_name + r"|\"(?i:\w*(?:fizmod|vasmod)\w*)\"\s*\)+)\s*(?:\(\s*\))?"
                               r"(?:\s*\.\s*toInt\s*\(\s*\))?\s*(?:==|!=)\s*(?!0\b)-?\d+\b")
cpp_mode_in_list = re.compile(cpp_mode_name + r"\s*,\s*\{\s*-?\d+\s*(?:,\s*-?\d+\s*)*\}")
cpp_mode_local = re.compile(r"\b(?:const\s+)?(?:int|auto)\s+(\w+)\s*=\s*[^;]*?(?:" + cpp_mode_name +
                            r"|\"(?i:\w*(?:fizmod|vasmod)\w*)\")[^;]*;")
cpp_mode_function = re.compile(r"^[\w:<>]+\s+\w*(?:PaymentMode|PayMode|PurchaseMode|PriceMode)\w*\s*\([^;{]*\)\s*"
                               r"(?:const\s*)?\{", re.M)
cpp_mode_enum = re.compile(r"\benum\s+(?:class\s+)?(?P<name>\w+)[^{;]*\{(?P<body>[^}]*)\}")
cpp_numbered = re.compile(r"=\s*-?\d+")
mode_enum_name = re.compile(r"(?:Pay|Payment|Purchase)(?:Mode)?$")
# 0 is no payment mode: a field not read yet, or a filter's "any".
cpp_no_mode = re.compile(r"^\s*0\s*$")


def cpp_mode_findings(path, text):
    found = []
    plain = wrapped_number.sub(lambda w: w.group(1), text)
    line_of = lambda at: plain.count("\n", 0, at) + 1
    for line in numbers_passed(text, payment_argument):
        found.append((line, "a mode passed as a number: pass its name (PaymentMode, core/ProcedureModes.h)"))
    # SQL text, its literals read whole.
    code = literal_seam.sub("", text)
    for m in string_literal.finditer(code):
        for _, what in sql_text_findings(m.group(0)):
            found.append((code.count("\n", 0, m.start()) + 1, f"{what} as a number in SQL text: put in the"
                                                               f" constant's number (.arg(procmode::…))"))
    for m in cpp_mode_given.finditer(plain):
        value = mode_expression(plain, m.end())
        if bare_number.search(value) and not cpp_no_mode.match(value):
            found.append((line_of(m.start()), "a mode given a number: give it its name"))
    for m in cpp_mode_compared.finditer(plain):
        found.append((line_of(m.start()), "a mode compared with a number: compare with its name"))
    for m in cpp_mode_in_list.finditer(plain):
        found.append((line_of(m.start()), "a mode matched against a list of numbers: list their names"))
    for m in cpp_mode_local.finditer(plain):
        after = plain[m.end():m.end() + 2000]
        for c in re.finditer(r"\b" + re.escape(m.group(1)) + r"\s*(?:==|!=)\s*(?!0\b)-?\d+\b", after):
            found.append((line_of(m.end() + c.start()), f"{m.group(1)}, a mode, compared with a number:"
                                                        f" compare with its name"))
    for m in cpp_mode_function.finditer(plain):
        body = plain[m.end():closing(plain.replace("{", "(").replace("}", ")"), m.end())]
        for r in re.finditer(r"\breturn\b([^;]*);", body):
            if bare_number.search(r.group(1).replace("?", " ? ").strip() or "x"):
                found.append((line_of(m.end() + r.start()), "a mode function returning a number: return its name"))
    if path not in mode_rooms:
        for m in cpp_mode_enum.finditer(plain):
            if mode_enum_name.search(m.group("name")) and cpp_numbered.search(m.group("body")):
                found.append((line_of(m.start()), f"enum {m.group('name')} numbers payment or purchase modes of its"
                                                  f" own: use PaymentMode (core/PaymentMode.h)"))
            elif re.search(r"procmode::payment::", m.group("body")):
                found.append((line_of(m.start()), f"enum {m.group('name')} is a second payment type: use PaymentMode"
                                                  f" (core/PaymentMode.h)"))
    return found


def payment_findings(chosen):
    findings = []
    for path in files(chosen):
        if path.split(os.sep)[0] not in program or path.endswith(".ui") or path == procedure_modes:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = without_comments(f.read())
        for line, what in sorted(set(cpp_mode_findings(path, text))):
            findings.append(f"{path}:{line}: {what}")
    if any(folder in ("database", sql_folder, sql_objects) for folder in chosen):
        findings += payment_sql_findings()
    return findings
# ---- end of payment modes ---------------------------------------------------------------------


# A window's layout is in its .ui (its own, or another window's it names in its header, as the
# loading window wears the splash's); a window without one says in its header why its layout is
# laid out in code (made from data or a shared pattern), in those words. A form only not drawn
# yet ("still laid out in code") is refused: it goes into its .ui.
layout_in_code = "laid out in code"
form_named = re.compile(r"\b([\w/]+\.ui)\b")
layout_not_drawn = re.compile(r"\bstill\s+(?://\s*)?laid\s+out\s+in\s+code|\bstill\s+is\b")


def layout_findings(chosen):
    findings = []
    for path in sorted(window_headers()):
        if path.split(os.sep)[0] not in chosen:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            header = f.read()
        if layout_not_drawn.search(header):
            findings.append(f"{path}: a window whose form is still laid out in code: draw it in its .ui")
        elif (not os.path.exists(os.path.join(root, os.path.splitext(path)[0] + ".ui"))
              and not any(os.path.exists(os.path.join(root, worn)) for worn in form_named.findall(header))
              and layout_in_code not in header):
            findings.append(f"{path}: a window without its .ui whose header does not say why it is {layout_in_code}:"
                            f" draw it in a .ui, or say so")
    return findings


ui_class = re.compile(r"<class>([^<]+)</class>")


def ui_class_findings():
    findings = []
    seen = {}
    for path in files(program):
        if not path.endswith(".ui"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            m = ui_class.search(f.read())
        if not m:
            continue
        if m.group(1) in seen:
            findings.append(f"{path}: Ui::{m.group(1)} is also {seen[m.group(1)]}'s: name the form's class apart")
        else:
            seen[m.group(1)] = path
    return findings


# A widget class, whatever its name and in whichever program, reaches a list through the data
# class that owns it (a typed accessor): a list looked up on the data module by any argument is
# refused, be it a literal, a loop over names, a ternary, a constant or a name from a table
# (dm_.dataset(name), dm_.findDataset(kind ? "A" : "B"), db::opened(dm_, name)); so is SQL text
# in its file. An action ends its own transaction: a widget class's file never commits (or rolls
# back) the connection itself; db::ActionGuard (a guard of its own, committed), db::StoreEdits or
# the data class ends it.
list_lookup = re.compile(r"(?:\.|->)\s*(?:dataset|findDataset|query|findQuery)\s*\(\s*[^)\s]|"
                         r"\b(?:db::)?opened\s*\(\s*\w+\s*,")
connection_ended = re.compile(r"(\w+)\s*(?:\(\s*\))?\s*(?:\.|->)\s*(?:commitRetaining|commit|rollbackRetaining|rollback)"
                              r"\s*\(")
action_guard_named = re.compile(r"\bActionGuard\s*>?\s+(\w+)")
# Widget classes still looking lists up, with how many; a count may only fall.
widget_lookups_left = {
}


def widget_findings(chosen):
    findings = []
    windows = window_headers()
    widgets = windows | widget_headers()
    for path in files(chosen):
        top = path.split(os.sep)[0]
        if top not in program or top == "database" or path.endswith(".ui") or path.startswith(session_free):
            continue
        if not is_window_file(path, widgets):
            continue
        # What the window rules above hold a T… window's file to, a widget class of another name is held to here.
        named_window = is_window_file(path, windows)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = without_comments(f.read())
        key = path.replace(os.sep, "/")
        lookups = [text.count("\n", 0, m.start()) + 1 for m in list_lookup.finditer(text)]
        if len(lookups) > widget_lookups_left.get(key, 0):
            findings.append(f"{path}:{lookups[0]}: {len(lookups)} lists looked up by name in a widget class's file"
                            f" (allowed {widget_lookups_left.get(key, 0)}; a literal, a loop over names, a ternary,"
                            f" a constant or a table of names): reach each through its data class")
        if not named_window:
            for m in window_proc_call.finditer(text):
                findings.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: a stored procedure called from a"
                                f" widget class's file: call it through its data class")
        if not named_window or top not in ("frontdesk", "core"):
            for m in inline_sql.finditer(text):
                findings.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: SQL in a widget class's file:"
                                f" move it to its data class")
        guards = set(action_guard_named.findall(text))
        for m in connection_ended.finditer(text):
            if m.group(1) not in guards:
                findings.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: a widget class's file ends the"
                                f" transaction itself ({m.group(0).strip()}…): let db::ActionGuard, db::StoreEdits"
                                f" or the data class end it")
    return findings


# The wiring (the files that make a program's windows and set their roles) includes a window's
# header only to name its class: an include left over from a window moved elsewhere recompiles
# the wiring at every change of that window and hides which windows it really wires. Kept below
# are the headers the file needs whole for a class it never names (a member called through a
# pointer another class hands out).
wiring_folders = (os.path.join("frontdesk", "app") + os.sep,)
wiring_files = {os.path.join("staff", "ZovozaProgram.cpp"), os.path.join("query", "VaduvProgram.cpp"),
                os.path.join("launcher", "main.cpp")}
wiring_includes_kept = {
    ("frontdesk/app/MemberWiring.cpp", "shared/DBGrid.h"): "the pass list's grid, sized through fomenu.passList()",
    ("frontdesk/app/PassWiring.cpp", "shared/DBGrid.h"): "the pass list's grid, sized through fomenu.passList()",
    ("staff/SettingsWiring.cpp", "staff/BerTab.h"): "the pay tab, given its print dialog through main.ber()",
}
window_class_named = re.compile(r"^\s*class\s+(T[A-Z]\w*)\b[^;{]*[:{]", re.MULTILINE)


def is_wiring_file(path):
    return path.endswith(".cpp") and (path.startswith(wiring_folders) or path in wiring_files
                                      or re.match(r"staff/\w+Wiring\.cpp$", path.replace(os.sep, "/")))


def wiring_include_findings(chosen):
    findings = []
    for path in files(chosen):
        if not is_wiring_file(path):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        code = code_only(include_line.sub("", text))
        for m in include_line.finditer(text):
            header = m.group(1)
            if (path.replace(os.sep, "/"), header) in wiring_includes_kept:
                continue
            try:
                with open(os.path.join(root, header), encoding="utf-8") as f:
                    classes = window_class_named.findall(code_only(f.read()))
            except OSError:
                continue
            if classes and not any(re.search(r"\b" + c + r"\b", code) for c in classes):
                findings.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: the window header {header} included"
                                f" and {', '.join(classes)} never named: drop the include")
    return findings


# Code kept alive by tests alone: a function a program's .cpp defines whose name its programs'
# code never uses past its declaration and definition, while a test or a benchmark calls it. The
# test then holds a path production does not take: production calls the tested function, or it
# goes with its tests. Told by name (a name another function of the programs also uses counts as
# used), so it finds fewer than there are, never one too many. Kept: the seams a test drives the
# program through, each with its reason (scripts/house-test-only.txt); a listed name production
# comes to use, or that goes, is refused until struck from the list.
test_only_list = os.path.join("scripts", "house-test-only.txt")
function_defined = re.compile(
    r'^[ \t]*(?:template\s*<[^;{}]*>\s*)?(?:[\w:<>,*&~\[\]]+[ \t*&]+)+((?:\w+::)*)(~?\w+)\s*\(([^;{}]*?)\)\s*'
    r'(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[^{;]+)?(?::[^{;]*)?\{', re.MULTILINE)
function_overridden = re.compile(r'\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override|final)\b')
not_functions = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "static_assert", "alignof",
                 "defined", "noexcept", "new", "delete", "main"}
qualifiers_before = re.compile(r'(?:\w+\s*(?:<[^<>;{}]*>)?\s*::\s*)+$')
identifier = re.compile(r'\b[A-Za-z_]\w*\b')
# What may stand before a name that is called, not declared: `return f(`, `else f(`.
call_words = {"return", "co_return", "else", "case", "throw", "new", "co_await"}


def program_texts(folders):
    texts = {}
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h", ".c")):
                    path = os.path.relpath(os.path.join(base, name), root)
                    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                        raw = f.read()
                    texts[path] = (raw, code_only(raw))
    return texts


def name_uses(texts, names):
    # Each occurrence but a declaration or definition (`Type name(`, `Type* name(`, `X::name(` after a
    # type); clang-format's spacing tells `Type* f(` from `a * f(` and `vector<int> f(` from `a > f(`.
    uses = {}
    for _, code in texts.values():
        for m in identifier.finditer(code):
            name = m.group(0)
            if name not in names:
                continue
            before = qualifiers_before.sub("", code[max(0, m.start() - 160):m.start()]).rstrip()
            if code[m.end():m.end() + 3].lstrip().startswith("(") and not before.endswith(("->", ".")):
                word = re.search(r"(\w+)$", before)
                if (word and word.group(1) not in call_words) or re.search(r"[\w>][*&]+$", before) \
                        or re.search(r"[\w>]>$", before):
                    continue
            uses[name] = uses.get(name, 0) + 1
    return uses


def test_only_functions():
    texts = program_texts(program)
    api = framecoder_api()
    defined, overridden = {}, set()
    for path, (raw, code) in texts.items():
        overridden.update(function_overridden.findall(code))
        if not path.endswith(".cpp"):
            continue
        lines = raw.split("\n")
        for m in function_defined.finditer(code):
            name, qualifiers = m.group(2), m.group(1).split("::")
            line = code.count("\n", 0, m.start(2)) + 1
            if (name in not_functions or name.startswith(("~", "operator")) or name in api
                    or (len(qualifiers) > 1 and qualifiers[-2] == name) or 'extern "C"' in lines[line - 1]):
                continue
            defined.setdefault(name, []).append(f"{path}:{line}")
    names = set(defined) - overridden
    used = name_uses(texts, names)
    unused = names - set(used)
    by_tests = name_uses(program_texts(["tests", "bench"]), unused)
    return {name: defined[name] for name in unused if name in by_tests}, {name: defined[name] for name in unused
                                                                            if name not in by_tests}


def framecoder_api():
    # The library's exported functions are called by programs outside the tree.
    try:
        with open(os.path.join(root, "framecoder", "QovLib.h"), encoding="utf-8") as f:
            return set(re.findall(r"\b(\w+)\s*\(", code_only(f.read())))
    except OSError:
        return set()


def test_only_listed():
    listed = {}
    if os.path.exists(os.path.join(root, test_only_list)):
        with open(os.path.join(root, test_only_list), encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, _, reason = line.partition("|")
                    listed[name.strip()] = reason.strip()
    return listed


def test_only_findings(chosen):
    if not set(program) <= set(chosen):
        return []
    findings = []
    by_tests, by_nobody = test_only_functions()
    listed = test_only_listed()
    for name in sorted(by_tests):
        if name not in listed:
            findings.append(f"{by_tests[name][0]}: {name} is used only by tests: make production call it, or remove it"
                            f" with its tests")
    for name in sorted(by_nobody):
        findings.append(f"{by_nobody[name][0]}: {name} is used nowhere: remove it")
    for name in sorted(listed):
        if name not in by_tests:
            findings.append(f"{test_only_list}: {name} is no longer used by tests alone: strike it")
        elif not listed[name]:
            findings.append(f"{test_only_list}: {name} is listed without its reason")
    return findings


# A list has one owner: a data-module list (a name in database/catalogue/) is reached by name
# from one file, the data class that owns it; every other file calls that class's accessor.
# Reached by name: the name written as a literal among the arguments of a look-up (the data
# module's dataset/findDataset, or a helper of the programs that hands a parameter on to one:
# db::opened, a data class's opened/shared/named/list/currentKey…), and, in a file that looks
# lists up by a name it holds (a loop over names, a table, a constant), each list name in an
# initializer list, appended to a list of names or given to a constant. The data layer itself
# is not counted. The lists still shared are listed with the files that reach them
# (scripts/house-shared-lists.txt); a list may lose sharers, never gain one.
shared_lists_file = os.path.join("scripts", "house-shared-lists.txt")
lookup_roots = ("dataset", "findDataset")
function_head = re.compile(r'^[ \t]*(?:template\s*<[^;{}]*>\s*)?(?:[\w:<>,*&]+[ \t*&]+)+(?:\w+::)*(\w+)\s*'
                           r'\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?'
                           r'(?:->\s*[^{;]+)?\{', re.MULTILINE)
list_name_literal = re.compile(r'"((?:\\.|[^"\\\n])*)"')
name_parameter = re.compile(r"\b(?:QString|char|QLatin1String|QStringView|QAnyStringView)\b")
# The parameter handed on whole, or only made a QString.
name_argument = r"(?:(?:QString::fromLatin1|QString::fromUtf8|QLatin1String|QString|latin)\s*\(\s*)?{0}\s*\)?"


def catalogue_lists():
    names = {}
    folder = os.path.join(root, "database", "catalogue")
    for entry in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        with open(os.path.join(folder, entry), encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or line.count("|") < 3:
                    continue
                names.setdefault(line.split("|")[1].strip().upper(), line.split("|")[1].strip())
    return names


def past_closing(text, start, opening="(", closing_=")"):
    # The index just past the bracket that closes the one at `start`.
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing_:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def lookup_vocabulary(texts):
    # The data module's look-ups and every function that hands a parameter of its own on to one.
    vocabulary = set(lookup_roots)
    bodies = []
    for code in texts.values():
        for m in function_head.finditer(code):
            # The parameters that can carry a list's name.
            params = {p.split("=")[0].strip().split(" ")[-1].strip("*&") for p in m.group(2).split(",")
                      if name_parameter.search(p.split("=")[0])}
            body = code[m.end() - 1:past_closing(code, m.end() - 1, "{", "}")]
            bodies.append((m.group(1), params - {""}, body))
    grown = True
    while grown:
        grown = False
        calls = re.compile(r"\b(?:" + "|".join(sorted(vocabulary)) + r")\s*\(")
        for name, params, body in bodies:
            if name in vocabulary or not params:
                continue
            for c in calls.finditer(body):
                args = body[c.end():past_closing(body, c.end() - 1) - 1]
                if any(re.fullmatch(name_argument.format(re.escape(p)), a.strip()) for p in params for a in args.split(",")):
                    vocabulary.add(name)
                    grown = True
                    break
    return vocabulary


def list_reaches(texts, vocabulary, names):
    # {list name: {file}}: the files that reach each catalogue list by its name.
    reached = {}
    calls = re.compile(r"(?<![\w.>])\b(?:" + "|".join(sorted(vocabulary)) + r")\s*\(|(?:\.|->)\s*(?:"
                       + "|".join(sorted(vocabulary)) + r")\s*\(")
    for path, code in texts.items():
        by_name = False
        spans = []
        for c in calls.finditer(code):
            end = past_closing(code, c.end() - 1)
            args = code[c.end():end - 1]
            if list_name_literal.search(args):
                spans.append((c.end(), end))
            elif args.strip():
                by_name = True
        found = set()
        for m in list_name_literal.finditer(code):
            key = m.group(1).upper()
            if key not in names or (m.group(1).isupper() and names[key] != m.group(1)):
                continue
            if any(a <= m.start() < b for a, b in spans):
                found.add(key)
            elif by_name and held_name(code, m.start()):
                found.add(key)
        for key in found:
            reached.setdefault(key, set()).add(os.path.splitext(path)[0].replace(os.sep, "/"))
    return reached


# Each program has its data module: the staff, query and launcher programs' lists of a name are
# their own; the front desk's are reached from the code the programs share too.
own_module_folders = ("staff", "query", "launcher")


def module_of(stem):
    top = stem.split("/")[0]
    return top if top in own_module_folders else "frontdesk"


held_before = re.compile(r'(?:[{,]|<<|(?<![=!<>])=)\s*(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString)\s*\(\s*)?$')


def held_name(code, at):
    # A name in an initializer list, appended to a list of names or given to a constant; not
    # one handed to a call (a statement's or a parameter's name).
    before = code[max(0, at - 80):at]
    if not held_before.search(before):
        return False
    wrapped = re.search(r"(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString)\s*\(\s*$", before)
    start = at - (len(wrapped.group(0)) if wrapped else 0)
    return (re.search(r"(?:<<|(?<![=!<>])=)\s*$", code[max(0, start - 40):start]) is not None
            or innermost_open(code, start) == "{")


def innermost_open(code, at):
    # The bracket that the text at `at` stands in, or "" at the top.
    depth = {")": 0, "]": 0, "}": 0}
    pairs = {"(": ")", "[": "]", "{": "}"}
    for i in range(at - 1, max(-1, at - 4000), -1):
        c = code[i]
        if c in depth:
            depth[c] += 1
        elif c in pairs:
            if depth[pairs[c]]:
                depth[pairs[c]] -= 1
            else:
                return c
    return ""


def shared_lists_listed():
    listed = {}
    path = os.path.join(root, shared_lists_file)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, _, sharers = line.partition("|")
                    listed[name.strip().upper()] = (name.strip(), set(sharers.split()))
    return listed


def shared_list_reaches():
    names = catalogue_lists()
    everywhere = {path: code_with_literals for path, code_with_literals in literal_texts(program).items()}
    vocabulary = lookup_vocabulary(everywhere)
    counted = {path: code for path, code in everywhere.items() if not path.startswith("database" + os.sep)}
    return names, list_reaches(counted, vocabulary, names)


def literal_texts(folders):
    texts = {}
    for path in files(folders):
        if not path.endswith(".ui"):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                texts[path] = without_comments(f.read())
    return texts


def shared_list_findings(chosen):
    if not set(program) <= set(chosen):
        return []
    findings = []
    names, reached = shared_list_reaches()
    listed = shared_lists_listed()
    shared = shared_lists(reached)
    for key in sorted(shared):
        allowed = listed.get(key, ("", set()))[1]
        for stem in sorted(shared[key] - allowed):
            findings.append(f"{stem}: the list {names[key]} reached by name here as well as from"
                            f" {sum(module_of(s) == module_of(stem) for s in shared[key]) - 1} other file(s) of its"
                            f" program: call its owning data class's accessor")
    for key, (name, allowed) in sorted(listed.items()):
        for stem in sorted(allowed - shared.get(key, set())):
            findings.append(f"{shared_lists_file}: {name} is no longer shared by {stem}: strike it")
    return findings


def write_shared_lists(names, shared):
    beyond = sum(sharers_beyond_owners(stems) for stems in shared.values())
    with open(os.path.join(root, shared_lists_file), "w", encoding="utf-8") as f:
        f.write("# Data-module lists still reached by name from more than one file of their program: the list |\n"
                "# the files (without their extension) that reach it. A list may lose sharers, never gain one:\n"
                "# each other file calls the owning data class's accessor. Shrink with check-house.py --tighten.\n")
        f.write(f"# {len(shared)} lists, {beyond} files beyond one a list.\n")
        for key in sorted(shared, key=lambda k: (-len(shared[k]), k)):
            f.write(f"{names[key]} | {' '.join(sorted(shared[key]))}\n")


def sharers_beyond_owners(stems):
    modules = [module_of(s) for s in stems]
    return sum(modules.count(m) - 1 for m in set(modules))


def shared_lists(reached):
    # {list name: {file stem}}: the files that share a list of their program by name.
    shared = {}
    for key, stems in reached.items():
        for module in {module_of(s) for s in stems}:
            sharers = {s for s in stems if module_of(s) == module}
            if len(sharers) > 1:
                shared.setdefault(key, set()).update(sharers)
    return shared


def main():
    if sys.argv[1:] == ["--tighten"]:
        return tighten()
    chosen = sys.argv[1:] or everything
    findings = []
    for path in files(chosen):
        top = path.split(os.sep)[0]
        if re.search(r"Unit\d*\.(cpp|h|ui)$", path):
            findings.append(f"{path}: file named after a designer unit, not its class")
        if path.endswith(".ui"):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            code = code_only(f.read())
        for number, line in enumerate(code.split("\n"), 1):
            for m in designer.finditer(line):
                findings.append(f"{path}:{number}: designer name {m.group(0)}")
            if top in program and top != "database" and path not in own_connects and raw_connect.search(line):
                findings.append(f"{path}:{number}: connect outside ui::on/ui::later")
            if top in program and path != os.path.join("shared", "Clock.cpp") and wall_clock.search(line):
                findings.append(f"{path}:{number}: wall clock read outside the program's Clock")
    findings += state_findings(chosen)
    findings += widget_findings(chosen)
    findings += control_findings(chosen)
    findings += mode_findings(chosen)
    findings += scratch_findings(chosen)
    findings += payment_findings(chosen)
    findings += layout_findings(chosen)
    findings += ui_class_findings()
    findings += wiring_include_findings(chosen)
    findings += test_only_findings(chosen)
    findings += shared_list_findings(chosen)
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
