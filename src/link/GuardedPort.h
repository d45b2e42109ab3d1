#pragma once

#include "platform/ForwardingPort.h"

// The serial port as every sender of the program reaches it: each line of a
// write is checked against what the Tarvex's commands are made of, and a write
// with a line that fails goes out not at all (nothing of it, no part of a
// line). The rest is the port itself.
class GuardedPort final : public ForwardingPort {
public:
    using ForwardingPort::ForwardingPort;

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

    // A refusal names the line and its first character no command holds.
    Status write(const QByteArray& data) override;

private:
    int m_typed = 0;
};
