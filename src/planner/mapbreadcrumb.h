#pragma once

#include <QLabel>
#include <QPointer>

namespace planner {

class PlanMapView;

// The steps of a map's zoom, from the whole block to the part shown, each step before the last
// a link back to it (from the keyboard too: Tab to a link, Enter to follow it).
class MapBreadcrumb : public QLabel {
    Q_OBJECT
public:
    explicit MapBreadcrumb(PlanMapView* view, QWidget* parent = nullptr);

private:
    void showPath();

    QPointer<PlanMapView> m_view;
};

} // namespace planner
