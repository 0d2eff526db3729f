#pragma once

#include <QString>

class QLabel;
class QWidget;

// What every page of the 子网规划 window does with its controls alike: names for tests and
// screen readers, captions that give their buddies their keys, and the message line.
namespace planner {

// A caption as a screen reader's name: without its key, "(&B)", and the dots after it.
QString nameFromCaption(QString caption);

template <typename W> W* namedControl(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption whose key moves to `buddy`, which it names for screen readers.
QLabel* captionFor(QWidget* buddy, const QString& caption, const char* name);

// A line under a page for what the page has to say: it wraps to the width it gets, never
// widening the window, and hides while it says nothing.
QLabel* messageLine(QLabel* label);

} // namespace planner
