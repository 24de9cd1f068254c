#!/usr/bin/env python3
"""The house check's payment-mode rule refuses each shape it names: every shape is planted once, in
C++ or in the objects set or in a numbered script not landed yet, over a copy of the tree's mode
files, and the check must name it; the tree's own files, the landed scripts among them, pass."""
import importlib.machinery
import os
import shutil
import sys
import tempfile
import types

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# check-house.py is a script, not a module by its name: loaded from its file.
loader = importlib.machinery.SourceFileLoader("house", os.path.join(root, "scripts", "check-house.py"))
house = types.ModuleType(loader.name)
house.__file__ = loader.path
loader.exec_module(house)

CPP = os.path.join("frontdesk", "planted", "Planted.cpp")
SQL = os.path.join("database", "sql", "objects", "0990_planted.sql")
NEW_SCRIPT = os.path.join("database", "sql", "2869_planted.sql")
FUNCTIONS = os.path.join("database", "sql", "objects", "0200_functions.sql")

# (where, what is planted, what the finding says)
PLANTS = [
    (CPP, 'void a(db::StoredProc& p) { p.setParam(QStringLiteral("FIZMODAZON"), 3); }', "passed as a number"),
    (CPP, 'void b(db::StoredProc& p, bool f) { p.setParam(QStringLiteral("VASMODAZON"), f ? 2 : 1); }',
     "passed as a number"),
    (CPP, 'const char* c = "select 1 from TTORZS where BEKIFIZMODAZON in (1, 8)";', "BEKIFIZMODAZON IN … 1"),
    (CPP, 'const char* d = "select 1 from KTORZS where FIZMODAZON = "\n    "3";', "FIZMODAZON 3"),
    (CPP, 'const char* e = "select coalesce(VASMODAZON, 1) from KTORZS";', "VASMODAZON's default 1"),
    (CPP, 'const char* f = "select case FIZMODAZON when 9 then 1 end from KTORZS";', "CASE FIZMODAZON WHEN 9"),
    (CPP, "struct G { int paymentMode = 2; };", "a mode given a number"),
    (CPP, "void h(G& g, bool cash) { g.paymentMode = cash ? 1 : 2; }", "a mode given a number"),
    (CPP, "bool i(const QVariant& paymentMode) { return paymentMode.toInt() == 10; }",
     "a mode compared with a number"),
    (CPP, "bool j(const QVariant& paymentMode) {\n    const int mode = paymentMode.toInt();\n    return mode == 2;\n}",
     "mode, a mode, compared with a number"),
    (CPP, "bool l(int payMode) { return oneOf(payMode, {2, 3, 4, 9}); }", "a mode matched against a list of numbers"),
    (CPP, 'bool k(const QVariantMap& e) { return e.value(QStringLiteral("FIZMODAZON")).toInt() == 1; }',
     "a mode compared with a number"),
    (CPP, "int PlantedPaymentMode(bool card) {\n    if (card) return 3;\n    return 1;\n}",
     "a mode function returning a number"),
    (CPP, "int PlantedPriceMode(bool free) { return free ? 2 : 1; }", "a mode function returning a number"),
    (CPP, "enum class CoursePayMode { Cash = 1, Transfer = 2 };", "numbers payment or purchase modes of its own"),
    (CPP, "enum class ShopPayment { Cash = procmode::payment::kCash };", "a second payment type"),
    (SQL, "CREATE OR ALTER PROCEDURE P1 (FIZMODAZON INTEGER) AS BEGIN IF (FIZMODAZON = 3) THEN EXIT; END^",
     "FIZMODAZON 3"),
    (SQL, "CREATE OR ALTER PROCEDURE P2 AS BEGIN\n  IF (EXISTS (SELECT 1 FROM KTORZS\n"
          "    WHERE FIZMODAZON = 3 /* payment::kMemberCard */)) THEN EXIT;\nEND^", "FIZMODAZON 3"),
    (SQL, "CREATE OR ALTER PROCEDURE P3 AS BEGIN\n"
          "  IF (EXISTS (SELECT 1 FROM TTORZS WHERE BEKIFIZMODAZON NOT IN (1, 8))) THEN EXIT;\nEND^",
     "BEKIFIZMODAZON IN … 8"),
    (SQL, "CREATE OR ALTER PROCEDURE P4 AS BEGIN\n"
          "  IF (EXISTS (SELECT 1 FROM KTORZS WHERE COALESCE(VASMODAZON, 1) = VASMOD_NORMAL())) THEN EXIT;\nEND^",
     "VASMODAZON's default 1"),
    (SQL, "CREATE OR ALTER PROCEDURE P5 (BEKIFIZMODAZON INTEGER) RETURNS (X CHAR(1)) AS BEGIN\n"
          "  X = CASE BEKIFIZMODAZON WHEN 2 THEN 'O' END;\nEND^", "CASE BEKIFIZMODAZON WHEN 2"),
    (SQL, "CREATE OR ALTER PROCEDURE P6 AS BEGIN INSERT INTO TTORZS (AZON, FIZMODAZON) VALUES (1, 2); END^",
     "FIZMODAZON inserted as 2"),
    (SQL, "CREATE OR ALTER PROCEDURE P7 AS BEGIN\n"
          "  INSERT INTO KTORZS (AZON, VASMODAZON) SELECT AZON, 1 FROM KTORZS;\nEND^", "VASMODAZON inserted as 1"),
    (SQL, "CREATE OR ALTER PROCEDURE P8 AS BEGIN\n"
          "  EXECUTE PROCEDURE PROC_KASSZA_NAPI_IR(1, NULL, 1, 4, 'T', 1, NULL, 1, 1, 'F', 1, 1);\nEND^",
     "PROC_KASSZA_NAPI_IR's VASMODAZON passed as 1"),
    (SQL, "CREATE OR ALTER PROCEDURE P9 AS\n  DECLARE FM INTEGER;\nBEGIN\n"
          "  SELECT FIRST 1 FIZMODAZON FROM KTORZS INTO :FM;\nEND^", "a payment mode read into FM"),
    (SQL, "CREATE OR ALTER PROCEDURE P10 RETURNS (VASMODAZON INTEGER) AS BEGIN\n"
          "  FOR SELECT F.AZON FROM FIZMOD F INTO :VASMODAZON DO SUSPEND;\nEND^",
     "a payment mode read into VASMODAZON, a variable named for purchase modes"),
    (SQL, "CREATE OR ALTER PROCEDURE P11 AS\n  DECLARE T_FIZMODAZON INTEGER;\nBEGIN\n"
          "  SELECT FIRST 1 BEKIFIZMODAZON FROM TTORZS INTO :T_FIZMODAZON;\nEND^", "a ledger mode read into T_FIZMODAZON"),
    (SQL, "CREATE OR ALTER PROCEDURE P12 RETURNS (VASMODAZON INTEGER) AS BEGIN VASMODAZON = 0; SUSPEND; END^",
     "VASMODAZON 0"),
    (SQL, "CREATE OR ALTER PROCEDURE P13 AS BEGIN\n"
          "  IF (EXISTS (SELECT 1, 9 AS FIZMODAZON FROM RDB$DATABASE)) THEN EXIT;\nEND^", "FIZMODAZON 9"),
    (NEW_SCRIPT, "UPDATE KTORZS SET VASMODAZON = VASMOD_NORMAL() WHERE FIZMODAZON = 9;", "FIZMODAZON 9"),
    (FUNCTIONS, None, "FIZMOD_VEGYES gives 8"),
]


def copy_tree(to):
    # What the rule reads: the two headers, the objects set and the numbered scripts with their checksums.
    for part in [os.path.join("core", "ProcedureModes.h"), os.path.join("core", "PaymentMode.h")]:
        os.makedirs(os.path.join(to, os.path.dirname(part)), exist_ok=True)
        shutil.copy(os.path.join(root, part), os.path.join(to, part))
    shutil.copytree(os.path.join(root, "database", "sql"), os.path.join(to, "database", "sql"))
    os.makedirs(os.path.join(to, "frontdesk", "planted"))


def findings(at):
    house.root = at
    return house.payment_findings(["core", "frontdesk", "database"])


def main():
    failed = []
    with tempfile.TemporaryDirectory(prefix="house-payment-") as base:
        clean = os.path.join(base, "clean")
        copy_tree(clean)
        if findings(clean):
            failed.append("the tree's own files are refused:\n  " + "\n  ".join(findings(clean)))
        for n, (where, planted, expected) in enumerate(PLANTS):
            at = os.path.join(base, str(n))
            copy_tree(at)
            path = os.path.join(at, where)
            if planted is None:
                with open(path, encoding="utf-8") as f:
                    text = f.read().replace("RETURN 9; END^ -- payment::kMixed", "RETURN 8; END^ -- payment::kMixed")
            else:
                text = ""
                if os.path.exists(path):
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                text += "\n" + planted + "\n"
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            found = [f for f in findings(at) if f.startswith(where + ":") and expected in f]
            if not found:
                failed.append(f"not refused: {where}: {planted or 'a mode function changed'}")
    for f in failed:
        print(f)
    print(f"{len(PLANTS) - len(failed)} of {len(PLANTS)} planted shapes refused" if failed else
          f"all {len(PLANTS)} planted shapes refused")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
