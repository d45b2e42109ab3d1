/*
 * Opens the serial port chosen by the settings, only to check that it exists. CheckComPort closes
 * any open port first, uses the DTMF port value in DTMF mode and the normal one otherwise, and
 * closes again after a successful open. PortMessage adds the failure reason, plus a group hint
 * when access was denied.
 */
#include "mainwindow/PortTest.h"

#include "mainwindow/Version.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"
#include "store/rules/SendRelations.h"

QString PortMessage(const QString& fixedText, const Status& failure)
{
    QString text = fixedText + QLatin1Char('\n') + failure.reason();
    if (failure.reason().contains(QLatin1String("Permission denied"), Qt::CaseInsensitive))
        text += QStringLiteral("\nYour user must belong to the group that owns the device "
                               "(often \"dialout\"); log in again after joining it.");
    return text;
}

void CheckComPort(SettingsTables& t, SerialPort& port, Dialogs& dialogs)
{
    if (port.isOpen())
        port.close();
    const QString& number = DtmfMode(t) ? t.DTMFComPortValue : t.ComPortValue;
    // Only the number the setting text starts with is used.
    port.setPortNumber(static_cast<int>(LeadingNumber(number)));
    const Status opened = port.open();
    if (!opened) {
        dialogs.message(ProgramName,
                        PortMessage(QStringLiteral("Sorry, that Comport does not exist on your system. "
                                                   "Please try again"),
                                    opened));
        return;
    }
    port.close();
}
