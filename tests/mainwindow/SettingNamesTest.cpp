#include "MainFixture.h"

#include "link/ControllerLink.h"
#include "store/KeyRegistry.h"
#include "store/rules/SendRules.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>

// The names the messages give settings, "Hang Timer (Timers)", on the real
// tabs: the user looks for the box by that name, so it has to lead to one.

namespace {

QString WithoutMnemonic(QString caption) { return caption.remove(u'&'); }

// Each caption that stands within `area`: labels, the texts of its check
// boxes and buttons, the titles of its frames.
QStringList CaptionsWithin(const QWidget& area)
{
    QStringList shown;
    for (const QLabel* label : area.findChildren<QLabel*>())
        shown << WithoutMnemonic(label->text());
    for (const QAbstractButton* button : area.findChildren<QAbstractButton*>())
        shown << WithoutMnemonic(button->text());
    for (const QGroupBox* frame : area.findChildren<QGroupBox*>())
        shown << WithoutMnemonic(frame->title());
    return shown;
}

class SettingNamesTest : public MainFixture {
protected:
    void SetUp() override
    {
        makeTabs = [] { return EditorTabs(); };
        startOn(datFile("a.dat"));
    }
};

} // namespace

// Every setting of the configuration file that a tab shows, each element as
// a refused value names it ("Kerchunk Filter (Port Switches), port 2"): no
// two elements share a name; no name is a caption its tab shows on other
// controls too (the "Prefix" of the autopatch and of the DTMF pad test), nor
// the title of a frame that holds another setting's control (the "Tone
// Encode Control" around the timer start and "ON During ID/Speech").
TEST_F(SettingNamesTest, EveryNameNamesOneControl)
{
    for (int tab = 0; tab < main->editors().count(); ++tab)
        main->editors().load(tab); // the look-ups then make no editor of their own
    const SettingNames& names = main->controller().settingNames();
    QHash<QString, const KeyStem*> namedBy; // the setting's name
    QHash<QString, QString> elementOf;      // the element's name, its key
    for (const KeyStem& stem : KeyRegistry()) {
        const QStringList shown = names({stem.setting});
        if (shown.isEmpty())
            continue;
        ASSERT_EQ(shown.size(), 1) << stem.name.toStdString();
        namedBy.insert(shown.front(), &stem);
        for (int i = stem.isArray() ? 1 : 0; i <= stem.count; ++i) {
            const QString line = UnsendableLines({{{stem.setting, i}, "?", "x"}}, names);
            const QString name = line.chopped(QStringLiteral(": \"?\": x").size());
            EXPECT_FALSE(elementOf.contains(name)) << name.toStdString() << " names "
                                                   << elementOf.value(name).toStdString() << " and "
                                                   << stem.keyName(i).toStdString();
            elementOf.insert(name, stem.keyName(i));
        }
    }
    ASSERT_GT(namedBy.size(), 100);
    for (int tab = 0; tab < main->editors().count(); ++tab) {
        const EditorWindow& editor = *main->editors().editor(tab);
        const QString suffix = QStringLiteral(" (%1)").arg(main->editors().caption(tab));
        std::vector<std::pair<QString, const KeyStem*>> onTab; // the box's name, its setting
        for (auto it = namedBy.cbegin(); it != namedBy.cend(); ++it)
            if (it.key().endsWith(suffix))
                onTab.emplace_back(it.key().chopped(suffix.size()), it.value());
        const QStringList captions = CaptionsWithin(editor);
        for (const auto& [box, stem] : onTab) {
            SCOPED_TRACE(box.toStdString() + suffix.toStdString() + ", " + stem->name.toStdString());
            // An array's elements may each have a box of that caption, the
            // message numbering them: a switch in each port's column.
            EXPECT_LE(captions.count(box), std::max(stem->count, 1)) << "a caption of other controls too";
            for (const QGroupBox* frame : editor.findChildren<QGroupBox*>()) {
                if (WithoutMnemonic(frame->title()) != box)
                    continue;
                const QStringList within = CaptionsWithin(*frame);
                for (const auto& other : onTab)
                    EXPECT_TRUE(other.first == box || !within.contains(other.first))
                        << "its frame holds " << other.first.toStdString();
            }
        }
    }
}
