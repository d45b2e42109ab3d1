#pragma once

#include "store/AppSettings.h"

#include <QDialog>
#include <QRect>
#include <optional>

// A dialog that opens again where it was when hidden, frame and all, and
// keeps that place for the settings file.
class PlacedDialog : public QDialog {
public:
    using QDialog::QDialog;

    void setVisible(bool visible) override;
    // Where it stands while shown; where it stood when last hidden.
    WindowGeometry placement() const;

private:
    std::optional<WindowGeometry> m_hiddenAt;
    std::optional<QRect> m_innerAt; // without the frame
};
