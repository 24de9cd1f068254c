#!/usr/bin/env python3
"""The plan census's judging on planted plans: a walk of a growing table in an index's order is
named unless the filter bounds the index's leading key or the statement takes a bounded number
of rows; reads in table order and key ranges from a constant as before."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plan_census  # noqa: E402

KEYS = {
    "PK_KTOROL": "AZON", "IX_KTOROL_BTORZSAZON": "BTORZSAZON", "PK_TTORZS": "AZON",
    "IX_TTORZS_KASSZA_DATUM": "DATUM", "IX_TTORZS_RENDJEGYAZON": "RENDJEGYAZON", "PK_FIZMOD": "AZON",
    "PK_EFTORZS": "AZON", "IX_TAGOK_NEV": "NEV", "PK_RENDJEGY": "AZON", "IX_TTORZS_AZON_DESC": "AZON",
    "IX_TAGOK_NEV_EXPR": None,
}

RESTORE = ("SELECT AZON, KAJAAZON FROM KTOROL WHERE BTORZSAZON = ? AND HIBAS = 'T' ORDER BY AZON")
DEPOSITS = ("select TT.OSSZEG, F.ROVIDMEGNEV from TTORZS TT, FIZMOD F where TT.FIZMODAZON = F.AZON "
            "and TT.RENDJEGYAZON = ? and TT.BEKIFIZMODAZON = 8 order by TT.DATUM")

# (name, statement, plan, what is named: empty when nothing)
CASES = [
    ("restore with its index inactive", RESTORE, "PLAN (KTOROL ORDER PK_KTOROL)",
     {"KTOROL (walk in PK_KTOROL order)"}),
    ("restore, its index a bitmap beside the key's walk", RESTORE,
     "PLAN (KTOROL ORDER PK_KTOROL INDEX (IX_KTOROL_BTORZSAZON))", {"KTOROL (walk in PK_KTOROL order)"}),
    ("restore mended", RESTORE.replace("ORDER BY AZON", "ORDER BY AZON + 0"),
     "PLAN SORT (KTOROL INDEX (IX_KTOROL_BTORZSAZON))", set()),
    ("restore mended, its index inactive", RESTORE.replace("ORDER BY AZON", "ORDER BY AZON + 0"),
     "PLAN SORT (KTOROL NATURAL)", {"KTOROL"}),
    ("deposit payments in a join", DEPOSITS,
     "PLAN JOIN (TT ORDER IX_TTORZS_KASSZA_DATUM INDEX (IX_TTORZS_RENDJEGYAZON), F INDEX (PK_FIZMOD))",
     {"TTORZS (walk in IX_TTORZS_KASSZA_DATUM order)"}),
    ("the walk's own key is the filter's",
     "select * from TTORZS TT where TT.DATUM >= ? and TT.DATUM < ? order by TT.DATUM",
     "PLAN (TT ORDER IX_TTORZS_KASSZA_DATUM)", set()),
    ("an equal key", "select * from KTOROL where AZON = ? order by AZON", "PLAN (KTOROL ORDER PK_KTOROL)", set()),
    ("a key range from a constant bounds nothing", "select * from KTOROL where AZON > 1 order by AZON",
     "PLAN (KTOROL ORDER PK_KTOROL)", {"KTOROL (walk in PK_KTOROL order)"}),
    ("another table's column of the key's name",
     "select K.AZON from KTOROL K join RENDJEGY R on R.AZON = K.RENDJEGYAZON where R.NEV = ? order by K.AZON",
     "PLAN JOIN (K ORDER PK_KTOROL, R INDEX (PK_RENDJEGY))", {"KTOROL (walk in PK_KTOROL order)"}),
    ("first rows", "select first 1 AZON from EFTORZS where BTORZSAZON = ? order by AZON",
     "PLAN (EFTORZS ORDER PK_EFTORZS INDEX (IX_EFTORZS_BTORZSAZON))", set()),
    ("rows n", "select AZON from EFTORZS where BTORZSAZON = ? order by AZON rows 10",
     "PLAN (EFTORZS ORDER PK_EFTORZS INDEX (IX_EFTORZS_BTORZSAZON))", set()),
    ("an unfiltered max off the index's end", "select max(AZON) from TTORZS", "PLAN (TTORZS ORDER IX_TTORZS_AZON_DESC)",
     set()),
    ("a filtered max walks the index", "select max(AZON) from TTORZS where TAGOKAZON = ?",
     "PLAN (TTORZS ORDER IX_TTORZS_AZON_DESC INDEX (IX_TTORZS_TAGOKAZON))", {"TTORZS (walk in IX_TTORZS_AZON_DESC order)"}),
    ("an expression index's walk", "select * from TAGOK where NEV = ? order by upper(NEV)",
     "PLAN (TAGOK ORDER IX_TAGOK_NEV_EXPR)", {"TAGOK (walk in IX_TAGOK_NEV_EXPR order)"}),
    ("a table that does not grow", "select * from FIZMOD order by AZON", "PLAN (FIZMOD ORDER PK_FIZMOD)", set()),
    ("a sort of the filter's rows", DEPOSITS.replace("order by TT.DATUM", "order by TT.DATUM + 0"),
     "PLAN SORT (JOIN (TT INDEX (IX_TTORZS_RENDJEGYAZON), F INDEX (PK_FIZMOD)))", set()),
]


class WalkInIndexOrder(unittest.TestCase):
    def test_cases(self):
        for name, sql, plan, expected in CASES:
            with self.subTest(name):
                self.assertEqual(plan_census.whole_reads([plan], sql, KEYS), expected)


if __name__ == "__main__":
    unittest.main()
