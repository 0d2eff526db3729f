#pragma once

#include "classplan/field.h"

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace resultlist {
class ResultView;
}

namespace app {

class ClickLabel;
class OctetEdit;

// The main window's controls as its layout built them: the fields the planning code reads and
// writes, found by their names, and the other controls the handlers, the tab order and the
// colours use.
struct MainControls {
    std::array<QLineEdit*, classplan::fieldCount> fields{};

    OctetEdit* firstOctet = nullptr;
    OctetEdit* secondOctet = nullptr;
    OctetEdit* thirdOctet = nullptr;
    QLineEdit* subnetCount = nullptr;
    QPushButton* computeButton = nullptr;
    ClickLabel* editorPicture = nullptr;
    ClickLabel* calculatorPicture = nullptr;

    resultlist::ResultView* list = nullptr;
    QCheckBox* keepResults = nullptr;
    QCheckBox* listEditable = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* saveButton = nullptr;

    QLineEdit* fourthOctetBinary = nullptr;
    QScrollBar* browserBar = nullptr;
    ClickLabel* widthToggle = nullptr;
    QPushButton* noteButton = nullptr;

    QMenu* contextMenu = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* plannerAction = nullptr;

    QLineEdit* field(classplan::Field f) const { return fields[static_cast<size_t>(f)]; }
};

} // namespace app
