#include "cli/blocktable.h"

#include "cli/planrows.h"
#include "cli/tabletexts.h"
#include "cli/visibletext.h"

#include "planning/columnwidths.h"
#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"
#include "planning/terminalcolumns.h"
#include "planning/texts.h"

#include <algorithm>
#include <vector>

namespace cli {

using planning::RowColumn;
using planning::SplitRowTexts;
using planning::SubnetRow;

namespace {

constexpr int columnGap = 2;

// The columns the plan's table shows.
std::vector<RowColumn> shownColumns(const planning::BlockPlan& plan) {
    const bool ipv4 = plan.summary().block.block.family() == ip::AddressFamily::V4;
    const bool needs = plan.allocation() != nullptr;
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
    // The columns as wide as their titles and the widest cells of the whole plan, worked out
    // from its values.
    explicit Table(const planning::BlockPlan& plan) : m_columns(shownColumns(plan)) {
        const planning::ColumnWidths cells = planning::columnWidths(plan, nameColumns);
        for (RowColumn column : m_columns) {
            // The prefix's cells have their "/" in the table.
            const int cell = cells[column].characters + (column == RowColumn::Prefix ? 1 : 0);
            m_widths.push_back(
                std::max(planning::terminalColumns(planning::texts::columnTitle(column)), cell));
        }
        keepIpv6SplitLayout(plan);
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

void writeSummary(const planning::BlockPlan& plan, planning::ByteSink& out) {
    for (const QString& line : texts::summaryLines(plan.summary()))
        out.write((line + QLatin1Char('\n')).toUtf8());
    out.write("\n", 1);
}

// Every row of the split from the cells that follow it row by row, in the widths worked out
// from the split's values.
void writeSplit(const planning::EqualSplit& split, const Table& table, planning::ByteSink& out) {
    out.write(table.titleLine());

    SplitRowTexts texts(split, planning::RowNumber::first());
    const SplitRowTexts::Text prefix('/' + texts.bytes(RowColumn::Prefix));
    // Blanks enough for any gap: a gap is at most a column's width plus columnGap.
    const SplitRowTexts::Text gap(QByteArray(SplitRowTexts::CopyBytes, ' '));
    const std::size_t last = table.columns().size() - 1;
    while (!out.stopped()) {
        char* const start = out.position();
        char* p = start;
        for (std::size_t i = 0; i <= last; ++i) {
            const RowColumn column = table.columns()[i];
            const SplitRowTexts::Piece piece =
                column == RowColumn::Prefix ? prefix.piece() : texts.cell(column);
            p = SplitRowTexts::put(p, piece);
            if (i < last) {
                SplitRowTexts::put(p, gap.piece());
                p += gapAfter(table.width(i), int(piece.size));
            }
        }
        *p++ = '\n';
        out.advance(p - start);
        if (texts.row() == split.lastRow())
            break;
        texts.next();
    }
}

void writeAllocation(const planning::BlockPlan& plan, const Table& table, planning::ByteSink& out) {
    const std::vector<SubnetRow> rows = placedRows(plan);
    const std::vector<SubnetRow> freeSpace = freeRows(plan);

    out.write(table.titleLine());
    for (const SubnetRow& row : rows)
        out.write(table.rowLine(row));
    if (freeSpace.empty())
        return;
    out.write("\n", 1);
    out.write((texts::freeBlocksTitle(plan.summary().freeBlockCount) + QLatin1Char('\n')).toUtf8());
    for (const SubnetRow& row : freeSpace)
        out.write(table.rowLine(row));
}

} // namespace

void writeBlockTable(const planning::BlockPlan& plan, planning::ByteSink& out) {
    writeSummary(plan, out);
    const Table table(plan);
    if (const planning::EqualSplit* split = plan.split())
        writeSplit(*split, table, out);
    else
        writeAllocation(plan, table, out);
}

} // namespace cli
