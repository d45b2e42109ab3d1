#pragma once

#include "ControllerSimulator.h"
#include "MainFixture.h"
#include "platform/QtSerialPort.h"

// The main window over the controller simulator on COM 3, on a real serial
// port in place of the fixture's fake one. Serial mode on COM 3; a reply wait
// of seconds passes in a few passes of the event loop.
class SimulatorFixture : public MainFixture {
protected:
    SimulatorFixture()
    {
        context = std::make_unique<AppContext>(
            AppContext{tables, profile, dialogs, clock, log, ini(), simPort, simPorts, sound, notices});
    }
    // The window's link holds the port, which goes before the fixture's own members.
    ~SimulatorFixture() override { main.reset(); }
    void SetUp() override
    {
        ASSERT_FALSE(sim.devicePath().isEmpty()) << sim.error().toStdString();
        clock.onEvents([this] { clock.sleep(100); });
        setIniKey("ComPort", "3");
    }

    ControllerSimulator sim;
    ComPorts simPorts{[this](const QString& key) { return key == "COM3" ? sim.devicePath() : QString(); },
                      [] { return QStringList(); }};
    QtSerialPort simPort{[this](int n) { return simPorts.deviceFor(n); }};
};
