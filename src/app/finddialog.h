#pragma once

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {

// The find box: a small modeless window beside the main window with the query, the direction
// and whether case counts. Closing it only hides it; it keeps its query and options.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* owner);

    QString query() const;
    void setQuery(const QString& query);
    bool searchesUp() const;
    bool matchesCase() const;

    // Shows the box (beside its owner the first time, where it was left afterwards), brings it
    // to the front and selects the query for typing over.
    void showBox();

signals:
    void findNextClicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void place();

    QLineEdit* m_query;
    QPushButton* m_findNext;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QCheckBox* m_matchCase;
    bool m_placed = false;
    QPoint m_lastPos;
};

} // namespace app
