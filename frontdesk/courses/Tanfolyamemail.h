#pragma once
// TTanfolyamemail: "E-mail küldés" sends one letter to the people enrolled on the selected
// course, one message each to those ticked with a usable address, and lists whom it reached;
// letters are saved and loaded again through TEmailkibeolvas.
#include "core/SmtpMail.h"
#include "frontdesk/courses/CourseDialogsData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class Tanfolyamemail;
}
namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class Session;

class TEmailkibeolvas;

inline const QString kCourseMailDone = QStringLiteral("E-mail küldés kész !");

class TTanfolyamemail : public QDialog {
    Q_OBJECT
public:
    TTanfolyamemail(db::DataModule& dm, const Session& session, TEmailkibeolvas& letters,
                    const Clock& clock = Clock::system(), MailSender send = SendMail, QWidget* parent = nullptr);
    ~TTanfolyamemail() override;

    // The address test of the recipients.
    static bool IsValidEmail(const QString& address) { return IsValidEmailAddress(address); }
    // The sign-up window's "E".
    void mailCourseMembers() { exec(); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void onSendClicked();
    void onSaveClicked();
    void onLoadClicked();
    void onAttachmentClicked();
    void onAllMembersClicked();
    void onGridClicked(const QModelIndex& index);
    void onCloseClicked();

    db::DataModule& dm_;
    const Session& session_;
    CourseDialogsData data_;
    TEmailkibeolvas& letters_;
    const Clock& clock_;
    MailSender send_;
    std::unique_ptr<Ui::Tanfolyamemail> ui_;
    QLineEdit* subjectEdit_ = nullptr;
    QLineEdit* attachmentEdit_ = nullptr;
    QPlainTextEdit* letterEdit_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QCheckBox* allMembersBox_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    ui::TAutosizeDBGrid* grid_ = nullptr;
};

}  // namespace kelvora
