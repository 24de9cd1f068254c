#pragma once
// The logo editors of other areas that the logos menu opens, each reached through a small
// interface named after its role; the program connects the real windows once they exist.
namespace kelvora {

// The membership-card logo window (TTagsagikartya).
class MembershipCardLogo {
public:
    virtual ~MembershipCardLogo() = default;
    virtual void showMembershipCardLogo() = 0;
};

// The printed-document logo editor (TTesilogo): 1 the A4 logo and back page, 2 the receipt logo.
class DocumentLogoEditor {
public:
    virtual ~DocumentLogoEditor() = default;
    virtual void LoadLogoImages(int kind) = 0;
    virtual void showLogoEditor() = 0;
};

}  // namespace kelvora
