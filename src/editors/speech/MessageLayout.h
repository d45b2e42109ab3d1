#pragma once

class QLayout;
class QListWidget;
class QWidget;

// The message editors give their word boxes the width the window has: what
// stands beside the pages keeps to the least it needs, and the boxes take
// the rest, so that a long message shows whole where the window has room.

// The editor's pages, beside them `side` (the lists), then `buttons`.
void PagesBeside(QWidget* editor, QWidget* pages, QWidget* side, QLayout* buttons);
// A message box no narrower than `least`, growing with its page.
void WordBox(QWidget* box, int least);
// A list of words as wide as its widest word, never wider.
void WordList(QListWidget* list);
