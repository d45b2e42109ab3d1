#pragma once

#include <QString>

// The sixteen DTMF keys with their tone pairs.
struct KeyTone {
    const char* name;
    const char* alias; // the numeric name of a key that is no digit
    int low;
    int high;
};

// The key of that name ("5", "*", "A") or numeric name ("11"-"16"); null for none.
const KeyTone* FindKey(const QString& name);
// One of the sixteen keys by its own character: "0"-"9", "*", "#", "A"-"D".
bool IsDtmfKey(QChar c);
// The character as the tone player takes it: a lower-case letter a-d as its
// key, every other character as it stands, so that a message quotes what the
// file holds ("\u00FF", not a capital Latin-1 has no room for).
QChar AsDtmfKey(QChar c);
QString AsDtmfKeys(QString text);
// The key the controller numbers 1-16: "1"-"9", 10 "0", 11 "*", 12 "#", 13-16
// "A"-"D". Empty for any other number.
QString DtmfKeyOfNumber(int number);
