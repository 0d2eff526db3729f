#pragma once

#include "resultlist/savedialog.h"

namespace resultlist {

// Qt's own save dialog with the one name filter it is given, no extension added and an existing
// file replaced without a question.
class FileSaveDialog : public SaveDialog {
public:
    explicit FileSaveDialog(QString nameFilter) : m_nameFilter(std::move(nameFilter)) {}

    std::optional<QString> choose(QWidget* parent, const QString& proposed) override;

private:
    QString m_nameFilter;
};

} // namespace resultlist
