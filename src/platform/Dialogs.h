#pragma once

#include <QString>
#include <optional>
#include <vector>

// Every message box, question, input box and file dialog goes through here, so
// that tests script the answers and read the texts.
//
// Messages can be held: a box shown while a run below it plays tones would
// keep that run from going on or ending. While held, a plain message (OK
// only) is kept, and shown with the others in the order they came once they
// are let through; the caller goes on as if it had been dismissed.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // A question is never held: its caller needs the answer.
    Answer message(const QString& title, const QString& text, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None);
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& proposed) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& proposed,
                                            const QString& filter) = 0;

    void holdMessages() { m_holding = true; }
    // Shows the messages held, in order, and holds no more.
    void showHeldMessages();

protected:
    virtual Answer showMessage(const QString& title, const QString& text, Buttons buttons, Icon icon) = 0;

private:
    struct Held {
        QString title;
        QString text;
        Icon icon;
    };
    bool m_holding = false;
    std::vector<Held> m_held;
};
