#pragma once

#include "planner/setoperation.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace resultlist {
class SaveDialog;
}

namespace planner {

class SetResultModel;
class SetWorker;

// The 汇总 page: a list of addresses, blocks and ranges, typed or pasted at any length, and an
// operation on them (汇总, 合并为范围, 超网, 排除, 重叠检查) worked out on a worker thread, so
// that the window answers while a list of millions of lines is read; the result listed as the
// lines tavrel-plan writes, copied or saved as a text file of them. An item that cannot be read
// is named with its line, the caret put on it.
class SetsPage : public QWidget {
    Q_OBJECT
public:
    // The save dialog is borrowed and must outlive the page.
    explicit SetsPage(resultlist::SaveDialog& saveDialog, QWidget* parent = nullptr);
    ~SetsPage() override;

    bool isComputing() const { return m_busy; }
    const SetResultModel& resultModel() const { return *m_model; }

public slots:
    // Works the chosen operation out on the list, unless it is being worked out already.
    void compute();
    // Puts the selected lines of the result on the clipboard, one a line.
    void copySelectedLines();
    // Asks where to save the whole result and saves it.
    void saveResult();

protected:
    void changeEvent(QEvent* event) override;

signals:
    // A computation ended: its result or its refusal is shown.
    void computed();

private:
    void buildControls();
    void buildActions();
    SetOperation operation() const;
    void showOperation();
    void setBusy(bool busy);
    void finish(ip::Outcome<SetResult, SetRefusal> outcome);
    void refuse(const SetRefusal& refusal);
    void showResult(std::shared_ptr<const SetResult> result);
    QString resultMessage(const SetResult& result) const;
    void placeCaret(qint64 line, qsizetype column);
    void markOutOfDate();
    void showMessage(const QString& text, bool problem);
    // The block field, greyed while another operation is chosen, still reads at 4.5:1.
    void keepBlockFieldReadable();

    resultlist::SaveDialog& m_saveDialog;
    QString m_savePath;
    SetWorker* m_worker = nullptr;
    bool m_busy = false;
    bool m_outOfDate = false;

    QPlainTextEdit* m_list = nullptr;
    QComboBox* m_operation = nullptr;
    QLabel* m_blockLabel = nullptr;
    QLineEdit* m_block = nullptr;
    QPushButton* m_computeButton = nullptr;
    SetResultModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_saveButton = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_saveAction = nullptr;
};

} // namespace planner
