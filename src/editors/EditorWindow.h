#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

struct Setting;

// One of the eleven editor windows of the tab strip. Creating it loads it:
// it copies the settings into its working copies and fills its controls.
// Destroying it discards the working copies and any edit not applied.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Stores every working copy that differs from its setting, with its
    // flags. False when the editor refused its copies: it has told the user
    // why, and nothing was stored.
    virtual bool applyEdits() = 0;
    // Leaving the tab applies exactly as the Apply button does.
    void DoApply() { (void)applyEdits(); }
    // The checks of Apply alone, which the user's leaving of the tab runs
    // while the tab is still current: false when Apply would refuse (the
    // user has been told why, over this editor). Nothing is stored.
    virtual bool checkEdits() { return true; }
    // What the file commands, the upload and the download apply first: the
    // edits the configuration holds. An editor whose Apply also sends
    // commands to the controller sends none here; they wait for its own Apply.
    virtual bool applyForCommand() { return applyEdits(); }
    // What waits in the editor for the controller. A command that closes the
    // editor asks before it drops it.
    struct Waiting {
        QString name;           // for the user: "the new lock code "5""
        bool sentByApply = true; // else Apply puts it into use, and the next upload sends it
    };
    virtual std::vector<Waiting> waitingToSend() const { return {}; }
    // Puts the focus where the user is to start typing (the access code
    // editor's new lock code, when the start-up finds the lock code unusable).
    virtual void focusFirstEntry() {}
    // The caption the user knows the setting's box by ("Receiver Enable"),
    // once for all its elements; empty when this editor shows no box of it.
    virtual QString captionOf(const Setting& /*setting*/) const { return {}; }

signals:
    // Apply refuses the edits, and its message is about to show: whoever
    // shows the editors may bring this one to the front for it.
    void refusing();
};
