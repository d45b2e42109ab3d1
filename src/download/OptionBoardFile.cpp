/*
 * Parses the text file that the option board's memory download leaves on disk, and stores what it
 * holds into the settings tables. ReadOptionBoardFile keeps only lines tagged RA (autodial slot),
 * RT (toll restriction entry), RS (answer code) and RR (number of rings), and counts as skipped
 * every tagged line whose value or index it cannot take. A file that cannot be opened yields only
 * a failure status. StoreOptionBoard then writes the autodial numbers and toll entries and raises
 * their change flags; the answer code and rings stay in the returned file for the caller.
 */
#include "download/OptionBoardFile.h"

#include "store/SettingsNotices.h"
#include "store/SettingsTables.h"
#include "store/rules/DtmfKeys.h"

#include <QFile>
#include <algorithm>

namespace {

// Characters 3 to 5 as a decimal index from 1 to `count`.
std::optional<int> indexOf(const QString& line, int count)
{
    // Two tag characters and three index digits are needed, so "RA12" is refused before any digit
    // is read.
    if (line.size() < 5)
        return std::nullopt;
    bool number = false;
    // "RA007..." gives 7; any non-digit among the three characters makes toInt fail, and the line
    // counts as skipped.
    const int index = line.mid(2, 3).toInt(&number);
    if (!number || index < 1 || index > count)
        return std::nullopt;
    return index;
}

// Every value the board keeps is keys of a telephone pad; anything else is
// noise on the line, which no setting may take.
bool isKeys(QStringView value)
{
    // An empty value passes, since all_of holds on an empty range.
    return std::all_of(value.begin(), value.end(), [](QChar c) { return IsDtmfKey(c); });
}

} // namespace

OptionBoardFile ReadOptionBoardFile(const QString& path)
{
    OptionBoardFile board;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        board.status = Status::failure(
            QStringLiteral("The option board file %1 cannot be read: %2.").arg(path, file.errorString()));
        return board;
    }
    // The toll list is made present and empty before reading, so a readable file reports a toll
    // list even with no RT lines.
    board.tollRestrict.emplace();
    auto& tollList = *board.tollRestrict;
    // Splits on line feeds and chops trailing carriage returns, so both LF and CRLF files parse
    // alike.
    for (QByteArray raw : file.readAll().split('\n')) {
        while (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLatin1(raw);
        const QStringView tag = QStringView(line).first(qMin<qsizetype>(line.size(), 2));
        const bool indexed = tag == u"RA" || tag == u"RT";
        if (!indexed && tag != u"RS" && tag != u"RR")
            continue;
        // Indexed lines hold their value after the tag and three index digits, the others right
        // after the tag: "RA003555" gives slot 3 and value "555".
        const QString value = line.mid(indexed ? 5 : 2);
        if (!isKeys(value)) {
            ++board.skipped;
        } else if (indexed) {
            const bool autoDial = tag == u"RA";
            const auto index = indexOf(line, autoDial ? Count::AutoDialSlots : Count::TollEntries);
            auto& entries = autoDial ? board.autoDial : tollList;
            // A repeated index is kept as another entry; toll entries past Count::TollEntries are
            // skipped, while autodial entries have no such cap here.
            if (!index || (!autoDial && entries.size() >= std::size_t(Count::TollEntries)))
                ++board.skipped;
            else
                entries.emplace_back(*index, value);
        } else {
            (tag == u"RS" ? board.answerCode : board.ringNumber) = value;
        }
    }
    return board;
}

// Writes go through WriteSetting with the notices; each autodial slot raises its own change flag,
// toll entries only the shared SpecialCodesChanged, which is raised even when nothing was written.
void StoreOptionBoard(SettingsTables& tables, const SettingsNotices& notices, const OptionBoardFile& file)
{
    for (const auto& [slot, number] : file.autoDial) {
        WriteSetting(tables, notices, ElementOf(&SettingsTables::AutoDial, slot), number);
        tables.AutoDialChanged[slot] = true;
    }
    if (file.tollRestrict)
        for (const auto& [entry, value] : *file.tollRestrict)
            WriteSetting(tables, notices, ElementOf(&SettingsTables::TollRestrict, entry), value);
    tables.SpecialCodesChanged = true;
}
