/*
 * Builds the window's two font styles as fallback lists, from which Qt takes the first installed
 * family. Sizes are set in pixels, not points, so the height asked for stays the same whatever the
 * screen's resolution in dots per inch.
 */
#include "app/windowfonts.h"

#include "app/uitexts.h"

#include <QStringList>

namespace app::windowfonts {

QFont standard(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont kai(int pixelSize) {
    QFont font;
    font.setFamilies({texts::kaiFamily(), QStringLiteral("KaiTi"),
                      QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace app::windowfonts
