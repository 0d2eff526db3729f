#pragma once

#include "resultlist/savedialog.h"

namespace resultlist {

// Qt's own save dialog with the one name filter it is given. By default no extension is added
// and an existing file is replaced without a question, as the main window's save has always
// done; other windows ask for their own settings.
class FileSaveDialog : public SaveDialog {
public:
    struct Settings {
        // Asks before an existing file is replaced.
        bool confirmOverwrite = false;
        // Added to a name typed without an extension ("csv"); none when empty.
        QString defaultSuffix;
    };

    explicit FileSaveDialog(QString nameFilter) : m_nameFilter(std::move(nameFilter)) {}
    FileSaveDialog(QString nameFilter, Settings settings)
        : m_nameFilter(std::move(nameFilter)), m_settings(std::move(settings)) {}

    std::optional<QString> choose(QWidget* parent, const QString& proposed) override;

private:
    QString m_nameFilter;
    Settings m_settings;
};

} // namespace resultlist
