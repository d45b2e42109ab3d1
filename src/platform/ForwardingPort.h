#pragma once

#include "platform/SerialPort.h"

// A port that hands every call to another one: the base of a port that
// watches or checks some calls of the port it stands in front of.
class ForwardingPort : public SerialPort {
public:
    explicit ForwardingPort(SerialPort& port) : m_port(port) {}

    void setPortNumber(int comNumber) override { m_port.setPortNumber(comNumber); }
    int portNumber() const override { return m_port.portNumber(); }
    QString deviceName() const override { return m_port.deviceName(); }
    bool deviceExists() const override { return m_port.deviceExists(); }
    Status open() override { return m_port.open(); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    Status lineStatus() const override { return m_port.lineStatus(); }
    Status write(const QByteArray& data) override { return m_port.write(data); }
    QByteArray readAvailable() override { return m_port.readAvailable(); }
    void discardInput() override { m_port.discardInput(); }
    bool waitForData(int timeoutMs) override { return m_port.waitForData(timeoutMs); }
    Status setDtr(bool on) override { return m_port.setDtr(on); }
    Status setRts(bool on) override { return m_port.setRts(on); }

private:
    SerialPort& m_port;
};
