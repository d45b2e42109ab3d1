#pragma once

#include <QFontMetrics>
#include <QStringList>

class QLineEdit;

// The text boxes of an editor show what they hold from its first character:
// a value cut at its start reads as another one ("2345678" for "12345678").

// The box shows its text from the first character, unless the user is in it.
void ToStartUnlessEntered(QLineEdit* box);
// The same whenever the program puts a text into a box only it writes (a
// code in use, a count): QLineEdit would show its end.
void ShowFromStart(QLineEdit* readOnlyBox);


// Sizes the text boxes of one editor, which share a font and a style: what
// lies around the text is measured once, not for each of a hundred boxes.
class BoxSizer {
public:
    explicit BoxSizer(const QLineEdit& sample);

    // Widens the box to show `text` whole, up to the room of
    // BoxCharactersAtMost digits, and to no less than BoxWidth where its
    // maximum allows: a value far longer than any the setting is meant to
    // hold must not widen the window.
    void widen(QLineEdit* box, const QString& text) const;
    // The text of `texts` that is widest.
    QString widest(const QStringList& texts) const;

private:
    QFontMetrics m_metrics;
    int m_around; // frame, margins and caret
    int m_most;
};

inline constexpr int BoxWidth = 90;
inline constexpr int BoxCharactersAtMost = 20;
