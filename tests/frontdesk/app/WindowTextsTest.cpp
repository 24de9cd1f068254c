// What every window of the four programs puts before the operator is Hungarian written for
// him: no column of the database under its own name ("EGYSEGRNEV"), no English word ("no
// printer is installed", "Cancel"). The windows are found from the programs themselves: every
// window each one declares, and the dialogs the launcher's login window holds.
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "query/VaduvProgram.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/ShownTexts.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QDialog>
#include <QTemporaryDir>

namespace {

using frontdesktest::EnglishWords;
using frontdesktest::RawColumnNames;
using frontdesktest::WindowTexts;

// Capital words that are Hungarian as they are, or the abbreviations the desk has always read.
const QSet<QString> kPlainWords{
    QStringLiteral("EAN"),     QStringLiteral("TAJ"),      QStringLiteral("NAP"),     QStringLiteral("KEDV"),
    QStringLiteral("MENNY"),   QStringLiteral("PULT"),     QStringLiteral("FIZETVE"), QStringLiteral("KASSZA"),
    QStringLiteral("CSOPORT"), QStringLiteral("JOG"),      QStringLiteral("PROGRAM"), QStringLiteral("KOMPONENS"),
    QStringLiteral("MOBIL"),   QStringLiteral("LEMONDTA"), QStringLiteral("ALKALOM"), QStringLiteral("SMS"),
    QStringLiteral("KSH"),     QStringLiteral("COM"),      QStringLiteral("VTSZ"),    QStringLiteral("RENDEL"),
    QStringLiteral("TEL"),     QStringLiteral("MEGJEGY"),  QStringLiteral("IG"),      QStringLiteral("KULCS")};

class WindowTextsTest : public kelvoratest::PreparedFrontDesk {
protected:
    QSet<QString> columnNames() {
        QSet<QString> names;
        for (const testsupport::Row& r :
             rows(QStringLiteral("select distinct trim(RDB$FIELD_NAME) as N from RDB$RELATION_FIELDS "
                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
            names.insert(r[QStringLiteral("N")].toString());
        return names;
    }

    static QStringList textsOf(const QList<QWidget*>& windows) {
        QStringList texts;
        for (const QWidget* w : windows) texts << WindowTexts(w);
        return texts;
    }
};

TEST_F(WindowTextsTest, EveryWindowOfTheFourProgramsSpeaksHungarian) {
    QStringList texts = textsOf(program->windows().everyWindow());

    zovoza::ZovozaProgram staff;
    staff.create();
    texts << textsOf(staff.windows().everyWindow());

    vaduv::VaduvProgram query;
    query.create();
    texts << textsOf(query.windows().everyWindow());

    QTemporaryDir launcherRoot;
    verevo::TDM launcherDm;
    verevo::TPassword login(launcherDm, launcherRoot.path(), QString());
    QList<QWidget*> launcherWindows{&login};
    for (QDialog* d : login.findChildren<QDialog*>()) launcherWindows << d;
    texts << textsOf(launcherWindows);

    ASSERT_GT(texts.size(), 1000) << "the windows were not found";
    const QSet<QString> columns = columnNames();
    ASSERT_TRUE(columns.contains(QStringLiteral("EGYSEGRNEV")) || columns.contains(QStringLiteral("MEGNEV")));
    const QStringList raw = RawColumnNames(texts, columns, kPlainWords);
    EXPECT_TRUE(raw.isEmpty()) << raw.join(u'\n').toStdString();
    const QStringList english = EnglishWords(texts);
    EXPECT_TRUE(english.isEmpty()) << english.join(u'\n').toStdString();
}

// The checks find what they look for.
TEST(WindowTextChecks, FindRawColumnsAndEnglish) {
    const QSet<QString> columns{QStringLiteral("EGYSEGRNEV"), QStringLiteral("OSSZEG"), QStringLiteral("EAN")};
    const QStringList texts{QStringLiteral("Kassza.DBGrid1: EGYSEGRNEV"),
                            QStringLiteral("Kassza.DBGrid1: ÖSSZEG"),
                            QStringLiteral("Kassza.Label1: OSSZEG :"),
                            QStringLiteral("Kassza.Label2: EAN kód"),
                            QStringLiteral("Kassza.Label3: no printer is installed"),
                            QStringLiteral("Kassza.Button: Cancel"),
                            QStringLiteral("Kassza.Label4: Mégse")};
    EXPECT_EQ(RawColumnNames(texts, columns, {QStringLiteral("EAN")}), QStringList({texts[0], texts[2]}));
    EXPECT_EQ(EnglishWords(texts), QStringList({texts[4], texts[5]}));
}

}  // namespace
