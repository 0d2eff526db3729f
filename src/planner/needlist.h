#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace planner {

// The needs table's columns.
constexpr int needNameColumn = 0;
constexpr int needHostsColumn = 1;

// A need as typed or pasted: a name (may be empty) and the text of its host count.
struct NeedLine {
    QString name;
    QString hosts;

    bool isBlank() const { return name.isEmpty() && hosts.isEmpty(); }

    friend bool operator==(const NeedLine& a, const NeedLine& b) {
        return a.name == b.name && a.hosts == b.hosts;
    }
};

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

    // Makes every replacement at once, in one pass over the list, and gives the rows each one
    // removed. The replacements are in row order, apart, and their rows are counted in the list
    // as it is before. The rows of a list replaced whole are handed over, not copied.
    std::vector<NeedList> replace(std::vector<NeedReplacement> replacements);

    // Characters the rows hold.
    qsizetype characters() const { return m_live; }
    // The text every cell's characters lie in (the views cell() gives point into it). A copy
    // keeps those characters as they are while the list goes on changing.
    const QString& text() const { return m_text; }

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
