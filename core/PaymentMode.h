#pragma once
// How money was paid, as one type for every area: the dialogs' buttons, the rules and the
// recorders speak of a PaymentMode, and its FIZMOD key is the one procmode::payment gives.
// Changing how a mode is booked starts here and in the SQL functions FIZMOD_* of the objects set.
#include "core/ProcedureModes.h"

namespace kelvora {

enum class PaymentMode {
    Cash = procmode::payment::kCash,
    Transfer = procmode::payment::kTransfer,
    MemberCard = procmode::payment::kMemberCard,
    Credit = procmode::payment::kCredit,
    Course = procmode::payment::kCourse,
    Unpaid = procmode::payment::kUnpaid,
    HolidayCheque = procmode::payment::kHolidayCheque,
    Voucher = procmode::payment::kVoucher,
    Mixed = procmode::payment::kMixed,
    Cheque = procmode::payment::kCheque,
    BankDeposit = procmode::payment::kBankDeposit,
    Consignment = procmode::payment::kConsignment,
    Employee = procmode::payment::kEmployee,
    BankCard = procmode::payment::kBankCard,
};

// FIZMODAZON as a row stores it.
constexpr int paymentKey(PaymentMode mode) { return static_cast<int>(mode); }

// A FIZMODAZON read back from a row or a list of the FIZMOD rows: a mode a club added to its
// FIZMOD rows has a key past the named ones and stays that key.
constexpr PaymentMode paymentModeOfKey(int key) { return static_cast<PaymentMode>(key); }

}  // namespace kelvora
