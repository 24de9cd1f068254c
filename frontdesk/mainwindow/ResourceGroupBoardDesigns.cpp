// The three resource-group boards: each one's tables and designer names.
#include "frontdesk/mainwindow/ResourceGroupBoard.h"

namespace kelvora {

// The design is a function-local static, built at the first call and kept until the program ends,
// so a caller may hold on to the reference. The designated initializers must stand in the order in
// which ResourceBoardDesign declares its members, and a member left out takes its default. Here
// that is dateLabelRereadsFirst, which only the court board sets.
const ResourceBoardDesign& SunbedBoardDesign() {
    // Seven of the lists hold four numbers and are read by position: the second item has box 5,
    // grid 3, name panel 19, token panel 7, head panel 53, minus button 30 and B button 33. The
    // numbers follow the form, not a formula. The B buttons go 28, 33, 34, 35 beside minus buttons
    // 29 to 32, so an entry cannot be computed from its neighbour.
    static const ResourceBoardDesign s{.tab = TabSzoli,
                                       .groupFamily = ResourceGroups::Machines,
                                       .maxItemsField = "MAXGEPSZAM",
                                       .groupKeyParam = "GEPEKCSOPAZON",
                                       .tokenProc = "P_Szoli_Zseton",
                                       .selected = &BoardUnits::GetSelectedSunbed,
                                       .setSelected = &BoardUnits::setSelectedSunbed,
                                       .codeField = "Edit3",
                                       .codeHint = "Szoli vonalkód mező",
                                       .groupLookup = "DBLookupComboBox3",
                                       .groupLabel = "Géptípus :",
                                       .preBookingBox = "CheckBox3",
                                       .preBookingHint = "Szoli előjegyzés pipa",
                                       .datePicker = "DateTimePicker3",
                                       .dateLabel = nullptr,
                                       .itemBoxes = {4, 5, 6, 7},
                                       .grids = {2, 3, 4, 5},
                                       .namePanels = {18, 19, 20, 21},
                                       .tokenPanels = {6, 7, 8, 9},
                                       .headPanels = {52, 53, 54, 55},
                                       .minusButtons = {29, 30, 31, 32},
                                       .bButtons = {28, 33, 34, 35},
                                       .detailEdits = {6, 7, 8, 9, 10, 27, 39},
                                       .calledBackBox = "MyDBCheckBox2",
                                       .calledBackHint = "Szoli telefonszámon visszahívtuk pipa",
                                       .searchButton = "BitBtn132",
                                       .searchHint = "Szoli tagkeresés név alapján",
                                       .unitButton = "BitBtn147",
                                       .minusHint = "Szoli belépés törlése",
                                       .bHint = "Szolira előjegyzett kijelölt tag beléptetése"};
    // s is const and returned by reference, so the callers share one object and none can alter it
    // for the next.
    return s;
}

// selected and setSelected form a pair and have to name the same kind of unit, or a choice would
// be stored for one board and read back from another. groupFamily, maxItemsField, groupKeyParam
// and tokenProc belong together in the same way: change one and the others have to follow.
const ResourceBoardDesign& CourtBoardDesign() {
    // Of the three designs this one alone has a date label, Panel11, and sets
    // dateLabelRereadsFirst; the other two pass nullptr and leave the flag out. Minus and B
    // buttons alternate here: 39 and 40 for the first item, 41 and 42 for the second, up to 45 and
    // 46 for the fourth. detailEdits is no plain run either: 11 to 15, then 28 and 40.
    static const ResourceBoardDesign s{.tab = TabFallabda,
                                       .groupFamily = ResourceGroups::Courts,
                                       .maxItemsField = "MAXPALYASZAM",
                                       .groupKeyParam = "PALYAKCSOPAZON",
                                       .tokenProc = "P_Fall_Zseton",
                                       .selected = &BoardUnits::GetSelectedCourt,
                                       .setSelected = &BoardUnits::setSelectedCourt,
                                       .codeField = "Edit4",
                                       .codeHint = "Fallabda vonalkód mező",
                                       .groupLookup = "DBLookupComboBox4",
                                       .groupLabel = "Pálya :",
                                       .preBookingBox = "CheckBox4",
                                       .preBookingHint = "Fallabda előjegyzés pipa",
                                       .datePicker = "DateTimePicker4",
                                       .dateLabel = "Panel11",
                                       .dateLabelRereadsFirst = true,
                                       .itemBoxes = {8, 9, 10, 11},
                                       .grids = {6, 7, 8, 9},
                                       .namePanels = {22, 23, 24, 25},
                                       .tokenPanels = {14, 15, 16, 17},
                                       .headPanels = {56, 57, 58, 59},
                                       .minusButtons = {39, 41, 43, 45},
                                       .bButtons = {40, 42, 44, 46},
                                       .detailEdits = {11, 12, 13, 14, 15, 28, 40},
                                       .calledBackBox = "MyDBCheckBox3",
                                       .calledBackHint = "Fallabda telefonszámon visszahívtuk pipa",
                                       .searchButton = "BitBtn133",
                                       .searchHint = "Fallabda tagkeresés név alapján",
                                       .unitButton = "BitBtn148",
                                       .minusHint = "Fallabda belépés törlése",
                                       .bHint = "Fallabdára előjegyzett kijelölt tag beléptetése"};
    return s;
}

// No grid, item box, panel or button number occurs in two of the three designs: the grids, for
// example, are 2 to 5, 6 to 9 and 19 to 22. Keep it so when adding a board, since a shared number
// would stand for two controls.
const ResourceBoardDesign& MassageBoardDesign() {
    // The panels are interleaved by item: the first has token panel 62, name panel 63 and head
    // panel 64, the second 65, 66 and 67. These three lists therefore step by three, the button
    // lists by two, and the boxes and grids by one.
    static const ResourceBoardDesign s{.tab = TabMasszazs,
                                       .groupFamily = ResourceGroups::MassageBeds,
                                       .maxItemsField = "MAXAGYSZAM",
                                       .groupKeyParam = "AGYAKCSOPAZON",
                                       .tokenProc = "P_Agy_Zseton",
                                       .selected = &BoardUnits::GetSelectedMassageBed,
                                       .setSelected = &BoardUnits::setSelectedMassageBed,
                                       .codeField = "Edit6",
                                       .codeHint = "Masszázs vonalkód mező",
                                       .groupLookup = "DBLookupComboBox6",
                                       .groupLabel = "Géptípus :",
                                       .preBookingBox = "CheckBox5",
                                       .preBookingHint = "Masszázs előjegyzés pipa",
                                       .datePicker = "DateTimePicker7",
                                       .dateLabel = nullptr,
                                       .itemBoxes = {29, 30, 31, 32},
                                       .grids = {19, 20, 21, 22},
                                       .namePanels = {63, 66, 69, 72},
                                       .tokenPanels = {62, 65, 68, 71},
                                       .headPanels = {64, 67, 70, 73},
                                       .minusButtons = {81, 83, 85, 87},
                                       .bButtons = {82, 84, 86, 88},
                                       .detailEdits = {16, 17, 18, 19, 20, 29, 41},
                                       .calledBackBox = "MyDBCheckBox4",
                                       .calledBackHint = "Masszázs telefonszámon visszahívtuk pipa",
                                       .searchButton = "BitBtn134",
                                       .searchHint = "Masszázs tagkeresés név alapján",
                                       .unitButton = "BitBtn149",
                                       .minusHint = "Masszázs belépés törlése",
                                       .bHint = "Masszázsra előjegyzett kijelölt tag beléptetése"};
    return s;
}

}  // namespace kelvora
