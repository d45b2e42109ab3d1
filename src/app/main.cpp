/*
 * Builds the program's services (clock, profile, dialogs, error log, serial port, sound output,
 * notices), hands them to the main window as one AppContext, then shows the splash and runs the
 * event loop. The loop ends, with code 0, only on the window's programEnded or the splash's
 * cancel.
 */
#include "link/ControllerLink.h"
#include "link/SignalEnding.h"
#include "store/AppContext.h"
#include "mainwindow/Splash.h"
#include "mainwindow/Version.h"
#include "mainwindow/ZarnMain.h"
#include "platform/ComPorts.h"
#include "platform/IniFileProfile.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/PulseSoundOutput.h"
#include "platform/SystemClock.h"
#include "platform/WheelGuard.h"
#include "store/AppHome.h"
#include "store/ErrorLog.h"
#include "store/SettingsNotices.h"
#include "store/SettingsTables.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramName);
    // The program ends only through File Exit or a cancelled start-up.
    QApplication::setQuitOnLastWindowClosed(false);
    const WheelGuard wheel(app);

    SystemClock clock;
    IniFileProfile profile(clock);
    QtDialogs dialogs;
    ErrorLog log;
    SettingsTables tables;
    const QString settingsFile = SettingsFilePath();
    const ComPorts comPorts(ComPorts::portsSection(profile, settingsFile));
    // The port finds each COM number's device through comPorts, captured by reference, so comPorts
    // is declared first and outlives it.
    QtSerialPort serial([&comPorts](int comNumber) { return comPorts.deviceFor(comNumber); });
    PulseSoundOutput sound(clock);
    SettingsNotices notices;
    AppContext context{tables, profile, dialogs, clock, log, settingsFile, serial, comPorts, sound, notices};

    ZarnMain main(context);
    // Made after the main window, since it takes the serial link of that window's controller.
    const SignalEnding ending(serial, sound, main.controller().serialLink());
    dialogs.setParent(&main);
    // Queued, so the exit runs from the event loop once the emitter's code has returned.
    QObject::connect(&main, &ZarnMain::programEnded, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    Splash splash(main);
    QObject::connect(&splash, &Splash::cancelled, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    splash.show();
    splash.raise();
    return app.exec();
}
