/*
 * Intake rules that turn a control's text into its working copy, most of them thin wrappers over
 * the text helpers; UpperCollapsed upper-cases first and then collapses the blanks.
 */
#include "editors/FieldForms.h"

#include "store/TextHelpers.h"
#include "store/rules/SchedulerRules.h"

namespace Intake {

QString AsTyped(const QString& text) { return text; }
QString Trimmed(const QString& text) { return text.trimmed(); }
QString Number(const QString& text) { return LeadingNumberText(text); }
// Empty text is returned as it is instead of going through Number.
QString NumberOrEmpty(const QString& text) { return text.isEmpty() ? text : Number(text); }
QString Upper(const QString& text) { return UpperLatin1(text); }
QString Code(const QString& text) { return UpperLatin1(text.trimmed()); }

QString UpperCollapsed(const QString& text)
{
    QString out = UpperLatin1(text);
    return CollapseSpaces(out);
}

QString DashAsA(const QString& text) { return ControllerCorrection(text); }

} // namespace Intake

