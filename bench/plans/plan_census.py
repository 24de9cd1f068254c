#!/usr/bin/env python3
"""plan_census.py DATABASE [--all]: the engine's plan of every statement the programs run, on a
large database (scale 10), and each read of a table that grows with the club in table order
(NATURAL), or walked in an index's order (ORDER, the filter's own index at most a bitmap beside
it) when the filter does not bound that index's leading key and the statement takes no bounded
number of rows (FIRST, ROWS), named; exit code 1 when one is not on the short list of reads whole
by nature or lists fetched a screen at a time (bench/plans/whole_reads.txt, each with why).

The statements: every dataset of the catalogue (database/catalogue/*.cat), every SQL literal of
the programs' sources (the data classes' queries; the text of one QStringLiteral, its named
parameters made markers, a %n argument made 0; a beginning that the code completes with filters is
counted, not judged), and every statement inside every procedure and
trigger of database/sql/objects (its variables and NEW/OLD columns made markers; a condition's
subquery prepared as an EXISTS of its own), each prepared alone through isql's PLANONLY. Firebird 3
shows a procedure's inner plans only when it runs, so they are prepared here one by one.
A statement that cannot be prepared alone (a %n that names a table, a marker whose type the engine
cannot tell) is counted, and listed with --all.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The tables that grow with the club: members, passes, entries, credit lines, till movements,
# receipts and pre-orders, their lines, product lines and stock movements, split parts, bookings,
# and the archives they move to.
GROWING = {
    "TAGOK", "TAGOKEANOK", "BTORZS", "BTOROL", "BSTAT", "BSTATTOROL", "HTORZS", "TTORZS", "EFTORZS",
    "RENDJEGY", "KMTORZS", "KTORZS", "KTOROL", "MODOSITASOK", "KUPONOK", "AEROBIC", "SZOLI", "FALL",
    "AGY", "USZAS", "TANFOLYAMTAGOK", "TANFOLYAMBEFIZETES", "SZAMLAFEJ", "SZAMLATETEL", "HTORZS_VALTOZAS",
    "RENDJEGYT", "HTOROL", "KMOTORZS",
}

SOURCE_DIRS = ["frontdesk", "core", "staff", "query", "launcher", "shared", "report", "database"]
DML = re.compile(r"^\s*(select|update|delete|with)\b", re.I)


def literal_statements():
    """(where, text) of each SQL literal of the programs' sources."""
    lit = re.compile(r'QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)', re.S)
    part = re.compile(r'"((?:[^"\\]|\\.)*)"', re.S)
    for d in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, d)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, f)
                text = open(path, encoding="utf-8", errors="replace").read()
                for m in lit.finditer(text):
                    sql = "".join(p.replace('\\"', '"').replace("\\n", " ") for p in part.findall(m.group(1)))
                    if DML.match(sql) and re.search(r"\bfrom\b|\bupdate\b", sql, re.I):
                        line = text.count("\n", 0, m.start()) + 1
                        where = "%s:%d" % (os.path.relpath(path, ROOT), line)
                        # The beginning of a statement its code completes (filters added): not judged.
                        if re.match(r"\s*[})]*\s*[+<]", text[m.end():m.end() + 12]):
                            where = "fragment " + where
                        yield where, sql


def catalogue_statements():
    folder = os.path.join(ROOT, "database", "catalogue")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".cat"):
            continue
        for n, line in enumerate(open(os.path.join(folder, f), encoding="utf-8"), 1):
            if line.startswith("#") or line.count("|") < 3:
                continue
            program, name, options, statement = line.rstrip("\n").split("|", 3)
            opts = options.split(",")
            if "proc" in opts:
                continue
            if "table" in opts:
                statement = "select * from " + statement
            where = "database/catalogue/%s:%d %s.%s" % (f, n, program, name)
            yield where, statement


def routine_statements():
    """(where, text) of each statement inside the procedures and triggers."""
    folder = os.path.join(ROOT, "database", "sql", "objects")
    head = re.compile(r"CREATE\s+OR\s+ALTER\s+(PROCEDURE|TRIGGER)\s+(\w+)", re.I)
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".sql"):
            continue
        text = re.sub(r"--[^\n]*", " ", open(os.path.join(folder, f), encoding="utf-8").read())
        for block in text.split("^"):
            h = head.search(block)
            if not h:
                continue
            where = "%s %s" % (f, h.group(2))
            body = block[h.end():]
            at = re.search(r"\bAS\b", body, re.I)
            body = body[at.end():] if at else body
            for sql in statements_in(body):
                yield where, sql


def statements_in(body):
    """The DML statements of a routine's body and the subqueries of its conditions."""
    out = []
    starts = re.compile(r"\b(SELECT|UPDATE|DELETE\s+FROM|INSERT\s+INTO)\b", re.I)
    i = 0
    while True:
        m = starts.search(body, i)
        if not m:
            break
        depth = body.count("(", 0, m.start()) - body.count(")", 0, m.start())
        prev = body[:m.start()].rstrip()
        if prev.endswith("("):
            # A subquery: a condition's or an assignment's is prepared as an EXISTS of its own;
            # one inside a statement (a derived table, an IN list) goes with that statement.
            j, level = m.start(), 1
            while j < len(body) and level:
                level += {"(": 1, ")": -1}.get(body[j], 0)
                j += 1
            if re.search(r"(\bEXISTS|\bIF|\bWHILE|[^<>!]=)\s*\(+$", prev, re.I) and not inside_statement(body, m.start()):
                out.append("select 1 from RDB$DATABASE where exists (%s)" % body[m.start():j - 1])
            i = j
            continue
        # A statement: to its semicolon, or a FOR SELECT to its DO, at its own depth.
        j, level = m.start(), 0
        end = None
        while j < len(body):
            c = body[j]
            if c == "(":
                level += 1
            elif c == ")":
                level -= 1
            elif c == ";" and level == 0:
                end = j
                break
            elif level == 0 and re.match(r"\bDO\b", body[j:j + 3], re.I) and re.match(r"\W", body[j - 1]):
                end = j
                break
            j += 1
        sql = body[m.start():end if end is not None else len(body)]
        kind = m.group(1).upper()
        if kind.startswith("SELECT"):
            sql = re.sub(r"\bINTO\s+:?\w+(\s*,\s*:?\w+)*\s*$", "", sql.strip(), flags=re.I)
        if kind.startswith("INSERT") and not re.search(r"\bSELECT\b", sql, re.I):
            sql = None  # VALUES: no table read
        if sql:
            out.append(sql)
        i = m.end()
        del depth
    return out


def inside_statement(body, at):
    """True when position `at` lies within a DML statement (after its keyword, before its end)."""
    last = max((m.start() for m in re.finditer(r"\b(SELECT|UPDATE|DELETE|INSERT)\b", body[:at], re.I)
                if body[:m.start()].rstrip()[-1:] != "("), default=-1)
    if last < 0:
        return False
    return not re.search(r";|\bDO\b", body[last:at], re.I)


def as_prepared(sql):
    sql = re.sub(r"\b(NEW|OLD)\.\w+", "?", sql, flags=re.I)
    sql = re.sub(r"(?<![:\w]):\w+", "?", sql)
    sql = re.sub(r"%\d", "0", sql)
    return " ".join(sql.split())


def plans(database, statements):
    """The plan lines (or the error) of each statement, through one isql run."""
    script = ["SET HEADING OFF;"]
    for n, sql in enumerate(statements):
        script.append("SET PLANONLY OFF;\nSELECT 'CENSUS-%d' FROM RDB$DATABASE;\nSET PLANONLY ON;\n%s;" % (n, sql))
    with tempfile.NamedTemporaryFile("w", suffix=".sql", delete=False, encoding="utf-8") as f:
        f.write("\n".join(script) + "\n")
        name = f.name
    try:
        isql = os.environ.get("ISQL", "isql-fb")
        run = subprocess.run([isql, "-q", "-m", "-ch", "UTF8", "-user", "SYSDBA", "-password", "masterkey", "-i", name,
                              database], capture_output=True, text=True, errors="replace")
    finally:
        os.unlink(name)
    out = {}
    current = None
    for line in run.stdout.splitlines():
        m = re.match(r"\s*CENSUS-(\d+)\s*$", line)
        if m:
            current = int(m.group(1))
            out[current] = []
        elif current is not None and line.strip():
            out[current].append(line.strip())
    return out


def tables_by_alias(sql):
    names = {}
    for m in re.finditer(r"\b(?:FROM|JOIN|UPDATE|INTO)\s+(\w+)(?:\s+(?:AS\s+)?(\w+))?", sql, re.I):
        table = m.group(1).upper()
        names[table] = table
        alias = (m.group(2) or "").upper()
        if alias and alias not in ("WHERE", "SET", "JOIN", "LEFT", "INNER", "ON", "ORDER", "GROUP", "UNION",
                                   "ROWS", "PLAN", "VALUES", "SELECT", "RIGHT", "FULL", "HAVING"):
            names[alias] = table
    return names


def index_keys(database):
    """The leading column of every index (None for an expression index), by the index's name."""
    query = ("SET HEADING OFF;\nSELECT 'KEY ' || TRIM(I.RDB$INDEX_NAME) || ' ' || COALESCE(TRIM(S.RDB$FIELD_NAME), '-') "
             "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
             "AND S.RDB$FIELD_POSITION = 0;\n")
    run = subprocess.run([os.environ.get("ISQL", "isql-fb"), "-q", "-ch", "UTF8", "-user", "SYSDBA", "-password",
                          "masterkey", database], input=query, capture_output=True, text=True, errors="replace")
    keys = {}
    for m in re.finditer(r"^\s*KEY (\S+) (\S+)\s*$", run.stdout, re.M):
        keys[m.group(1).upper()] = None if m.group(2) == "-" else m.group(2).upper()
    return keys


def whole_reads(plan_lines, sql, keys=None):
    aliases = tables_by_alias(sql)
    found = set()
    for line in plan_lines:
        # A walk in an index's order reads the index from its start (with the filter's own index
        # only a bitmap beside it) until the statement has its rows: the whole table, unless the
        # filter bounds the index's leading key or the statement takes a bounded number of rows.
        for m in re.finditer(r"([\w$]+) ORDER ([\w$]+)", line):
            alias, index = m.group(1).upper(), m.group(2).upper()
            table = aliases.get(alias, alias)
            if table in GROWING and not bounded_rows(sql) \
                    and not filtered_on(sql, alias, table, (keys or {}).get(index)):
                found.add("%s (walk in %s order)" % (table, index))
        for m in re.finditer(r"([\w$]+) NATURAL", line):
            table = aliases.get(m.group(1).upper(), m.group(1).upper())
            if table in GROWING:
                found.add(table)
        # A key range from a constant ("AZON > 1" to pass the pattern row by) that the engine walks
        # along the primary key reads the table whole all the same, only not in table order; beside
        # another index it scans the whole key to intersect the two.
        for m in re.finditer(r"([\w$]+) INDEX \(([^)]*)\)", line):
            alias = m.group(1).upper()
            table = aliases.get(alias, alias)
            if table in GROWING and "PK_" + table in [i.strip() for i in m.group(2).split(",")] \
                    and key_range_from_constant(sql, alias, table):
                found.add(table + " (key range)")
    return found


def bounded_rows(sql):
    """The statement takes a bounded number of rows (FIRST n, ROWS n), or one row of an aggregate
    the engine reads off the index's end (a MIN or MAX with no filter)."""
    if re.search(r"\b(FIRST|ROWS)\s+(\d+|\?|\()", sql, re.I):
        return True
    return bool(re.match(r"\s*select\s+(min|max)\s*\([^()]*\)\s+from\s+\w+(\s+\w+)?\s*$", sql, re.I))


def filtered_on(sql, alias, table, column):
    """The statement's filter compares `column` of this table with a value, a marker or another
    column (an equal key or a range): the walk starts and ends where the filter does. A range
    from a constant ("AZON > 1") bounds nothing."""
    if not column:
        return False
    aliases = tables_by_alias(sql)
    names = {alias, table} | {a for a, t in aliases.items() if t == table}
    lone = len(set(aliases.values())) == 1
    col = re.escape(column)
    op = r"(?:=|<>|!=|>=|<=|>|<|\bbetween\b|\bstarting\b|\blike\b|\bin\s*\()"
    for m in re.finditer(r"(?<![\w.])(?:(\w+)\.)?%s\s*(%s)\s*(\S+)" % (col, op), sql, re.I):
        q = (m.group(1) or "").upper()
        if not (q in names or (not q and lone)):
            continue
        if m.group(2) not in ("=",) and re.match(r"-?\d", m.group(3)):
            continue  # a range from a constant
        return True
    for m in re.finditer(r"(?:=|>=|<=|>|<)\s*(?:(\w+)\.)?%s\b(?!\s*[+\-*/])" % col, sql, re.I):
        q = (m.group(1) or "").upper()
        if q in names or (not q and lone):
            return True
    return False


def key_range_from_constant(sql, alias, table):
    aliases = tables_by_alias(sql)
    names = {alias, table} | {a for a, t in aliases.items() if t == table}
    lone = len(set(aliases.values())) == 1

    def ours(qualifier):
        # A derived table's alias (a union of the live and archived rows) stands for its tables.
        q = (qualifier or "").upper()
        return q in names or (not q and lone) or (q and q not in aliases)

    # An equal key ("AZON = ?", a join on it) finds its row whatever range stands beside it.
    for m in re.finditer(r"(?<![\w.])(?:(\w+)\.)?AZON\s*=(?![=<>])|=\s*(\w+)\.AZON\b", sql, re.I):
        if ours(m.group(1) or m.group(2)):
            return False
    for m in re.finditer(r"(?<![\w.+])(?:(\w+)\.)?AZON\s*>=?\s*-?\d+(?![\w.])", sql, re.I):
        if ours(m.group(1)):
            return True
    return False


def matches(pattern, sql):
    """A pattern "=text" is the whole statement, any other a part of it (spaces as one, any case)."""
    text = " ".join(sql.split()).lower()
    return text == pattern[1:] if pattern.startswith("=") else pattern in text


def allowed():
    rules = []
    for line in open(os.path.join(ROOT, "bench", "plans", "whole_reads.txt"), encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            pattern, _, why = line.rstrip("\n").partition("|")
            rules.append((" ".join(pattern.split()).lower(), why.strip()))
    return rules


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    everything = "--all" in sys.argv
    found = list(catalogue_statements()) + list(literal_statements()) + list(routine_statements())
    seen, statements = set(), []
    for where, sql in found:
        prepared = as_prepared(sql)
        if prepared.lower() in seen:
            continue
        seen.add(prepared.lower())
        statements.append((where, prepared))
    result = plans(args[0], [s for _, s in statements])
    keys = index_keys(args[0])
    rules = allowed()
    failed, listed, unprepared, fragments, judged = [], [], [], [], 0
    for n, (where, sql) in enumerate(statements):
        lines = result.get(n, [])
        plan = [l for l in lines if l.startswith("PLAN")]
        if where.startswith("fragment "):
            fragments.append((where, sql))
            continue
        if not plan:
            unprepared.append((where, sql, " ".join(lines)[:160]))
            continue
        judged += 1
        tables = whole_reads(plan, sql, keys)
        if not tables:
            continue
        rule = next((why for pattern, why in rules if matches(pattern, sql)), None)
        row = (where, sql, " ".join(plan), ", ".join(sorted(tables)), rule)
        (listed if rule else failed).append(row)
    print("%d statements prepared, %d could not be prepared alone, %d are beginnings the code completes "
          "(not judged)." % (judged, len(unprepared), len(fragments)))
    print("\nWhole reads on the list (%d):" % len(listed))
    for where, sql, plan, tables, why in listed:
        print("  %s: %s (%s)" % (where, tables, why))
    print("\nWhole reads of growing tables not on the list (%d):" % len(failed))
    for where, sql, plan, tables, _ in failed:
        print("  %s: %s\n    %s\n    %s" % (where, tables, sql[:300], plan[:300]))
    if everything:
        print("\nBeginnings the code completes:")
        for where, sql in fragments:
            print("  %s: %s" % (where[len("fragment "):], sql[:200]))
        print("\nNot prepared alone:")
        for where, sql, error in unprepared:
            print("  %s: %s\n    %s" % (where, sql[:200], error))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
