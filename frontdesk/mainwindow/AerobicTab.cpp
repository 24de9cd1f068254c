/*
 * Describes the room board as data and leaves the behaviour to the shared timetable board. One
 * constant design names the data module's lists, the database tables, the captions and hints, and
 * the control names that the board gives its parts. The tab's constructor hands this design to
 * TTimetableBoard, and the day and room calls of the tab go on to that base. To change what the
 * board reads or how a control is called, change the design, not the class.
 */
#include "frontdesk/mainwindow/AerobicTab.h"

namespace kelvora {
namespace {

// The designated initialisers must keep the order in which TimetableBoardDesign declares its
// fields, or the file does not compile. slotLists is a prefix: BoardLists appends the slot number,
// so "Aer" and slot 3 give the list "Aer3", and the six rows of slotNames stand for Aer1 to Aer6.
// The names follow the numbering of the designer, which jumps between columns, so copy them and do
// not compute them. groupEntry is null because this design names no such control.
const TimetableBoardDesign kRoomBoard{
    .page = TabAerobic,
    .pool = false,
    .name = "AerobicJoga",
    .resources = "Terem",
    .resourceTable = "TEREM",
    .resourceCaption = "Terem :",
    .resourceColumn = "TEREMAZON",
    .groups = "Teremcsop",
    .weekly = "Orarend",
    .weeklyTable = "ORAREND",
    .frozen = "Orarendzar",
    .frozenTable = "ORARENDZAR",
    .slotLists = "Aer",
    .bookingTable = "AEROBIC",
    .lookup = "DBLookupComboBox2",
    .codeField = "Edit2",
    .codeHint = "Aerobic vonalkód",
    .preBooking = "CheckBox2",
    .preBookingHint = "Aerobic előjegyzés pipa",
    .datePicker = "DateTimePicker2",
    .dateHint = "Aerobic előjegyzés",
    .details = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit26", "DBEdit36"},
    .calledBack = "MyDBCheckBox1",
    .calledBackHint = "Aerobic telefonszámon visszahívtuk pipa",
    .search = "BitBtn131",
    .searchHint = "Aerobic tagkeresés név alapján",
    .unitSwitch = "BitBtn146",
    .groupEntry = nullptr,
    .legend = "GroupBox54",
    .legendHint = "Aerobic belépési színek",
    .minusHint = "%1. Aerobic belépés törlése",
    .enterHint = "%1. Aerobicra előjegyzett kijelölt tag beléptetése",
    .slotNames = {{
        {.box = "GroupBox12", .grid = "AutosizeDBGrid10", .minus = "BitBtn49", .enter = "BitBtn50", .time = "Panel26", .instructor = "Panel27", .classType = "Panel28", .entered = "Panel113", .coupon = "Panel29", .free = "Panel125", .booked = "Panel126"},
        {.box = "GroupBox13", .grid = "AutosizeDBGrid11", .minus = "BitBtn51", .enter = "BitBtn52", .time = "Panel30", .instructor = "Panel31", .classType = "Panel32", .entered = "Panel114", .coupon = "Panel33", .free = "Panel127", .booked = "Panel128"},
        {.box = "GroupBox14", .grid = "AutosizeDBGrid12", .minus = "BitBtn53", .enter = "BitBtn54", .time = "Panel34", .instructor = "Panel35", .classType = "Panel36", .entered = "Panel115", .coupon = "Panel37", .free = "Panel129", .booked = "Panel130"},
        {.box = "GroupBox15", .grid = "AutosizeDBGrid13", .minus = "BitBtn55", .enter = "BitBtn56", .time = "Panel38", .instructor = "Panel39", .classType = "Panel40", .entered = "Panel116", .coupon = "Panel41", .free = "Panel131", .booked = "Panel132"},
        {.box = "GroupBox16", .grid = "AutosizeDBGrid14", .minus = "BitBtn57", .enter = "BitBtn58", .time = "Panel42", .instructor = "Panel43", .classType = "Panel44", .entered = "Panel117", .coupon = "Panel45", .free = "Panel133", .booked = "Panel134"},
        {.box = "GroupBox17", .grid = "AutosizeDBGrid15", .minus = "BitBtn59", .enter = "BitBtn60", .time = "Panel46", .instructor = "Panel47", .classType = "Panel48", .entered = "Panel118", .coupon = "Panel49", .free = "Panel135", .booked = "Panel136"},
    }},
};

}  // namespace

TAerobicTab::TAerobicTab(db::DataModule& dm, QWidget* parent) : TTimetableBoard(dm, kRoomBoard, parent) {}

}  // namespace kelvora
