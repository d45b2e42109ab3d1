#include "link/GuardedPort.h"

#include "link/CommandAlphabet.h"

#include <QList>

Status GuardedPort::write(const QByteArray& data)
{
    if (m_typed == 0)
        for (const QByteArray& line : data.split('\r'))
            if (const Status allowed = CheckLine(line); !allowed)
                return allowed;
    return ForwardingPort::write(data);
}
