#include "core/FrontDeskTabs.h"

#include "shared/WindowRegistry.h"

#include <array>

namespace kelvora {
namespace {

struct TabDesign {
    const char* sheet;
    const char* caption;
    const char* codeField;
};

const std::array<TabDesign, kFrontDeskTabCount> kTabs{{
    {"TabSheet1", "Főmenü", "Edit1"},
    {"TabSheet3", "Aerobic - Jóga", "Edit2"},
    {"TabSheet4", "Szoli - Szauna", "Edit3"},
    {"TabSheet5", "Fallabda", "Edit4"},
    {"TabSheet7", "Masszázs", "Edit6"},
    {"TabSheet8", "Úszás", "Edit7"},
    {"TabSheet9", "Tanfolyamok", "Edit5"},
    {"TabSheet6", "Pénzügy", ""},
    {"TabSheet2", "Beállítások", ""},
}};

}  // namespace

QString TabSheetName(int page) {
    return page >= 0 && page < kFrontDeskTabCount ? QString::fromLatin1(kTabs[page].sheet) : QString();
}

QString DesignTabCaption(int page) {
    return page >= 0 && page < kFrontDeskTabCount ? QString::fromUtf8(kTabs[page].caption) : QString();
}

QString TabCodeField(int page) {
    return page >= 0 && page < kFrontDeskTabCount ? QString::fromLatin1(kTabs[page].codeField) : QString();
}

FrontDeskFrame* FindFrontDeskFrame(const ui::WindowRegistry& windows) {
    return dynamic_cast<FrontDeskFrame*>(windows.find(QStringLiteral("Form1")));
}

}  // namespace kelvora
