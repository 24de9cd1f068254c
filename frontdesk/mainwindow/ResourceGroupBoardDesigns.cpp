// The three resource-group boards: each one's tables, procedures and designer names.
#include "frontdesk/mainwindow/ResourceGroupBoard.h"

namespace kelvora {

const ResourceBoardDesign& SunbedBoardDesign() {
    static const ResourceBoardDesign s{
        TabSzoli, "Gepekcsop", "Gepekcsop", "MAXGEPSZAM", "Gepek", "Szoli", "GEPEKCSOPAZON", "P_Szoli_Zseton",
        "Proc_Szoli_Torles", "P_Szoli_Modositas", 3, &BoardUnits::GetSelectedSunbed, &BoardUnits::setSelectedSunbed,
        "Edit3", "Szoli vonalkód mező", "DBLookupComboBox3", "Géptípus :", "CheckBox3", "Szoli előjegyzés pipa",
        "DateTimePicker3", nullptr, false,
        {4, 5, 6, 7}, {2, 3, 4, 5}, {18, 19, 20, 21}, {6, 7, 8, 9}, {52, 53, 54, 55}, {29, 30, 31, 32},
        {28, 33, 34, 35}, {6, 7, 8, 9, 10, 27, 39},
        "MyDBCheckBox2", "Szoli telefonszámon visszahívtuk pipa", "BitBtn132", "Szoli tagkeresés név alapján",
        "BitBtn147", "Szoli belépés törlése", "Szolira előjegyzett kijelölt tag beléptetése"};
    return s;
}

const ResourceBoardDesign& CourtBoardDesign() {
    static const ResourceBoardDesign s{
        TabFallabda, "Palyakcsop", "Palyakcsop", "MAXPALYASZAM", "Palyak", "Fall", "PALYAKCSOPAZON", "P_Fall_Zseton",
        "Proc_Fall_Torles", "P_Fall_Modositas", 5, &BoardUnits::GetSelectedCourt, &BoardUnits::setSelectedCourt,
        "Edit4", "Fallabda vonalkód mező", "DBLookupComboBox4", "Pálya :", "CheckBox4", "Fallabda előjegyzés pipa",
        "DateTimePicker4", "Panel11", true,
        {8, 9, 10, 11}, {6, 7, 8, 9}, {22, 23, 24, 25}, {14, 15, 16, 17}, {56, 57, 58, 59}, {39, 41, 43, 45},
        {40, 42, 44, 46}, {11, 12, 13, 14, 15, 28, 40},
        "MyDBCheckBox3", "Fallabda telefonszámon visszahívtuk pipa", "BitBtn133", "Fallabda tagkeresés név alapján",
        "BitBtn148", "Fallabda belépés törlése", "Fallabdára előjegyzett kijelölt tag beléptetése"};
    return s;
}

const ResourceBoardDesign& MassageBoardDesign() {
    static const ResourceBoardDesign s{
        TabMasszazs, "Agyakcsop", "Agyakcsop", "MAXAGYSZAM", "Agyak", "Agy", "AGYAKCSOPAZON", "P_Agy_Zseton",
        "P_Agy_Torles", "P_Agy_Modositas", 7, &BoardUnits::GetSelectedMassageBed, &BoardUnits::setSelectedMassageBed,
        "Edit6", "Masszázs vonalkód mező", "DBLookupComboBox6", "Géptípus :", "CheckBox5", "Masszázs előjegyzés pipa",
        "DateTimePicker7", nullptr, false,
        {29, 30, 31, 32}, {19, 20, 21, 22}, {63, 66, 69, 72}, {62, 65, 68, 71}, {64, 67, 70, 73}, {81, 83, 85, 87},
        {82, 84, 86, 88}, {16, 17, 18, 19, 20, 29, 41},
        "MyDBCheckBox4", "Masszázs telefonszámon visszahívtuk pipa", "BitBtn134", "Masszázs tagkeresés név alapján",
        "BitBtn149", "Masszázs belépés törlése", "Masszázsra előjegyzett kijelölt tag beléptetése"};
    return s;
}

}  // namespace kelvora
