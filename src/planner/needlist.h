#pragma once

#include "planner/needlines.h"
#include "planner/rowspan.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace planner {

struct NeedReplacement;

// Needs as typed, held compactly: the characters of every cell in one text, and for each row
// where its two cells lie in it. A million needs take little more than their characters, and
// rows go in and out in one pass over the list however many there are.
class NeedList {
public:
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    QStringView cell(int row, int column) const {
        const Row& r = m_rows[size_t(row)];
        return column == needNameColumn
                   ? QStringView(m_text).mid(r.start, r.nameLength)
                   : QStringView(m_text).mid(r.start + r.nameLength, r.hostsLength);
    }
    QStringView name(int row) const { return cell(row, needNameColumn); }
    QStringView hosts(int row) const { return cell(row, needHostsColumn); }
    NeedLine line(int row) const { return {name(row).toString(), hosts(row).toString()}; }
    bool rowIsBlank(int row) const;

    void append(QStringView name, QStringView hosts);
    void append(const NeedLine& need) { append(need.name, need.hosts); }
    void reserve(int rows, qsizetype characters);

    // Rows first to first + count - 1 as a list of their own.
    NeedList slice(int first, int count) const;

    // Makes every replacement at once, in one pass over the list. The replacements are in row
    // order, apart, and their rows are counted in the list as it is before.
    void replace(const std::vector<NeedReplacement>& replacements);

    // Characters the rows hold.
    qsizetype characters() const { return m_live; }

private:
    struct Row {
        qsizetype start = 0;
        qsizetype nameLength = 0;
        qsizetype hostsLength = 0;
    };
    // Rewrites the text without the characters no row uses any longer.
    void compact();

    QString m_text;
    std::vector<Row> m_rows;
    qsizetype m_live = 0;
};

// A change of a NeedList: `removed` rows from `first` on make way for `inserted`.
struct NeedReplacement {
    int first = 0;
    int removed = 0;
    NeedList inserted;
};

} // namespace planner
