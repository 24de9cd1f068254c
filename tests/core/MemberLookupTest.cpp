// Member lookup by each kind of code and the check-out of the earliest open entry,
// against the test database; the check-out notice is a recording double.
#include "core/MemberLookup.h"
#include "shared/Messages.h"
#include "tests/core/RecordingTargets.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>

using namespace kelvora;
using namespace frontdesktest;

namespace {

// Each test gets its own lookup on the test database. `current` holds the id last reported through
// onMemberFound, so 0 means the callback has not run. Clearing the shown messages in the set-up
// lets a test compare the whole list with what it expects.
class MemberLookupTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        lookup = std::make_unique<MemberLookup>(db());
        lookup->onMemberFound = [this](const MemberRecord& m) { current = m.id; };
    }
    void TearDown() override {
        // The lookup was built on db(), so it is dropped before the base class tears down.
        lookup.reset();
        ProcedureTest::TearDown();
    }
    // The given values are laid over the defaults: inserting an existing key replaces its value,
    // so {"AKTIV", "F"} turns the active default into a withdrawn member.
    int member(const testsupport::Row& values) {
        testsupport::Row r{{"NEV", "Teszt Tag"}, {"AKTIV", "T"}, {"ALKAZON", 1}};
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert("TAGOK", r);
    }
    void extraCode(int memberId, const QString& code, const QString& active) {
        insert("TAGOKEANOK", {{"TAGOKAZON", memberId}, {"EAN", code}, {"AKTIV", active}});
    }
    std::unique_ptr<MemberLookup> lookup;
    int current = 0;
};

// Every code goes through both entrances: find returns the record with the kind of code that
// matched, FindMemberByCode reports the member through the callback.
TEST_F(MemberLookupTest, EachKindOfCodeFindsItsMember) {
    const int card = member({{"EAN", "00042"}});
    const int student = member({{"EAN", "00043"}, {"DIAKIGSZAM", "AB123456"}});
    const int extra = member({{"EAN", "00044"}});
    extraCode(extra, "998877", "T");
    struct Case {
        QString code;
        int id;
        MemberRecord::FoundBy by;
    };
    // Each Ö counts as a zero, so "ÖÖ042" finds the card stored as "00042". The student card is
    // typed in lower case on purpose.
    for (const Case& c : {Case{"00042", card, MemberRecord::FoundBy::CardCode},
                          Case{QString::fromUtf8("ÖÖ042"), card, MemberRecord::FoundBy::CardCode},
                          Case{"ab123456", student, MemberRecord::FoundBy::StudentCard},
                          Case{"998877", extra, MemberRecord::FoundBy::ExtraCode}}) {
        const auto m = lookup->find(c.code);
        ASSERT_TRUE(m) << c.code.toStdString();
        EXPECT_EQ(m->id, c.id);
        EXPECT_EQ(m->foundBy, c.by);
        // The first two cases expect the same member, so without this reset the second would pass
        // even if the callback did not run.
        current = 0;
        EXPECT_TRUE(lookup->FindMemberByCode(c.code));
        EXPECT_EQ(current, c.id);
    }
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// A code is the same code whatever letter case it was stored or typed in.
struct CaseCase : NamedCase {
    QString stored;
    QString typed;
};

class MemberCodeCase : public MemberLookupTest, public ::testing::WithParamInterface<CaseCase> {};

// The S and E prefixes keep the three codes apart, and they are typed as s and e. For "AbC12"
// typed as "abc12" the student card is stored as "SAbC12" and looked up as "sabc12".
TEST_P(MemberCodeCase, CardStudentAndExtraCodesMatch) {
    const int card = member({{"EAN", GetParam().stored}});
    const int student = member({{"EAN", "00001"}, {"DIAKIGSZAM", "S" + GetParam().stored}});
    const int extra = member({{"EAN", "00002"}});
    extraCode(extra, "E" + GetParam().stored, "T");
    ASSERT_TRUE(lookup->find(GetParam().typed));
    EXPECT_EQ(lookup->find(GetParam().typed)->id, card);
    EXPECT_EQ(lookup->findByCardCode(GetParam().typed)->id, card);
    ASSERT_TRUE(lookup->find("s" + GetParam().typed));
    EXPECT_EQ(lookup->find("s" + GetParam().typed)->id, student);
    ASSERT_TRUE(lookup->find("e" + GetParam().typed));
    EXPECT_EQ(lookup->find("e" + GetParam().typed)->id, extra);
}

// "AbC12" against "aBc12" matches only when both sides are brought to one letter case; changing
// the typed side alone gives "abc12" or "ABC12", and neither equals the stored text.
INSTANTIATE_TEST_SUITE_P(Cases, MemberCodeCase,
                         ::testing::Values(CaseCase{{"MixedStoredLowerTyped"}, "AbC12", "abc12"},
                                           CaseCase{{"MixedStoredUpperTyped"}, "AbC12", "ABC12"},
                                           CaseCase{{"MixedStoredOtherMixTyped"}, "AbC12", "aBc12"},
                                           CaseCase{{"LowerStoredUpperTyped"}, "xyz9", "XYZ9"}),
                         CaseName());

TEST_F(MemberLookupTest, CodesLongerThanAnyStoredOneAreNotLookedUp) {
    const int student = member({{"EAN", "00001"}, {"DIAKIGSZAM", "123456789012345"}});
    EXPECT_EQ(lookup->find("123456789012345")->id, student);  // only a student card is that long
    EXPECT_FALSE(lookup->find(QString(21, QLatin1Char('1'))));
    // The same 15 digits give nothing here because the member's card code is 00001 and this call
    // does not turn to student cards.
    EXPECT_FALSE(lookup->findByCardCode("123456789012345"));
    // Without its line break this text would be 00001, the member's card code, so the break must
    // not be dropped silently.
    EXPECT_FALSE(lookup->find(QStringLiteral("000\n01")));
}

// The student card owner is inserted first, so taking the first matching row in insertion order
// would give the wrong member.
TEST_F(MemberLookupTest, CardCodeComesBeforeAStudentCardOfTheSameText) {
    const int byStudent = member({{"EAN", "11111"}, {"DIAKIGSZAM", "22222"}});
    const int byCard = member({{"EAN", "22222"}});
    EXPECT_EQ(lookup->find("22222")->id, byCard);
    EXPECT_NE(byStudent, byCard);
}

// With the extra code's own row inactive, the code counts as unknown: no callback, and the
// operator is told that no member has it.
TEST_F(MemberLookupTest, WithdrawnExtraCodeDoesNotIdentifyItsMember) {
    const int m = member({{"EAN", "00044"}});
    extraCode(m, "998877", "F");
    EXPECT_FALSE(lookup->FindMemberByCode("998877"));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QString::fromUtf8("Nem találok ilyen vonalkóddal rendelkező tagot!")}));
}

// Here the extra code is active and its member is not. The call still fails, but the not-found
// message is left out, unlike for a withdrawn code.
TEST_F(MemberLookupTest, ExtraCodeOfAWithdrawnMemberFailsWithoutAMessage) {
    const int m = member({{"EAN", "00045"}, {"AKTIV", "F"}});
    extraCode(m, "776655", "T");
    EXPECT_FALSE(lookup->FindMemberByCode("776655"));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// Members 1 and 2 are already in the test database. They are given a card code, a student card and
// an extra code, and none of the three may lead to them.
TEST_F(MemberLookupTest, PlaceholderBuyersAndUnknownCodesAreNobody) {
    exec("update TAGOK set EAN = '00001', DIAKIGSZAM = '00002' where AZON = 1");
    extraCode(2, "00003", "T");
    for (const QString code : {"00001", "00002", "00003", "55555", ""})
        EXPECT_FALSE(lookup->find(code)) << code.toStdString();
    EXPECT_FALSE(lookup->FindMemberByCode("55555"));
    EXPECT_FALSE(lookup->FindMemberByCode("00003"));  // member 2 is not in the member list
    // Two calls failed but one text is expected, the one for 55555. The code 00003 has an active
    // row, so it fails silently like the code of a withdrawn member.
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QString::fromUtf8("Nem találok ilyen vonalkóddal rendelkező tagot!")}));
}

// The service's callbacks and the notice double write to one log, so tests can check the order
// between them.
class CheckOutTest : public MemberLookupTest {
protected:
    void SetUp() override {
        MemberLookupTest::SetUp();
        service = std::make_unique<CheckOutService>(db(), &notice);
        service->onEntriesChanged = [this] { log.add("entries reopened"); };
        service->untickCheckOutBox = [this] { log.add("untick"); };
    }
    void TearDown() override {
        service.reset();
        MemberLookupTest::TearDown();
    }
    // Writes an entry that is still open: the flag is F and no leaving time is set. Without a
    // ticket EAN2 becomes NULL, not an empty text.
    int entry(int memberId, const QString& code, const QString& at, const QString& ticket = {}) {
        const QDateTime t = QDateTime::fromString(at, Qt::ISODate);
        return insert("BSTAT", {{"TAGOKAZON", memberId},
                                {"EAN", code},
                                {"EAN2", ticket.isEmpty() ? QVariant() : ticket},
                                {"DATUM", t},
                                {"REGIDOBE", t.time()},
                                {"KIJELENTKEZVE", "F"},
                                {"ALKAZON", 1}});
    }
    // Packs the flag and the presence of a leaving time into two characters: "F-" is an open
    // entry, "T+" one closed with its time filled in.
    QString closed(int id) {
        return value(
                   QStringLiteral("select KIJELENTKEZVE || iif(REGIDOKI is null, '-', '+') from BSTAT where AZON = %1")
                       .arg(id))
            .toString();
    }
    // Declared before `notice`, which keeps a reference to it, so the log is built first and
    // destroyed last.
    CallLog log;
    RecordingNotice notice{log};
    std::unique_ptr<CheckOutService> service;
};

// The later entry is inserted first, so closing in insertion order would fail. The same code is
// used twice, and the second call takes the entry that is left.
TEST_F(CheckOutTest, EarliestOpenEntryClosesFirstThenTheNext) {
    const int m = member({{"EAN", "00042"}});
    const int late = entry(m, "00042", "2026-03-15T10:00:00");
    const int yesterday = entry(m, "00042", "2026-03-14T18:00:00");
    EXPECT_TRUE(service->CheckOutMember("00042"));
    EXPECT_EQ(closed(yesterday), "T+");
    EXPECT_EQ(closed(late), "F-");
    EXPECT_TRUE(service->CheckOutMember("00042"));
    EXPECT_EQ(closed(late), "T+");
    // Only the first check-out's five lines are compared, as the second call adds its own. The
    // entries are reopened before the notice appears, and the box is unticked after it closes.
    EXPECT_EQ(log.calls.mid(0, 5), QStringList({"entries reopened", "notice.ShowCheckOutResult(1,,)",
                                                "notice.SetCloseAfter(1000)", "notice.ShowModal", "untick"}));
}

// The code is matched against EAN2 here; the member's card code is a different one.
TEST_F(CheckOutTest, EntryTicketCodeClosesItsEntry) {
    const int m = member({{"EAN", "00042"}});
    const int e = entry(m, "00042", "2026-03-15T10:00:00", "B000123");
    EXPECT_TRUE(service->CheckOutMember("B000123"));
    EXPECT_EQ(closed(e), "T+");
}

TEST_F(CheckOutTest, NoOpenEntryShowsTheRedNoticeForTwoSeconds) {
    const int m = member({{"EAN", "00042"}});
    const int e = entry(m, "00042", "2026-03-15T10:00:00");
    ASSERT_TRUE(service->CheckOutMember("00042"));
    // The first check-out only prepares the state, so its lines are removed before the failing one
    // is judged.
    log.calls.clear();
    EXPECT_FALSE(service->CheckOutMember("00042"));
    // There is no "entries reopened" line because no entry changed, yet the box is still unticked.
    EXPECT_EQ(log.calls, QStringList({"notice.ShowCheckOutResult(2,,)", "notice.SetCloseAfter(2000)",
                                      "notice.ShowModal", "untick"}));
    EXPECT_EQ(closed(e), "T+");
}

class CheckOutDebtTest : public CheckOutTest {
protected:
    // Adds an unsettled credit row; what it adds to the debt is amount times quantity.
    void owes(int memberId, double amount, double quantity = 1) {
        insert("HTORZS", {{"TAGOKAZON", memberId},
                          {"MEGNEV", "Hitel"},
                          {"OSSZEG", amount},
                          {"MENNYISEG", quantity},
                          {"HITELRENDEZVE", "F"},
                          {"HITELRENDEZESALATT", "F"},
                          {"ALKAZON", 1}});
    }
};

// The debt is 1000 × 2 + 250.5 = 2250.5, written with a decimal comma. In the logged line
// "3,2250,5,Kiss Anna" the second comma therefore belongs to the amount.
TEST_F(CheckOutDebtTest, MemberWhoOwesIsAskedAboutAndShownOrange) {
    const int m = member({{"EAN", "00042"}, {"NEV", "Kiss Anna"}});
    owes(m, 1000, 2);
    owes(m, 250.5);
    const int e = entry(m, "00042", "2026-03-15T10:00:00");
    // The answer is queued beforehand, because the question comes up inside CheckOutMember.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(service->CheckOutMember("00042"));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({"2250,5 Ft. tartozása van a tagnak (Kiss Anna) Valóban kilépteti?"}));
    EXPECT_EQ(closed(e), "T+");
    EXPECT_TRUE(log.calls.contains("notice.ShowCheckOutResult(3,2250,5,Kiss Anna)"));
    EXPECT_TRUE(log.calls.contains("notice.SetCloseAfter(1000)"));
}

// A refusal returns false before any notice is shown, and unticking is the only callback that
// still runs.
TEST_F(CheckOutDebtTest, NoToTheDebtQuestionLeavesTheEntryOpen) {
    const int m = member({{"EAN", "00042"}});
    owes(m, 500);
    const int e = entry(m, "00042", "2026-03-15T10:00:00");
    ui::Messages::queueAnswer(ui::Answer::No);
    EXPECT_FALSE(service->CheckOutMember("00042"));
    EXPECT_EQ(closed(e), "F-");
    EXPECT_EQ(log.calls, QStringList({"untick"}));
}

// The member owes 500, but the entry carries the extra code instead of the card code, so no
// question is asked and the notice is the plain kind 1 without debt or name.
TEST_F(CheckOutDebtTest, EntryByAnExtraCodeIsNotAskedAbout) {
    const int m = member({{"EAN", "00042"}});
    extraCode(m, "998877", "T");
    owes(m, 500);
    entry(m, "998877", "2026-03-15T10:00:00");
    EXPECT_TRUE(service->CheckOutMember("998877"));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_TRUE(log.calls.contains("notice.ShowCheckOutResult(1,,)"));
}

}  // namespace
