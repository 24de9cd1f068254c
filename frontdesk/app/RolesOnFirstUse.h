#pragma once
// Roles whose window is created the first time the role is used, so the start creates
// only the windows the main window shows. Each stands in the wiring where the window
// itself stood; a question that only a used window can answer is answered without it.
#include "core/FrontDeskWindows.h"
#include "shared/WindowRegistry.h"

#include <QObject>
#include <QString>

namespace kelvora {

// The role `Role` of the window `Window` of that name.
template <class Role, class Window>
class OnFirstUse : public QObject, public Role {
public:
    OnFirstUse(const ui::WindowRegistry& windows, QString name, QObject* owner)
        : QObject(owner), windows_(windows), name_(std::move(name)) {}

protected:
    Role& window() const { return *windows_.get<Window>(name_); }
    bool used() const { return windows_.isCreated(name_); }

private:
    const ui::WindowRegistry& windows_;
    QString name_;
};

template <class Window>
class BackupQuestionOnFirstUse final : public OnFirstUse<BackupQuestion, Window> {
public:
    using OnFirstUse<BackupQuestion, Window>::OnFirstUse;
    void askBackup() override { this->window().askBackup(); }
};

template <class Window>
class PassSaleOnFirstUse final : public OnFirstUse<PassSale, Window> {
public:
    using OnFirstUse<PassSale, Window>::OnFirstUse;
    void startPassSale() override { this->window().startPassSale(); }
};

template <class Window>
class NewMemberWizardOnFirstUse final : public OnFirstUse<NewMemberWizard, Window> {
public:
    using OnFirstUse<NewMemberWizard, Window>::OnFirstUse;
    void startNewMember() override { this->window().startNewMember(); }
};

template <class Window>
class TillOnFirstUse final : public OnFirstUse<TillWindow, Window> {
public:
    using OnFirstUse<TillWindow, Window>::OnFirstUse;
    void showTill() override { this->window().showTill(); }
    // A till never opened asked nothing.
    bool ExitRequested() const override { return this->used() && this->window().ExitRequested(); }
};

template <class Window>
class MemberSearchOnFirstUse final : public OnFirstUse<MemberSearch, Window> {
public:
    using OnFirstUse<MemberSearch, Window>::OnFirstUse;
    bool searchMember() override { return this->window().searchMember(); }
    QString chosenMemberCode() const override { return this->used() ? this->window().chosenMemberCode() : QString(); }
};

template <class Window>
class SlotChangeOnFirstUse final : public OnFirstUse<SlotChangeDialog, Window> {
public:
    using OnFirstUse<SlotChangeDialog, Window>::OnFirstUse;
    void SetSlotSource(int kind) override { this->window().SetSlotSource(kind); }
    void showSlotChange() override { this->window().showSlotChange(); }
};

template <class Window>
class SoldPassChangeOnFirstUse final : public OnFirstUse<SoldPassChange, Window> {
public:
    using OnFirstUse<SoldPassChange, Window>::OnFirstUse;
    void changeSelectedPass(const QString& sign) override { this->window().changeSelectedPass(sign); }
};

template <class Window>
class PassDeletionOnFirstUse final : public OnFirstUse<PassDeletion, Window> {
public:
    using OnFirstUse<PassDeletion, Window>::OnFirstUse;
    void deleteSelectedPass() override { this->window().deleteSelectedPass(); }
};

template <class Window>
class PassHistoryOnFirstUse final : public OnFirstUse<PassHistory, Window> {
public:
    using OnFirstUse<PassHistory, Window>::OnFirstUse;
    void showPassHistory(int source) override { this->window().showPassHistory(source); }
};

template <class Window>
class PassReprintOnFirstUse final : public OnFirstUse<PassReprint, Window> {
public:
    using OnFirstUse<PassReprint, Window>::OnFirstUse;
    void showPassReprint() override { this->window().showPassReprint(); }
};

template <class Window>
class MemberCardPrintOnFirstUse final : public OnFirstUse<MemberCardPrint, Window> {
public:
    using OnFirstUse<MemberCardPrint, Window>::OnFirstUse;
    void PrintMemberCard(int memberId) override { this->window().PrintMemberCard(memberId); }
};

}  // namespace kelvora
