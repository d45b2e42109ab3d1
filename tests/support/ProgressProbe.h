#pragma once

#include "download/DownloadProgress.h"

#include <QList>
#include <QStringList>

// The progress window as the transfers drive it; Escape once the bar reaches
// `cancelAt`, or once a test sets `escaped`.
struct ProgressProbe final : DownloadProgress {
    QStringList captions;
    QList<int> maxima;
    QList<int> values;
    int cancelAt = -1;
    bool escaped = false;
    bool shown = false;

    void start(const QString& caption, int maximum) override
    {
        captions << caption;
        maxima << maximum;
        shown = true;
    }
    void setValue(int value) override { values << value; }
    void finish() override { shown = false; }
    bool canceled() const override
    {
        return escaped || (cancelAt >= 0 && !values.isEmpty() && values.back() >= cancelAt);
    }
};
