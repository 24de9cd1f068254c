#include "frontdesk/mainwindow/AerobicTab.h"

namespace kelvora {
namespace {

const TimetableBoardDesign kRoomBoard{
    TabAerobic, false, "AerobicJoga", "Terem", "TEREM", "Terem :", "TEREMAZON", "Teremcsop", "Orarend", "ORAREND",
    "Orarendzar", "ORARENDZAR", "Aer", "AEROBIC", "Proc_Aerobic_Torles", "P_Aerobic_Modositas", 2,
    "DBLookupComboBox2", "Edit2", "Aerobic vonalkód", "CheckBox2", "Aerobic előjegyzés pipa", "DateTimePicker2",
    "Aerobic előjegyzés", {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit26", "DBEdit36"},
    "MyDBCheckBox1", "Aerobic telefonszámon visszahívtuk pipa", "BitBtn131", "Aerobic tagkeresés név alapján",
    "BitBtn146", nullptr, "GroupBox54", "Aerobic belépési színek", "%1. Aerobic belépés törlése",
    "%1. Aerobicra előjegyzett kijelölt tag beléptetése",
    {{{"GroupBox12", "AutosizeDBGrid10", "BitBtn49", "BitBtn50", "Panel26", "Panel27", "Panel28", "Panel113", "Panel29",
       "Panel125", "Panel126"},
      {"GroupBox13", "AutosizeDBGrid11", "BitBtn51", "BitBtn52", "Panel30", "Panel31", "Panel32", "Panel114", "Panel33",
       "Panel127", "Panel128"},
      {"GroupBox14", "AutosizeDBGrid12", "BitBtn53", "BitBtn54", "Panel34", "Panel35", "Panel36", "Panel115", "Panel37",
       "Panel129", "Panel130"},
      {"GroupBox15", "AutosizeDBGrid13", "BitBtn55", "BitBtn56", "Panel38", "Panel39", "Panel40", "Panel116", "Panel41",
       "Panel131", "Panel132"},
      {"GroupBox16", "AutosizeDBGrid14", "BitBtn57", "BitBtn58", "Panel42", "Panel43", "Panel44", "Panel117", "Panel45",
       "Panel133", "Panel134"},
      {"GroupBox17", "AutosizeDBGrid15", "BitBtn59", "BitBtn60", "Panel46", "Panel47", "Panel48", "Panel118", "Panel49",
       "Panel135", "Panel136"}}}};

}  // namespace

TAerobicTab::TAerobicTab(db::DataModule& dm, QWidget* parent) : TTimetableBoard(dm, kRoomBoard, parent) {}

}  // namespace kelvora
