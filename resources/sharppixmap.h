#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cmath>
#include <initializer_list>

// A picture drawn at several sizes (the same picture at 1x and 2x), smallest first, as a pixmap
// of `size` logical pixels for a screen of density `devicePixelRatio`: from the smallest file
// that has the pixels needed, reduced to them where it has more, so that the picture stays sharp
// at scale factors 1.5 and 2 instead of being an enlarged copy of the small file.
inline QPixmap sharpPixmap(std::initializer_list<const char*> paths, QSize size,
                           qreal devicePixelRatio) {
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    QImage image;
    for (const char* path : paths) {
        image = QImage(QLatin1String(path));
        if (image.width() >= pixels.width() && image.height() >= pixels.height())
            break;
    }
    if (image.isNull())
        return QPixmap();
    if (image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
