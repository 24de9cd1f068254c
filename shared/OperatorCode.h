#pragma once

#include <QString>

// Operator codes (ALK.JELSZO). A code is at most 10 characters and is compared
// upper-cased; the database keeps only a salted Argon2id hash of it, so the
// code cannot be read back from the row.

inline constexpr int kOperatorCodeMaxLength = 10;

// Upper-cases the letters a to z; every other character stays as typed.
QString NormaliseOperatorCode(const QString& code);

// True when the code keeps the length rule (the empty code is allowed).
bool IsValidOperatorCode(const QString& code);
// What a code field called `caption` says of a code that breaks the length rule. Code
// fields cut nothing: a longer code is refused by the field's name, never stored shortened.
QString OperatorCodeTooLongMessage(const QString& caption);

// The stored form of a code: crypto_pwhash_str (Argon2id, interactive limits)
// of the normalised code. Throws std::invalid_argument for a code longer than
// 10 characters and std::runtime_error when the hash cannot be computed.
QString HashOperatorCode(const QString& code);

// Cost of new hashes. Programs keep the default; test programs lower it so that
// thousands of hashes stay cheap (a stored hash carries its own cost, so
// verification follows whatever cost made it).
enum class OperatorCodeHashCost { Interactive, Minimum };
void SetOperatorCodeHashCost(OperatorCodeHashCost cost);

// True when the typed code, normalised, matches the stored hash. A stored value
// that is empty or not a hash (an operator without a code) matches nothing.
bool VerifyOperatorCode(const QString& code, const QString& stored);
