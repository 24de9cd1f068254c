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


def main():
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
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
