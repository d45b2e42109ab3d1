#include "MainFixture.h"
#include "WavFile.h"

#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString SaveQuestion = "Save Database";
const QString RecordingDone = "Tarvex Programmer: Wav File Upload Complete.";
const QString UploadDone = "Tarvex Programmer: Update Complete";

// The main window with its editors in DTMF mode, the transmitter keyed by the
// DTR line of COM3, an unsaved change held, and the program ended once, as a
// user would (its window closed, or File Exit), or a file command given, 300 ms into a keyed run. It counts the sound played with the
// transmitter down (all time passes in the sound here).
class KeyedCloseTest : public MainFixture {
protected:
    KeyedCloseTest()
    {
        makeTabs = [] { return EditorTabs(); };
        startOn(datFile("first.dat"));
        tables.ComPortValue = "0";
        tables.DTMFComPortValue = "3";
        tables.PTTLine = "1";
        tables.KeyUpDelayValue = "100";
        tables.DataSaved = false;
        main->show();
        clock.onSleep([this](int ms) {
            if (!serial.keyed())
                unkeyedMs += ms;
            if (!closed && clock.elapsedMs() >= 300) {
                closed = true;
                if (menuItem)
                    menuItem->trigger();
                else
                    EXPECT_FALSE(main->close()); // taken later
                EXPECT_TRUE(dialogs.shown().empty());
            }
        });
    }

    QPushButton* button(QWidget* in, const char* name) { return in->findChild<QPushButton*>(name); }
    int keyings() const { return static_cast<int>(serial.log().count("dtr 1")); }
    QStringList titles() const
    {
        QStringList out;
        for (const auto& shown : dialogs.messages())
            out << (shown.title == SaveQuestion ? shown.title : shown.title + ": " + shown.text);
        return out;
    }

    bool closed = false;
    QAction* menuItem = nullptr; // else the window is closed
    int unkeyedMs = 0;
};

} // namespace

// The recording goes out whole, keyed to its lock code; the question of a
// close or a file command comes once the transmitter is released. No ends
// the program, Cancel keeps it.
TEST_F(KeyedCloseTest, ACloseDuringARecordingIsAskedAfterItsRelease)
{
    const QString wav = dir.path("voice.wav");
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SineWav(8000, 1, 500, 440));
    file.close();
    tables.WavFileName = wav;
    main->findChild<QTabBar*>("SSTab1")->setCurrentIndex(MessagesTab);
    QWidget* macros = main->editors().editor(MessagesTab);
    ASSERT_NE(macros, nullptr);

    struct Case {
        const char* name;
        QAction* menuItem;
        Dialogs::Answer answer;
    };
    const Case cases[] = {
        {"closed, Cancel", nullptr, Dialogs::Answer::Cancel},
        {"File Exit, Cancel", menus().fileExit, Dialogs::Answer::Cancel},
        {"File New, Cancel", menus().fileNew, Dialogs::Answer::Cancel},
        {"File Open, Cancel", menus().toolOpen, Dialogs::Answer::Cancel},
        {"closed, No", nullptr, Dialogs::Answer::No},
    };
    for (const auto& [name, menu, answer] : cases) {
        SCOPED_TRACE(name);
        closed = false;
        menuItem = menu;
        unkeyedMs = 0;
        dialogs.clear();
        const int before = keyings();
        const qsizetype soundBefore = sound.wav().size();
        dialogs.answer(answer);
        button(macros, "SendToTarvex")->click();

        EXPECT_TRUE(closed);
        EXPECT_EQ(keyings() - before, 1);
        EXPECT_GT(sound.wav().size(), soundBefore);
        EXPECT_EQ(unkeyedMs, 0);
        EXPECT_FALSE(serial.keyed());
        EXPECT_EQ(titles(), (QStringList{SaveQuestion, RecordingDone}));
        EXPECT_EQ(main->hasEnded(), answer == Dialogs::Answer::No);
    }
}

// During an upload the close is taken at the end of the command in progress,
// released: Cancel keys again and the upload goes on to its end; No ends the
// upload there, and the program.
TEST_F(KeyedCloseTest, ACloseDuringAnUploadIsAskedAtTheEndOfTheCommand)
{
    for (const Dialogs::Answer answer : {Dialogs::Answer::Cancel, Dialogs::Answer::No}) {
        SCOPED_TRACE(answer == Dialogs::Answer::No ? "No" : "Cancel");
        closed = false;
        unkeyedMs = 0;
        dialogs.clear();
        const int before = keyings();
        for (int p = 1; p <= 3; ++p)
            tables.HangTimeChanged[p] = true;
        dialogs.answer(answer);
        // The window is modal: its upload starts inside its showing.
        QTimer::singleShot(0, main.get(), [this] { button(main->uploadWindow(), "Update")->click(); });
        const QMetaObject::Connection ended =
            QObject::connect(main.get(), &ZarnMain::programEnded, [this] { main->uploadWindow()->hide(); });
        menus().upload->trigger();
        QObject::disconnect(ended);

        EXPECT_TRUE(closed);
        EXPECT_EQ(unkeyedMs, 0);
        EXPECT_FALSE(serial.keyed());
        if (answer == Dialogs::Answer::No) {
            EXPECT_EQ(keyings() - before, 1);
            EXPECT_EQ(titles(), QStringList{SaveQuestion});
            EXPECT_TRUE(tables.HangTimeChanged[3]);
            EXPECT_TRUE(main->hasEnded());
        } else {
            EXPECT_EQ(keyings() - before, 2);
            EXPECT_EQ(titles(), (QStringList{SaveQuestion, UploadDone}));
            EXPECT_FALSE(tables.HangTimeChanged[3]);
            EXPECT_FALSE(main->hasEnded());
        }
    }
}
