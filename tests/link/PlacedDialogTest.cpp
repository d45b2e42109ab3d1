#include "FramedWindow.h"
#include "QtPrinters.h"
#include "link/PlacedDialog.h"

#include <gtest/gtest.h>

// Closed and opened again, the window stands where it first stood, centred
// on its owner, frame and all: also where a window manager frames it anew
// each time it is shown, and would put the frame where the window was.
TEST(PlacedDialog, OpensAgainWhereItStoodFrameAndAll)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    ASSERT_TRUE(WaitForFrame(owner));
    PlacedDialog dialog(&owner);
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(WaitForFrame(dialog));
    const QRect stood = FramedRect(dialog);

    // What the settings file keeps: the frame's corner.
    const auto kept = [&] {
        const WindowGeometry g = dialog.placement();
        return QPoint(int(g.left.value_or(-1) / TwipsPerPixel), int(g.top.value_or(-1) / TwipsPerPixel));
    };
    for (int reopened = 1; reopened <= 2; ++reopened) {
        SCOPED_TRACE(reopened);
        EXPECT_EQ(kept(), stood.topLeft());
        dialog.close();
        EXPECT_EQ(kept(), stood.topLeft()) << "closed";
        dialog.show();
        ASSERT_TRUE(WaitForFrame(dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return FramedRect(dialog) == stood; }))
            << testing::PrintToString(FramedRect(dialog)) << " against " << testing::PrintToString(stood);
    }
}
