#pragma once

#include "app/mainwindowlayout.h"
#include "app/nestedhandlers.h"

#include "classplan/broadcastoffsets.h"
#include "classplan/checks.h"
#include "classplan/field.h"
#include "resultlist/linenumber.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace about {
class AboutWindow;
}
namespace launcher {
class ToolLauncher;
}
namespace planner {
class PlannerWindow;
}
namespace classplan {
struct Plan;
}
namespace resultlist {
class LineSource;
class ResultView;
class SaveDialog;
} // namespace resultlist

namespace app {

class MessageBoxes;
class OctetEdit;
class RangeLineSource;
class ResultSearch;

// The main window: address entry, the compute request, the mask and network outputs, the
// subnet detail browser and the result panel. Its fields are the program's whole state.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int compactClientWidth = mainlayout::compactClientWidth;
    static constexpr int wideClientWidth = mainlayout::wideClientWidth;

    // The boxes, the save dialog and the tool launcher are borrowed and must outlive the
    // window; the About window may be set later.
    MainWindow(MessageBoxes& boxes, resultlist::SaveDialog& saveDialog,
               launcher::ToolLauncher& tools, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setAboutWindow(about::AboutWindow* aboutWindow);
    // The save dialog of the planner window, which the window makes when it is first opened.
    void setPlannerSaveDialog(resultlist::SaveDialog* saveDialog);
    // The planner window, once opened.
    planner::PlannerWindow* plannerWindow() const { return m_planner.get(); }
    // Places the window in the middle of the desktop, which spans all monitors.
    void centreOnDesktop();

public slots:
    // Checks the request, applies its plan to the fields and lists its subnets.
    void computeRequest();
    // Echoes the octet in binary and moves on once its three digits are typed.
    void firstOctetChanged();
    void secondOctetChanged();
    void thirdOctetChanged();
    // Any change of the list: the detail browser spans the plan's subnets and returns to the
    // first.
    void rewindBrowser();
    // The detail browser moved: shows the subnet at its position.
    void showSubnetDetails();
    // Switches between the compact and the wide window.
    void toggleWidth();
    void setListEditable(bool editable);
    void copyWholeList();
    void saveList();
    void showZeroSubnetNote();
    void showAbout();
    // Opens the planner window, its block filled from the octets when they make a network, or
    // brings it to the front when it is open.
    void openPlanner();
    void openHelpText();
    void startTextEditor();
    void startCalculator();

    // Every output field back to its default; the list is cleared unless results are kept.
    void resetOutputs();

    // Moves the detail browser to the subnet a search found by its address, when the browser
    // would show that very subnet at its number.
    void showFoundSubnet(const resultlist::LineSource* source, resultlist::LineNumber sourceLine,
                         quint32 address);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    void connectHandlers();
    void routeEnterToDefaultButton();

    // The handlers' steps. A step that can run a nested handler, or meet a conversion error,
    // returns whether its handler goes on (see NestedHandlers).
    Flow applyRequest();
    Flow listPlan(const classplan::Plan& plan);
    Flow rewindToFirstSubnet();
    Flow saveListToChosenFile();
    void octetChanged(OctetEdit* field, QWidget* next, classplan::Field echo);

    QLineEdit* field(classplan::Field f) const { return m_controls.field(f); }
    // The field's text read as an integer; a text that is no integer stops the handler.
    [[nodiscard]] Flow strictRead(classplan::Field f, qint32* value);
    void write(const std::vector<classplan::FieldWrite>& writes);
    [[nodiscard]] Flow appendResultLine(const QString& line);
    [[nodiscard]] Flow appendRangeLines(const std::shared_ptr<RangeLineSource>& ranges,
                                        resultlist::LineNumber first, resultlist::LineCount count);
    classplan::RequestTexts requestTexts() const;

    MessageBoxes& m_boxes;
    resultlist::SaveDialog& m_saveDialog;
    launcher::ToolLauncher& m_tools;
    about::AboutWindow* m_aboutWindow = nullptr;
    resultlist::SaveDialog* m_plannerSaveDialog = nullptr;
    std::unique_ptr<planner::PlannerWindow> m_planner;

    classplan::BroadcastOffsets m_offsets;
    // The request the list shows the plan of, once one was computed.
    std::optional<classplan::RequestTexts> m_computedRequest;
    QString m_savePath;
    NestedHandlers m_handlers;
    bool m_applyingColours = false;

    MainControls m_controls;
    ResultSearch* m_search = nullptr;
};

} // namespace app
