#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class Dialogs;

// Whether a keyed run is on, and what waits for its release. A box shown
// while the tones play would hold the transmitter keyed for as long as the
// user takes, the run below the box able neither to go on nor to release it:
// the messages raised meanwhile are held and shown after the release, and a
// request that asks the user something (an interrupt, a close) is taken then.
class KeyingWatch {
public:
    explicit KeyingWatch(Dialogs& dialogs) : m_dialogs(dialogs) {}

    bool on() const { return m_runs > 0; }
    // A keyed run begins: messages are held from now on.
    void begin();
    // A keyed run has released the transmitter: once no other is on, the
    // messages held are shown, then the requests are taken, in order.
    void end();

    // At once when no keyed run is on; otherwise at the next release (an
    // upload makes one at the end of each command). One request per owner:
    // a later one takes the place of the one waiting; an owner gone by then
    // has none.
    void whenReleased(QObject* owner, std::function<void()> request);
    // The program's ending, told by a signal: at once when no keyed run is
    // on; otherwise at the next release, before anything else is taken, the
    // messages held included (a box would hold the ending for a user who may
    // not be there).
    void endWhenReleased(std::function<void()> ending);
    bool requested() const { return !m_requests.empty() || m_ending; }

private:
    struct Request {
        QPointer<QObject> owner;
        std::function<void()> take;
    };

    Dialogs& m_dialogs;
    int m_runs = 0;
    std::vector<Request> m_requests;
    std::function<void()> m_ending;
};
