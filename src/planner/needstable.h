#pragma once

#include "planner/needlines.h"

#include <QTableWidget>

#include <vector>

namespace planner {

// The needs of an allocation, one a row: a name and a host count, both typed by the user. Insert
// adds a row and Delete removes the selected ones (while no cell is being edited); Ctrl+V takes
// pasted lines as needs (see readNeedLines), one row each, after the rows already filled in.
class NeedsTable : public QTableWidget {
    Q_OBJECT
public:
    explicit NeedsTable(QWidget* parent = nullptr);

    // Every row, blank ones included, as typed.
    std::vector<NeedLine> needLines() const;
    void setNeedLines(const std::vector<NeedLine>& needs);

public slots:
    // A new empty row after the current one, with the focus in its name.
    void addNeed();
    // Removes the selected rows, or the current one; one empty row stays when all go.
    void removeSelectedNeeds();
    // Adds the needs of the clipboard's text.
    void pasteNeeds();
    void appendNeeds(const std::vector<NeedLine>& needs);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRow(int row, const NeedLine& need);
    bool rowIsBlank(int row) const;
};

} // namespace planner
