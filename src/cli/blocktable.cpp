#include "cli/blocktable.h"

#include "cli/tabletexts.h"
#include "cli/visibletext.h"

#include "planning/columnwidths.h"
#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"
#include "planning/terminalcolumns.h"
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

// A cell as the table shows it: the prefix with its "/", a name with its control characters
// escaped.
QString tableCell(const SubnetRow& row, RowColumn column) {
    const QString text = planning::rowCellText(row, column);
    if (column == RowColumn::Prefix)
        return QLatin1Char('/') + text;
    return column == RowColumn::Name ? visibleText(text) : text;
}

int nameColumns(QStringView name) {
    return planning::terminalColumns(visibleText(name.toString()));
}

// The blanks after a cell of `cellColumns` in a column `width` wide: at least one, so that a
// cell never runs into the next however wide it is.
int gapAfter(int width, int cellColumns) {
    return std::max(width - cellColumns, 0) + columnGap;
}

class Table {
public:
    // The columns as wide as their titles and the widest cells of the whole plan: worked out
    // from its values for a block plan; otherwise from its rows, visited once before they are
    // written, and for runs of equal subnets from the widest row such a run can have.
    explicit Table(const planning::PlanListing& plan) : m_columns(shownColumns(plan)) {
        const planning::BlockPlan* blockPlan = plan.blockPlan();
        const planning::ColumnWidths cells =
            blockPlan ? planning::columnWidths(*blockPlan, nameColumns) : planning::ColumnWidths();
        for (RowColumn column : m_columns) {
            // The prefix's cells have their "/" in the table.
            const int cell =
                blockPlan ? cells[column].characters + (column == RowColumn::Prefix ? 1 : 0) : 0;
            m_widths.push_back(
                std::max(planning::terminalColumns(planning::texts::columnTitle(column)), cell));
        }
        if (blockPlan) {
            keepIpv6SplitLayout(*blockPlan);
            return;
        }
        const auto widenForRow = [this](const SubnetRow& row) {
            for (std::size_t i = 0; i < m_columns.size(); ++i)
                widen(i, planning::terminalColumns(tableCell(row, m_columns[i])));
            return true;
        };
        const auto widenForRun = [this](const planning::SplitStretch& rows) {
            widenForStretch(rows);
            return true;
        };
        plan.forEachPlaced(widenForRow, widenForRun);
        plan.forEachFree(widenForRow);
    }

    const std::vector<RowColumn>& columns() const { return m_columns; }
    int width(std::size_t i) const { return m_widths[i]; }

    // The cells padded to their columns, the last without blanks after it, and a line feed.
    QByteArray line(const QStringList& cells) const {
        QString line;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const QString& cell = cells[qsizetype(i)];
            line += cell;
            if (i + 1 < m_columns.size())
                line += QString(gapAfter(m_widths[i], planning::terminalColumns(cell)),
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
    void widen(std::size_t i, int width) { m_widths[i] = std::max(m_widths[i], width); }

    // No address column of a stretch of a split is wider than on the split's last row, whose
    // subnet bits are all ones (IPv4), or than that and one more (IPv6: a row may have its "::"
    // at an end where the last row has it inside); no number wider than the stretch's last.
    void widenForStretch(const planning::SplitStretch& rows) {
        SubnetRow lastRow = rows.split.row(rows.split.lastRow());
        lastRow.number = planning::RowNumber::fromIndex(
            (rows.firstNumber + ip::Count::fromUint128(rows.last.index() - rows.first.index()))
                .lowUint128() -
            1);
        const int slack = rows.split.block().family() == ip::AddressFamily::V6 ? 1 : 0;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const RowColumn column = m_columns[i];
            const bool address = column == RowColumn::Network || column == RowColumn::FirstHost ||
                                 column == RowColumn::LastHost || column == RowColumn::Broadcast;
            widen(i, planning::terminalColumns(tableCell(lastRow, column)) + (address ? slack : 0));
        }
    }

    // An IPv6 split's address columns have always been one blank wider than their cells on the
    // last row; they stay so, so that such tables read as they did, and grow only where a row's
    // cell is wider still.
    void keepIpv6SplitLayout(const planning::BlockPlan& plan) {
        const planning::EqualSplit* split = plan.split();
        if (!split || split->block().family() != ip::AddressFamily::V6)
            return;
        const SubnetRow lastRow = split->row(split->lastRow());
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const RowColumn column = m_columns[i];
            if (column == RowColumn::Network || column == RowColumn::FirstHost ||
                column == RowColumn::LastHost)
                m_widths[i] = std::max(m_widths[i],
                                       planning::terminalColumns(tableCell(lastRow, column)) + 1);
        }
    }

    std::vector<RowColumn> m_columns;
    std::vector<int> m_widths;
};

void writeSummary(const planning::PlanListing& plan, planning::ByteSink& out) {
    for (const QString& line : texts::summaryLines(plan.summary()))
        out.write((line + QLatin1Char('\n')).toUtf8());
    out.write("\n", 1);
}

// The rows of a stretch of a split from the cells that follow it row by row.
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
                const int blanks = gapAfter(table.width(i), int(piece.size));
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

// Rows as they are visited, no more than one held at a time; runs of equal subnets stream as a
// split does.
void writeRows(const planning::PlanListing& plan, const Table& table, planning::ByteSink& out) {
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
    const Table table(plan);
    if (const planning::EqualSplit* split = plan.split()) {
        out.write(table.titleLine());
        writeStretch(planning::SplitStretch::whole(*split), table, out);
    } else {
        writeRows(plan, table, out);
    }
}

void writeBlockTable(const planning::BlockPlan& plan, planning::ByteSink& out) {
    writeBlockTable(planning::PlanListing(plan), out);
}

} // namespace cli
