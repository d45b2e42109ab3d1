/*
 * Every dialog passes through record, which fails the test if a fake port is keyed, and then takes
 * its answer from a queue. Questions use the answers queue, input boxes the texts queue, and open
 * and save dialogs share one files queue. An empty queue fails the test and returns a fallback
 * instead of waiting. The query methods keep only the message boxes from the recorded list.
 */
#include "ScriptedDialogs.h"

#include "FakeSerialPort.h"

#include <gtest/gtest.h>

void ScriptedDialogs::record(Shown shown)
{
    // The check comes before storing, so the offending dialog still appears in shown() for the
    // test to inspect.
    if (FakeSerialPort::anyKeyed())
        ADD_FAILURE() << "dialog shown while the transmitter is keyed: " << shown.title.toStdString() << ": "
                      << shown.text.toStdString();
    m_shown.push_back(std::move(shown));
}

Dialogs::Answer ScriptedDialogs::showMessage(const QString& title, const QString& text, Buttons buttons,
                                             Icon icon)
{
    record({Shown::Kind::Message, title, text, buttons, icon, {}});
    // The hook gets the stored record after it is recorded and before any answer is taken, so it
    // sees the program as it waits on the box.
    if (m_onMessage)
        m_onMessage(m_shown.back());
    // A plain Ok box takes no answer from the script and leaves the queue as it was.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << title.toStdString() << ": " << text.toStdString();
        // With no scripted answer, a Yes/No question gets No and any other button set gets Cancel.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::input(const QString& title, const QString& prompt,
                                              const QString& proposed)
{
    // The prompt and the proposed text are stored as one text joined by a newline, so a test can
    // match both.
    record({Shown::Kind::Input, title, prompt + "\n" + proposed, Buttons::Ok, Icon::None, {}});
    if (m_texts.empty()) {
        ADD_FAILURE() << "unscripted input box: " << title.toStdString();
        return std::nullopt;
    }
    auto t = m_texts.front();
    m_texts.pop_front();
    return t;
}

std::optional<QString> ScriptedDialogs::openFile(const QString& title, const QString& folder,
                                                 const QString& filter)
{
    record({Shown::Kind::OpenFile, title, folder, Buttons::Ok, Icon::None, filter});
    if (m_files.empty()) {
        ADD_FAILURE() << "unscripted open dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto f = m_files.front();
    m_files.pop_front();
    return f;
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& title, const QString& proposed,
                                                 const QString& filter)
{
    record({Shown::Kind::SaveFile, title, proposed, Buttons::Ok, Icon::None, filter});
    // Open and save dialogs share m_files, so file answers must be queued in the order the dialogs
    // appear, whatever their kind.
    if (m_files.empty()) {
        ADD_FAILURE() << "unscripted save dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto f = m_files.front();
    m_files.pop_front();
    return f;
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::messages() const
{
    std::vector<Shown> out;
    for (const auto& s : m_shown)
        if (s.kind == Shown::Kind::Message)
            out.push_back(s);
    return out;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const auto& s : messages())
        out << s.title + ": " + s.text;
    return out;
}

QStringList ScriptedDialogs::untitledTexts() const
{
    QStringList out;
    for (const auto& s : messages())
        out << s.text;
    return out;
}
