#include "frontdesk/mainwindow/UszasTab.h"

namespace kelvora {
namespace {

const TimetableBoardDesign kPoolBoard{
    TabUszas, true, "Uszas", "Medence", "Medence", "Medence :", "MEDENCEAZON", "Medencecsop", "UOrarend", "UORAREND",
    "UOrarendzar", "UORARENDZAR", "Uszas", "USZAS", "P_Uszas_Torles", "P_Uszas_Modositas", 8, "DBLookupComboBox7",
    "Edit7", "Úszás vonalkód mező", "CheckBox6", "Úszás előjegyzés pipa", "DateTimePicker9", "Úszás előjegyzés",
    {"DBEdit21", "DBEdit22", "DBEdit23", "DBEdit24", "DBEdit25", "DBEdit30", "DBEdit42"}, "MyDBCheckBox5",
    "Úszás telefonszámon visszahívtuk pipa", "BitBtn135", "Úszás tagkeresés név alapján", "BitBtn150", "BitBtn106",
    "GroupBox56", "Úszás belépési színe", "%1. Úszás belépés törlése", "%1. Úszásra előjegyzett kijelölt tag beléptetése",
    {{{"GroupBox38", "AutosizeDBGrid24", "BitBtn94", "BitBtn95", "Panel77", "Panel78", "Panel79", "Panel119", "Panel80",
       "Panel137", "Panel138"},
      {"GroupBox39", "AutosizeDBGrid25", "BitBtn96", "BitBtn97", "Panel81", "Panel82", "Panel83", "Panel120", "Panel84",
       "Panel139", "Panel140"},
      {"GroupBox40", "AutosizeDBGrid26", "BitBtn98", "BitBtn99", "Panel85", "Panel86", "Panel87", "Panel121", "Panel88",
       "Panel141", "Panel142"},
      {"GroupBox41", "AutosizeDBGrid27", "BitBtn100", "BitBtn101", "Panel89", "Panel90", "Panel91", "Panel122", "Panel92",
       "Panel143", "Panel144"},
      {"GroupBox42", "AutosizeDBGrid28", "BitBtn102", "BitBtn103", "Panel93", "Panel94", "Panel95", "Panel123", "Panel96",
       "Panel145", "Panel146"},
      {"GroupBox43", "AutosizeDBGrid29", "BitBtn104", "BitBtn105", "Panel97", "Panel98", "Panel99", "Panel124", "Panel100",
       "Panel147", "Panel148"}}}};

}  // namespace

TUszasTab::TUszasTab(db::DataModule& dm, QWidget* parent) : TTimetableBoard(dm, kPoolBoard, parent) {}

}  // namespace kelvora
