/*
 * Builds the captions and message lines of the pages and derives accessible names from captions.
 */
#include "planner/pagecontrols.h"

#include <QLabel>

namespace planner {

QString nameFromCaption(QString caption) {
    const qsizetype key = caption.indexOf(QStringLiteral("(&"));
    // The 4 characters are "(&", the key and ")". They go first, so that dots standing before them
    // come to the end: "Save...(&S)" becomes "Save".
    if (key >= 0)
        caption.remove(key, 4);
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption;
}

QLabel* captionFor(QWidget* buddy, const QString& caption, const char* name) {
    auto* label = namedControl(new QLabel(caption), name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(nameFromCaption(caption));
    return label;
}

QLabel* messageLine(QLabel* label) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    label->hide();
    return label;
}

} // namespace planner
