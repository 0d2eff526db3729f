#pragma once

#include "ip/sequentialaddresstext.h"
#include "planning/equalsplit.h"
#include "planning/rowcells.h"
#include "planning/rownumber.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace planning {

// The cell texts of an equal split's rows, read row after row: moving on to the next row
// rewrites only the characters that change, so writing every row of a split of millions costs
// little more than copying its bytes. Each text is the one rowCellText gives for the row (the
// name and needed cells are empty), as ASCII bytes that never need CSV quotes.
class SplitRowTexts {
public:
    // A cell's bytes. Readers may copy CopyBytes bytes from data at once, past size.
    struct Piece {
        const char* data;
        int size;
    };
    static constexpr int CopyBytes = 48;

    // Bytes that stay the same on every row, such as the commas, keys and fixed cells between
    // two cells that change, kept where a Piece may be read.
    class Text {
    public:
        static constexpr int MaxBytes = 128;
        Text() = default;
        // At most MaxBytes bytes are kept.
        explicit Text(const QByteArray& bytes);
        Piece piece() const { return {m_bytes, m_size}; }

    private:
        char m_bytes[MaxBytes] = {};
        int m_size = 0;
    };

    // Texts of row `first` (in the split), numbered as it is in the split or, with `number`,
    // numbered `number` and on (a stretch of a plan's rows, numbered among them).
    SplitRowTexts(const EqualSplit& split, RowNumber first)
        : SplitRowTexts(split, first, first.number()) {}
    SplitRowTexts(const EqualSplit& split, RowNumber first, ip::Count number);

    RowNumber row() const { return m_row; }
    // Moves on to the next row; the caller stays within the split.
    void next() {
        ++m_row;
        m_number.countUp();
        // Every address of a row is its network with the same host bits, so the bits that flip
        // from one row to the next are the network's, for all of them.
        const quint64 low = m_networkLow + m_stepLow;
        const quint64 high = m_networkHigh + m_stepHigh + (low < m_networkLow ? 1 : 0);
        const ip::SequentialAddressText::Step step = ip::SequentialAddressText::stepFlipping(
            m_family, high ^ m_networkHigh, low ^ m_networkLow);
        m_networkHigh = high;
        m_networkLow = low;
        m_network.move(step);
        m_firstHost.move(step);
        m_lastHost.move(step);
        if (m_hasBroadcast)
            m_broadcast.move(step);
    }

    Piece cell(RowColumn column) const {
        switch (column) {
        case RowColumn::Number:
            return m_number.piece();
        case RowColumn::Name:
        case RowColumn::Needed:
            break;
        case RowColumn::Network:
            return pieceOf(m_network);
        case RowColumn::Prefix:
            return m_prefix.piece();
        case RowColumn::Mask:
            return m_mask.piece();
        case RowColumn::FirstHost:
            return pieceOf(m_firstHost);
        case RowColumn::LastHost:
            return pieceOf(m_lastHost);
        case RowColumn::Broadcast:
            return m_hasBroadcast ? pieceOf(m_broadcast) : m_empty.piece();
        case RowColumn::Hosts:
            return m_hosts.piece();
        }
        return m_empty.piece();
    }

    // A cell's bytes as a byte array.
    QByteArray bytes(RowColumn column) const {
        const Piece piece = cell(column);
        return QByteArray(piece.data, piece.size);
    }

    // Copies the piece to out (which has room for CopyBytes or the piece, whichever is more)
    // and returns the end of its bytes.
    static char* put(char* out, Piece piece) {
        // A fixed-size copy is a few plain moves; the short one serves IPv4 texts.
        if (piece.size <= 16)
            std::memcpy(out, piece.data, 16);
        else if (piece.size <= CopyBytes)
            std::memcpy(out, piece.data, CopyBytes);
        else
            std::memcpy(out, piece.data, size_t(piece.size));
        return out + piece.size;
    }

private:
    // A decimal number counted up in its text.
    class Counter {
    public:
        explicit Counter(ip::Count value);
        void countUp() {
            int i = m_size - 1;
            while (i >= 0 && m_digits[i] == '9')
                m_digits[i--] = '0';
            if (i >= 0)
                ++m_digits[i];
            else
                carryIntoNewDigit();
        }
        Piece piece() const { return {m_digits, m_size}; }

    private:
        void carryIntoNewDigit();
        char m_digits[ip::SequentialAddressText::BufferBytes] = {};
        int m_size = 0;
    };
    static Piece pieceOf(const ip::SequentialAddressText& address) {
        return {address.data(), address.size()};
    }

    RowNumber m_row;
    ip::AddressFamily m_family;
    // The network address and the distance between two rows' networks, as 64-bit halves.
    quint64 m_networkHigh;
    quint64 m_networkLow;
    quint64 m_stepHigh;
    quint64 m_stepLow;
    Counter m_number;
    ip::SequentialAddressText m_network;
    ip::SequentialAddressText m_firstHost;
    ip::SequentialAddressText m_lastHost;
    ip::SequentialAddressText m_broadcast;
    bool m_hasBroadcast;
    Text m_prefix;
    Text m_mask;
    Text m_hosts;
    Text m_empty;
};

} // namespace planning
