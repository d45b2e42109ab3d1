/*
 * Answers the simulated controller's incoming lines during a download. "1SendEram" restarts the
 * memory records and each "OK" fetches the next one. "1SendAPEram" restarts the option board lines
 * and each "o" fetches the next one. Any other line gets nullopt from it. Only the two counters
 * advance per request, while the public fields script silence, early completion, held-back writes,
 * substitutions and split writes; the held-back fields are spent once.
 */
#include "DownloadServer.h"

#include <utility>

using Answer = ControllerSimulator::Answer;

void DownloadServer::serve(ControllerSimulator& sim)
{
    // The responder captures `this`, so the server must stay alive as long as the simulator may
    // call it.
    sim.setResponder([this](const QByteArray& line) { return answer(line); });
}

std::optional<std::vector<Answer>> DownloadServer::answer(const QByteArray& line)
{
    if (line == "1SendEram") {
        m_sent = 0;
        return nextRecord();
    }
    if (line == "OK")
        return nextRecord();
    if (line == "1SendAPEram") {
        m_boardSent = 0;
        std::vector<Answer> first = nextBoardLine();
        // exchange clears the flag, so only the first start command's first line is held.
        if (std::exchange(boardFirstHeld, false))
            for (Answer& part : first)
                part.held = true;
        // When glued, the echo shares the first line's write; otherwise it goes as a separate
        // write before it.
        if (echoGlued && !first.empty() && !first.front().bytes.isEmpty())
            first.front().bytes.prepend("+SendAPEram");
        else
            first.insert(first.begin(), Answer::text("+SendAPEram\r\n"));
        return first;
    }
    if (line == "o")
        return nextBoardLine();
    return std::nullopt;
}

std::vector<Answer> DownloadServer::nextRecord()
{
    if (m_sent == silentAfter)
        return {Answer::silence()};
    // "Complete" comes after the whole image or after completeAfter records; heldAfterImage is
    // emptied as it is sent, so it goes only once.
    if (m_sent == completeAfter || m_sent == MemoryImageSize) {
        if (heldAfterImage.isEmpty())
            return {Answer::text("Complete")};
        return {Answer::text("Complete"), Answer::heldBack(std::exchange(heldAfterImage, {}))};
    }
    const QByteArray address = QByteArray::number(m_sent);
    const QByteArray value = QByteArray::number(image[std::size_t(m_sent)]);
    const auto instead = sentInstead.find(m_sent);
    const QByteArray record = instead != sentInstead.end() ? instead->second
                                                           : address + ',' + value + (lineEnds ? "\r\n" : "");
    // Splitting applies only when splitEvery is positive and the address is a multiple of it, e.g.
    // splitEvery 3 splits records 0, 3 and 6.
    const bool whole = splitEvery <= 0 || m_sent % splitEvery != 0;
    if (m_sent++ == heldRecord) {
        heldRecord = -1; // once
        return {Answer::heldBack(record)};
    }
    if (whole)
        return {Answer::text(record)};
    // The cut falls after the address, one byte later for AfterComma, and one more for InsideValue
    // with a value of two or more digits. For "12,345": "12" | ",345", "12," | "345", "12,3" |
    // "45".
    qsizetype cut = address.size();
    if (split != Split::AtComma)
        cut += 1 + (split == Split::InsideValue && value.size() > 1);
    return {Answer::text(record.first(cut)), Answer::text(record.sliced(cut), splitPauseMs)};
}

QByteArray DownloadServer::boardLine(int index) const
{
    const QByteArray end = boardLineEnds && index != boardBareLine ? "\r\n" : "";
    // Indexes past the scripted lines give the "RIComplete" end marker.
    return (index < boardLines.size() ? boardLines[index] : QByteArray("RIComplete")) + end;
}

std::vector<Answer> DownloadServer::nextBoardLine()
{
    if (m_boardSent == boardSilentAfter)
        return {Answer::silence()};
    // Once the end marker has gone, a further "o" gets an empty answer list.
    if (m_boardSent > boardLines.size())
        return {};
    // With boardAhead, this line's head already went out with the previous write, so it is skipped
    // here and the next line's head is appended. For boardAhead 2 and lines "AB", "CD", the writes
    // are "AB\r\nCD", then "\r\nRI", then the rest of "RIComplete\r\n".
    QByteArray line = boardLine(m_boardSent).sliced(m_boardSent > 0 ? boardAhead : 0);
    if (boardAhead > 0 && m_boardSent < boardLines.size())
        line += boardLine(m_boardSent + 1).first(boardAhead);
    ++m_boardSent;
    if (boardCut <= 0 || boardCut >= line.size())
        return {Answer::text(line)};
    return {Answer::text(line.first(boardCut)), Answer::text(line.sliced(boardCut), splitPauseMs)};
}
