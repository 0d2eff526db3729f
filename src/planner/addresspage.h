#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;

namespace planner {

class AddressDetailsModel;

// The 地址 page: an address with its prefix length or mask in any form tavrel-plan takes, and
// its details in a table of 项目 and 值 worked out as the user types; an address that cannot be
// read is explained under the table, the focus left where it is. Ctrl+C in the table copies
// the selected rows, or all of them, as tab-separated text under the column titles.
class AddressPage : public QWidget {
    Q_OBJECT
public:
    explicit AddressPage(QWidget* parent = nullptr);

public slots:
    void copyDetails();

private:
    void showDetails(const QString& text);
    void showMessage(const QString& text, bool problem);
    std::vector<int> selectedRows() const;

    QLineEdit* m_address = nullptr;
    AddressDetailsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_message = nullptr;
    QAction* m_copyAction = nullptr;
};

} // namespace planner
