// Keys a transmitter on the pseudo-terminal named by its argument, as the
// program does, says "keyed" and waits for a signal to end. A pseudo-terminal
// has no modem lines: the modem-line calls are answered here, for every
// caller in the process, and each change of DTR or RTS is written to the
// standard output ("dtr 1"), so the parent sees the lines as a radio would.
#include "platform/EndSignals.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdarg>
#include <cstdio>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int Lines = 0;

void Tell(int before)
{
    for (const auto& [bit, name] : {std::pair{TIOCM_DTR, "dtr"}, std::pair{TIOCM_RTS, "rts"}})
        if ((before ^ Lines) & bit)
            std::printf("%s %d\n", name, (Lines & bit) ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int before = Lines;
    switch (request) {
    case TIOCMGET: *static_cast<int*>(argument) = Lines; return 0;
    case TIOCMSET: Lines = *static_cast<int*>(argument); break;
    case TIOCMBIS: Lines |= *static_cast<int*>(argument); break;
    case TIOCMBIC: Lines &= ~*static_cast<int*>(argument); break;
    default: return static_cast<int>(::syscall(SYS_ioctl, fd, request, argument));
    }
    Tell(before);
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString device = QString::fromLocal8Bit(argv[1]);
    QtSerialPort port([device](int) { return device; });
    const EndSignals ends([&port] { port.close(); });
    port.setPortNumber(1);
    if (!port.open() || !port.setDtr(true))
        return 1;
    std::printf("keyed\n");
    std::fflush(stdout);
    return app.exec();
}
