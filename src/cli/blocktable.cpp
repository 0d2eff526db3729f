#include "cli/blocktable.h"

#include "cli/displaywidth.h"
#include "cli/tabletexts.h"

#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"
#include "planning/texts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cli {

using planning::RowColumn;
using planning::SplitRowTexts;
using planning::SubnetRow;

namespace {

constexpr int columnGap = 2;

// The columns the plan's table shows.
std::vector<RowColumn> shownColumns(const planning::PlanListing& plan) {
    const bool ipv4 = plan.summary().block.block.family() == ip::AddressFamily::V4;
    const bool needs = plan.named();
    std::vector<RowColumn> columns;
    for (int c = 0; c < planning::RowColumnCount; ++c) {
        const RowColumn column = RowColumn(c);
        if (!needs && (column == RowColumn::Name || column == RowColumn::Needed))
            continue;
        if (!ipv4 && (column == RowColumn::Mask || column == RowColumn::Broadcast))
            continue;
        columns.push_back(column);
    }
    return columns;
}

// A cell as the table shows it: the prefix with its "/".
QString tableCell(const SubnetRow& row, RowColumn column) {
    const QString text = planning::rowCellText(row, column);
    return column == RowColumn::Prefix ? QLatin1Char('/') + text : text;
}

class Table {
public:
    explicit Table(const planning::PlanListing& plan) : m_columns(shownColumns(plan)) {
        for (RowColumn column : m_columns)
            m_widths.push_back(displayWidth(planning::texts::columnTitle(column)));
    }

    const std::vector<RowColumn>& columns() const { return m_columns; }
    int width(std::size_t i) const { return m_widths[i]; }
    void widen(std::size_t i, int width) { m_widths[i] = std::max(m_widths[i], width); }
    void widenFor(const SubnetRow& row) {
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            widen(i, displayWidth(tableCell(row, m_columns[i])));
    }

    // The cells padded to their columns, the last without blanks after it, and a line feed.
    QByteArray line(const QStringList& cells) const {
        QString line;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            line += cells[qsizetype(i)];
            if (i + 1 < m_columns.size())
                line += QString(m_widths[i] - displayWidth(cells[qsizetype(i)]) + columnGap,
                                QLatin1Char(' '));
        }
        return line.toUtf8() + '\n';
    }
    QByteArray titleLine() const {
        QStringList titles;
        for (RowColumn column : m_columns)
            titles << planning::texts::columnTitle(column);
        return line(titles);
    }
    QByteArray rowLine(const SubnetRow& row) const {
        QStringList cells;
        for (RowColumn column : m_columns)
            cells << tableCell(row, column);
        return line(cells);
    }

private:
    std::vector<RowColumn> m_columns;
    std::vector<int> m_widths;
};

void writeSummary(const planning::PlanListing& plan, planning::ByteSink& out) {
    for (const QString& line : texts::summaryLines(plan.summary()))
        out.write((line + QLatin1Char('\n')).toUtf8());
    out.write("\n", 1);
}

// Widens the columns for every row of the stretch. No address column of a split is wider than
// on its last row (IPv4), or than that and one more (IPv6: a row may have its "::" at an end
// where the last row has it inside); no number wider than the stretch's last.
void widenForStretch(const planning::SplitStretch& rows, Table& table) {
    SubnetRow lastRow = rows.split.row(rows.split.lastRow());
    lastRow.number = planning::RowNumber::fromIndex(
        (rows.firstNumber + ip::Count::fromUint128(rows.last.index() - rows.first.index()))
            .lowUint128() -
        1);
    const int slack = rows.split.block().family() == ip::AddressFamily::V6 ? 1 : 0;
    for (std::size_t i = 0; i < table.columns().size(); ++i) {
        const RowColumn column = table.columns()[i];
        const bool address = column == RowColumn::Network || column == RowColumn::FirstHost ||
                             column == RowColumn::LastHost || column == RowColumn::Broadcast;
        table.widen(i, displayWidth(tableCell(lastRow, column)) + (address ? slack : 0));
    }
}

// The rows of the stretch from the cells that follow it row by row, in columns widened for them.
void writeStretch(const planning::SplitStretch& rows, const Table& table, planning::ByteSink& out) {
    SplitRowTexts texts(rows.split, rows.first, rows.firstNumber);
    const std::size_t last = table.columns().size() - 1;
    int lineWidth = 1;
    for (std::size_t i = 0; i <= last; ++i)
        lineWidth += table.width(i) + columnGap;
    if (lineWidth + SplitRowTexts::CopyBytes >= planning::ByteSink::Slack) {
        // Columns as wide as long names make: each row on its own, which is rare.
        for (planning::RowNumber k = rows.first;; ++k) {
            SubnetRow row = rows.split.row(k);
            row.number = planning::RowNumber::fromIndex(rows.firstNumber.lowUint128() - 1 +
                                                        (k.index() - rows.first.index()));
            out.write(table.rowLine(row));
            if (k == rows.last || out.stopped())
                return;
        }
    }
    const SplitRowTexts::Text prefix('/' + texts.bytes(RowColumn::Prefix));
    // Blanks enough for any gap: a gap is at most a column's width plus columnGap.
    const SplitRowTexts::Text gap(QByteArray(SplitRowTexts::CopyBytes, ' '));
    while (!out.stopped()) {
        char* const start = out.position();
        char* p = start;
        for (std::size_t i = 0; i <= last; ++i) {
            const RowColumn column = table.columns()[i];
            const SplitRowTexts::Piece piece =
                column == RowColumn::Prefix ? prefix.piece() : texts.cell(column);
            p = SplitRowTexts::put(p, piece);
            if (i < last) {
                const int blanks = table.width(i) - piece.size + columnGap;
                if (blanks <= SplitRowTexts::CopyBytes)
                    SplitRowTexts::put(p, gap.piece());
                else
                    std::memset(p, ' ', size_t(blanks));
                p += blanks;
            }
        }
        *p++ = '\n';
        out.advance(p - start);
        if (texts.row() == rows.last)
            break;
        texts.next();
    }
}

// Rows placed one by one: a first pass over them finds the columns' widths, a second writes
// them, so that no more than one row is held at a time; runs of equal subnets stream as a
// split does.
void writeRows(const planning::PlanListing& plan, Table& table, planning::ByteSink& out) {
    const auto widen = [&table](const SubnetRow& row) {
        table.widenFor(row);
        return true;
    };
    const auto widenStretch = [&table](const planning::SplitStretch& rows) {
        widenForStretch(rows, table);
        return true;
    };
    plan.forEachPlaced(widen, widenStretch);
    plan.forEachFree(widen);

    out.write(table.titleLine());
    const auto write = [&](const SubnetRow& row) {
        out.write(table.rowLine(row));
        return !out.stopped();
    };
    const auto writeRun = [&](const planning::SplitStretch& rows) {
        writeStretch(rows, table, out);
        return !out.stopped();
    };
    plan.forEachPlaced(write, writeRun);
    if (plan.summary().freeBlockCount.isZero() || out.stopped())
        return;
    out.write("\n", 1);
    out.write((texts::freeBlocksTitle(plan.summary().freeBlockCount) + QLatin1Char('\n')).toUtf8());
    plan.forEachFree(write);
}

} // namespace

void writeBlockTable(const planning::PlanListing& plan, planning::ByteSink& out) {
    writeSummary(plan, out);
    Table table(plan);
    if (const planning::EqualSplit* split = plan.split()) {
        const planning::SplitStretch rows = planning::SplitStretch::whole(*split);
        widenForStretch(rows, table);
        out.write(table.titleLine());
        writeStretch(rows, table, out);
    } else {
        writeRows(plan, table, out);
    }
}

} // namespace cli

namespace cli {

void writeBlockTable(const planning::BlockPlan& plan, planning::ByteSink& out) {
    writeBlockTable(planning::PlanListing(plan), out);
}

} // namespace cli
