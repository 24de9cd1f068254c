#pragma once
// The records the engine has read so far for the attachments of a database (through an index or
// in table order), and the pages it fetched, as its monitoring counts them: one attachment's, or every user attachment's
// but the monitor's own. Each look is a snapshot of its own, taken on an attachment of its own.
#include "database/Connection.h"
#include "database/Query.h"

#include <QString>
#include <string>

namespace kelvoratest {

class EngineReads {
public:
    static constexpr qint64 kEveryAttachment = -1;

    // `attachment`: the one whose reads are counted, or kEveryAttachment (the programs of a
    // tour attach on their own).
    EngineReads(const QString& path, qint64 attachment) : attachment_(attachment) {
        db::ConnectionParams p;
        p.database = path;
        p.password = QStringLiteral("masterkey");
        monitor_.attach(p);
    }

    qint64 total() {
        return summed(QStringLiteral("R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS"),
                      QStringLiteral("MON$RECORD_STATS"));
    }

    // The pages the engine has fetched so far for the same attachments (from its cache or the disk).
    qint64 pageFetches() { return summed(QStringLiteral("R.MON$PAGE_FETCHES"), QStringLiteral("MON$IO_STATS")); }

    // The statements that read most, for a failure message.
    std::string heaviest() {
        db::Query q(monitor_);
        q.setSql(
            QStringLiteral("select first 6 R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS, "
                           "cast(substring(S.MON$SQL_TEXT from 1 for 120) as varchar(120)) from MON$STATEMENTS S "
                           "join MON$RECORD_STATS R on R.MON$STAT_ID = S.MON$STAT_ID "
                           "where S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION and (:A < 0 or S.MON$ATTACHMENT_ID = :A) "
                           "order by 1 desc"));
        q.setParam(QStringLiteral("A"), attachment_);
        QString out;
        for (q.open(); !q.eof(); q.next())
            out += QStringLiteral("\n  %1 records: %2").arg(q.field(0).toLongLong()).arg(q.field(1).toString());
        q.close();
        monitor_.commit();
        return out.toStdString();
    }

private:
    // The sum of `what` over the counted attachments' rows of the statistics table `stats` (as R).
    qint64 summed(const QString& what, const QString& stats) {
        db::Query q(monitor_);
        q.setSql(QStringLiteral("select sum(%1) from MON$ATTACHMENTS A join %2 R on R.MON$STAT_ID = A.MON$STAT_ID "
                                "where A.MON$SYSTEM_FLAG = 0 and A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                "and (:A < 0 or A.MON$ATTACHMENT_ID = :A)")
                     .arg(what, stats));
        q.setParam(QStringLiteral("A"), attachment_);
        q.open();
        const qint64 n = q.eof() || q.field(0).isNull() ? -1 : q.field(0).toLongLong();
        q.close();
        monitor_.commit();
        return n;
    }

    db::Connection monitor_;
    qint64 attachment_;
};

}  // namespace kelvoratest
