#pragma once

#include <QString>

// How a control's text becomes the working copy.
using IntakeRule = QString (*)(const QString& text);

namespace Intake {
QString AsTyped(const QString& text);
QString Trimmed(const QString& text); // leading and trailing blanks removed
QString Number(const QString& text);  // the leading number as decimal digits: "007" gives "7", "" gives "0"
// The same, but an emptied box stays empty: it stores what it shows.
QString NumberOrEmpty(const QString& text);
QString Upper(const QString& text);   // upper-cased; the box keeps what was typed
QString Code(const QString& text);    // a DTMF code: trimmed and upper-cased, "a1 " gives "A1"
// Upper-cased, blanks at the ends dropped and every run of blanks one blank.
QString UpperCollapsed(const QString& text);
// A leading "-" stored as "A", which the controller reads as minus.
QString DashAsA(const QString& text);
} // namespace Intake

// How the stored text becomes the copy when the editor loads. A load form
// writes the same value as the editor keeps it ("05" as "5", "-5" as the
// controller's "A5"): the load puts it into the tables too, with no flag and
// the saved state kept, so a file just opened is no change, and its next
// Save writes that form.
struct LoadRule {
    // The copy made of the stored text; null: the field's intake makes it.
    QString (*form)(const QString& stored) = nullptr;
    // The control shows the stored text trimmed, and its blanks at the ends
    // are no change: the copy is the stored text while the control shows it
    // so ("4 5 6 " shown as "4 5 6").
    bool shownTrimmed = false;
};

namespace LoadForm {
inline QString AsIs(const QString& stored) { return stored; }
inline QString TrimmedText(const QString& stored) { return stored.trimmed(); }

inline constexpr LoadRule AsStored{&AsIs};
inline constexpr LoadRule Trimmed{&TrimmedText};
// As the control's change rule takes it ("05" as "5").
inline constexpr LoadRule ThroughIntake{nullptr};
inline constexpr LoadRule ShownTrimmed{&AsIs, true};
} // namespace LoadForm
