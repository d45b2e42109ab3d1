#pragma once

#include <QStringList>

class QLineEdit;

// The text boxes of an editor show what they hold from its first character:
// a value cut at its start reads as another one ("2345678" for "12345678").

// The box shows its text from the first character, unless the user is in it.
void ToStartUnlessEntered(QLineEdit* box);
// The same whenever the program puts a text into a box only it writes (a
// code in use, a count): QLineEdit would show its end.
void ShowFromStart(QLineEdit* readOnlyBox);

// Widens the box to show the longest of `texts` whole, up to the room of
// BoxCharactersAtMost digits, and to no less than BoxWidth where its
// maximum allows: a value far longer than any the setting is meant to hold
// must not widen the window.
void WidenFor(QLineEdit* box, const QStringList& texts);

// The width of a box that shows `text` whole, its caret beside it.
int WidthShowing(const QLineEdit* box, const QString& text);

inline constexpr int BoxWidth = 90;
inline constexpr int BoxCharactersAtMost = 20;
