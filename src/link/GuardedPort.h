#pragma once

#include "platform/SerialPort.h"

// The serial port as every sender of the program reaches it: each line of a
// write is checked against what the Tarvex's commands are made of, and a write
// with a line that fails goes out not at all (nothing of it, no part of a
// line). The rest is the port itself.
class GuardedPort final : public SerialPort {
public:
    explicit GuardedPort(SerialPort& port) : m_port(port) {}

    // While one lives, writes go out as they are: the manual window's text is
    // the user's own, checked there for Latin-1 only.
    class [[nodiscard]] TypedText {
    public:
        explicit TypedText(GuardedPort& guard) : m_guard(guard) { ++m_guard.m_typed; }
        ~TypedText() { --m_guard.m_typed; }
        TypedText(const TypedText&) = delete;
        TypedText& operator=(const TypedText&) = delete;

    private:
        GuardedPort& m_guard;
    };

    void setPortNumber(int comNumber) override { m_port.setPortNumber(comNumber); }
    int portNumber() const override { return m_port.portNumber(); }
    QString deviceName() const override { return m_port.deviceName(); }
    Status open() override { return m_port.open(); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    Status lineStatus() const override { return m_port.lineStatus(); }
    // A refusal names the line and its first character no command holds.
    Status write(const QByteArray& data) override;
    QByteArray readAvailable() override { return m_port.readAvailable(); }
    void discardInput() override { m_port.discardInput(); }
    bool waitForData(int timeoutMs) override { return m_port.waitForData(timeoutMs); }
    Status setDtr(bool on) override { return m_port.setDtr(on); }
    Status setRts(bool on) override { return m_port.setRts(on); }

private:
    SerialPort& m_port;
    int m_typed = 0;
};
