#pragma once

#include "planning/broadcastoffsets.h"
#include "planning/checks.h"
#include "planning/field.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;

class ClickLabel;
class MessageBoxes;
class OctetEdit;
class ResultSearch;
class SaveDialog;
class TAboutForm;

namespace launcher {
class ToolLauncher;
}
namespace resultlist {
class LineSource;
class ResultView;
} // namespace resultlist

// The main window: address entry, the compute request, the mask and network outputs, the
// subnet detail browser and the result panel. Its fields are the program's whole state.
class TMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int compactClientWidth = 396;
    static constexpr int wideClientWidth = 724;
    static constexpr int clientHeight = 365;

    // The boxes, the save dialog and the tool launcher are borrowed and must outlive the
    // window; the About window may be set later.
    TMain(MessageBoxes& boxes, SaveDialog& saveDialog, launcher::ToolLauncher& tools,
          QWidget* parent = nullptr);
    ~TMain() override;

    void setAboutForm(TAboutForm* aboutForm);
    // Places the window in the middle of the desktop, which spans all monitors.
    void centreOnDesktop();

public slots:
    void ComputClick();
    void Ip1NoChange();
    void Ip2NoChange();
    void Ip3NoChange();
    void ResultChange();
    void ScrollBar1Change();
    void Label16Click();
    void CanModifyClick();
    void CopyResultClick();
    void SaveResultClick();
    void Help1Click();
    void N1Click();
    void N2Click();
    void Image1Click();
    void Image2Click();

    // Every output field back to its default; the list is cleared unless results are kept.
    void ResetOutputs();

    // Moves the detail browser to the subnet a search found by its address, when the browser
    // would show that very subnet at its number.
    void showFoundSubnet(const resultlist::LineSource* source, qint64 sourceLine, quint32 address);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Stopped {};

    void buildControls();
    void buildTabOrder();
    void connectHandlers();

    // Runs a handler body. A conversion error (or another stop) ends the body where it
    // stands; what it wrote stays. The outermost handler shows the message; a handler nested
    // inside another (through a setter's change event) stops the outer one too.
    template <typename Body> void runHandler(Body body);
    [[noreturn]] void stop(const QString& message);
    // Called after each call that can run a nested handler.
    void continueUnlessStopped();

    void compute();
    void octetChanged(OctetEdit* field, QWidget* next, planning::Field echo);
    void saveResult();

    QLineEdit* field(planning::Field f) const { return fields_[static_cast<size_t>(f)]; }
    void write(const std::vector<planning::FieldWrite>& writes);
    void appendResultLine(const QString& line);
    planning::RequestTexts requestTexts() const;

    MessageBoxes& boxes_;
    SaveDialog& saveDialog_;
    launcher::ToolLauncher& tools_;
    TAboutForm* aboutForm_ = nullptr;

    planning::BroadcastOffsets offsets_;
    QString savePath_;
    int handlerDepth_ = 0;
    std::optional<QString> stopMessage_;

    static constexpr size_t fieldCount = static_cast<size_t>(planning::Field::SUBNETNO) + 1;
    std::array<QLineEdit*, fieldCount> fields_{};

    // Controls, named as the window names them.
    QGroupBox* InputIpAndNo = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label19 = nullptr;
    ClickLabel* Label16 = nullptr;
    QPushButton* Help1 = nullptr;

    OctetEdit* Ip1No = nullptr;
    OctetEdit* Ip2No = nullptr;
    OctetEdit* Ip3No = nullptr;
    OctetEdit* Ip4No = nullptr;
    QLineEdit* WillSubNo = nullptr;
    QPushButton* Comput = nullptr;

    QLineEdit* SubNetMask = nullptr;
    QLineEdit* MaxPcNo = nullptr;
    ClickLabel* Image1 = nullptr;
    ClickLabel* Image2 = nullptr;

    resultlist::ResultView* Result = nullptr;
    QCheckBox* SavePreResult = nullptr;
    QCheckBox* CanModify = nullptr;
    QPushButton* CopyResult = nullptr;
    QPushButton* SaveResult = nullptr;

    QLineEdit* SubNetBit = nullptr;
    QLineEdit* SubNetMax = nullptr;
    QLineEdit* HostBit = nullptr;
    QLineEdit* HostMax = nullptr;

    QLineEdit* IP4NOB = nullptr;
    QLineEdit* SUBNETNO = nullptr;
    QScrollBar* ScrollBar1 = nullptr;

    ResultSearch* search_ = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N1 = nullptr;
};
