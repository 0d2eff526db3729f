/*
 * Shows the map view's zoom path as one rich-text label and passes clicks on its links back to the
 * view. Each zoomChanged signal rebuilds the text from zoomPath(), so the label keeps no path of
 * its own.
 */
#include "planner/mapbreadcrumb.h"

#include "planner/planmapview.h"
#include "planner/plannertexts.h"

#include "ip/addresstext.h"

namespace planner {

MapBreadcrumb::MapBreadcrumb(PlanMapView* view, QWidget* parent) : QLabel(parent), m_view(view) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setAccessibleName(texts::mapPathName());
    setWordWrap(true);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (m_view)
            m_view->zoomBackTo(link.toInt());
    });
    connect(view, &PlanMapView::zoomChanged, this, &MapBreadcrumb::showPath);
    showPath();
}

void MapBreadcrumb::showPath() {
    const std::vector<ip::Block> path = m_view ? m_view->zoomPath() : std::vector<ip::Block>();
    QStringList steps;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const QString text = ip::blockText(path[i]).toHtmlEscaped();
        // The link carries the step's index, which linkActivated hands on to zoomBackTo(): three
        // steps give links 0 and 1, then plain text.
        steps << (i + 1 < path.size() ? QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(text)
                                      : text);
    }
    setText(steps.join(texts::mapPathStep().toHtmlEscaped()));
    // A path of one step has nothing to go back to.
    setVisible(path.size() > 1);
}

} // namespace planner
