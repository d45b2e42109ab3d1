/*
 * GoogleTest picks these PrintTo overloads by argument type, so failed checks on Qt strings,
 * string lists, sizes, points and rects print readable text instead of raw bytes.
 */
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral("|")).toStdString() << '}';
}
inline void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << 'x' << size.height(); }
inline void PrintTo(const QPoint& point, std::ostream* os) { *os << point.x() << ',' << point.y(); }
// A rect prints as its top-left corner and its size, so QRect(1, 2, 30, 40) shows as "1,2 30x40".
inline void PrintTo(const QRect& rect, std::ostream* os)
{
    PrintTo(rect.topLeft(), os);
    *os << ' ';
    PrintTo(rect.size(), os);
}
