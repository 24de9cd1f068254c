#pragma once
// The dialogs the "Pénzügy" tab's "+" opens, by their roles. Each is shown modally after
// its sign ("+" or "-") and kind are set; nothing is read back.
#include "shared/Messages.h"

#include <QString>

namespace kelvora {

class PenzugyDialogs {
public:
    virtual ~PenzugyDialogs() = default;
    // Other cash in and out (TEgyebbekifizetesek): kind "Egyéb", "Főkassza" or "Váltókassza".
    virtual void openCashInOut(const QString& sign, const QString& kind) = 0;
    // Instructor and staff pay (TOktatokbekifizetese): kind "Oktató" or "Dolgozó".
    virtual void openStaffPay(const QString& sign, const QString& kind) = 0;
    // Member-card balance (TTagsagiraosszeg), its member fields open for editing.
    virtual void openMemberCardBalance(const QString& sign) = 0;
};

// Until a dialog's own window is built the operator is told so.
class UnavailablePenzugyDialogs : public PenzugyDialogs {
public:
    void openCashInOut(const QString&, const QString&) override { unavailable(); }
    void openStaffPay(const QString&, const QString&) override { unavailable(); }
    void openMemberCardBalance(const QString&) override { unavailable(); }

private:
    static void unavailable() { ui::Messages::info(QStringLiteral("Ez a funkció még nem érhető el.")); }
};

}  // namespace kelvora
