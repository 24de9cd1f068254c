/*
 * Supplies the pool version of the timetabled booking board. All behaviour comes from
 * TTimetableBoard; what differs is the constant table of widget names, captions, hints and data
 * names handed to its constructor. Changing a name here therefore changes the pool tab alone and
 * leaves the shared board code untouched.
 */
#include "frontdesk/mainwindow/UszasTab.h"

namespace kelvora {
namespace {

// The pool flag makes the board work with pools instead of rooms. The details list is matched by
// position, not by name: DBEdit21 stands for NEV, DBEdit22 for EAN and so on to DBEdit42 for TEL,
// so swapping two entries would swap their meaning. The slot rows are positional too, GroupBox38
// being slot 1 and GroupBox43 slot 6. A row left out would still compile, leaving null names for
// the last slot.
const TimetableBoardDesign kPoolBoard{
    .page = TabUszas,
    .pool = true,
    .name = "Uszas",
    .resources = "Medence",
    .resourceTable = "Medence",
    .resourceCaption = "Medence :",
    .resourceColumn = "MEDENCEAZON",
    .groups = "Medencecsop",
    .weekly = "UOrarend",
    .weeklyTable = "UORAREND",
    .frozen = "UOrarendzar",
    .frozenTable = "UORARENDZAR",
    .slotLists = "Uszas",
    .bookingTable = "USZAS",
    .lookup = "DBLookupComboBox7",
    .codeField = "Edit7",
    .codeHint = "Úszás vonalkód mező",
    .preBooking = "CheckBox6",
    .preBookingHint = "Úszás előjegyzés pipa",
    .datePicker = "DateTimePicker9",
    .dateHint = "Úszás előjegyzés",
    .details = {"DBEdit21", "DBEdit22", "DBEdit23", "DBEdit24", "DBEdit25", "DBEdit30", "DBEdit42"},
    .calledBack = "MyDBCheckBox5",
    .calledBackHint = "Úszás telefonszámon visszahívtuk pipa",
    .search = "BitBtn135",
    .searchHint = "Úszás tagkeresés név alapján",
    .unitSwitch = "BitBtn150",
    .groupEntry = "BitBtn106",
    .legend = "GroupBox56",
    .legendHint = "Úszás belépési színe",
    .minusHint = "%1. Úszás belépés törlése",
    .enterHint = "%1. Úszásra előjegyzett kijelölt tag beléptetése",
    .slotNames = {{
        {.box = "GroupBox38", .grid = "AutosizeDBGrid24", .minus = "BitBtn94", .enter = "BitBtn95", .time = "Panel77", .instructor = "Panel78", .classType = "Panel79", .entered = "Panel119", .coupon = "Panel80", .free = "Panel137", .booked = "Panel138"},
        {.box = "GroupBox39", .grid = "AutosizeDBGrid25", .minus = "BitBtn96", .enter = "BitBtn97", .time = "Panel81", .instructor = "Panel82", .classType = "Panel83", .entered = "Panel120", .coupon = "Panel84", .free = "Panel139", .booked = "Panel140"},
        {.box = "GroupBox40", .grid = "AutosizeDBGrid26", .minus = "BitBtn98", .enter = "BitBtn99", .time = "Panel85", .instructor = "Panel86", .classType = "Panel87", .entered = "Panel121", .coupon = "Panel88", .free = "Panel141", .booked = "Panel142"},
        {.box = "GroupBox41", .grid = "AutosizeDBGrid27", .minus = "BitBtn100", .enter = "BitBtn101", .time = "Panel89", .instructor = "Panel90", .classType = "Panel91", .entered = "Panel122", .coupon = "Panel92", .free = "Panel143", .booked = "Panel144"},
        {.box = "GroupBox42", .grid = "AutosizeDBGrid28", .minus = "BitBtn102", .enter = "BitBtn103", .time = "Panel93", .instructor = "Panel94", .classType = "Panel95", .entered = "Panel123", .coupon = "Panel96", .free = "Panel145", .booked = "Panel146"},
        {.box = "GroupBox43", .grid = "AutosizeDBGrid29", .minus = "BitBtn104", .enter = "BitBtn105", .time = "Panel97", .instructor = "Panel98", .classType = "Panel99", .entered = "Panel124", .coupon = "Panel100", .free = "Panel147", .booked = "Panel148"},
    }},
};

}  // namespace

// The base class keeps a reference to the design, not a copy. kPoolBoard has static storage, so it
// outlives the tab; a local or temporary table would leave that reference dangling.
TUszasTab::TUszasTab(db::DataModule& dm, QWidget* parent) : TTimetableBoard(dm, kPoolBoard, parent) {}

}  // namespace kelvora
