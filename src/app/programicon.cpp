/*
 * Collects six picture files in one QIcon, so that Qt can choose a fitting size wherever it is
 * drawn.
 */
#include "app/programicon.h"

#include "picturepaths.h"

namespace app {

QIcon programIcon() {
    QIcon icon;
    for (const char* path : {picturepaths::icon16, picturepaths::icon32, picturepaths::icon48,
                             picturepaths::icon64, picturepaths::icon128, picturepaths::icon256})
        icon.addFile(QLatin1String(path));
    return icon;
}

} // namespace app
