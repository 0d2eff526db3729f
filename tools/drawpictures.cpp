// Draws every picture the program shows: the program icon (16, 32 and 48 px, plus an .ico
// holding the three, and 64, 128 and 256 px), the pocket calculator beside the mask field and the
// About picture, each of the last two also at twice the size for screens at twice the density.
// Run it with the resources folder as its argument; the results are committed as files.
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cstdio>

namespace {

// The icon is designed on a 48 px grid and drawn at each size with the detail that size can
// carry: below 32 px the spiral has fewer rings and the calculator fewer keys.
QImage drawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 48.0;
    p.scale(s, s);
    const bool tiny = size < 32;
    const qreal line = tiny ? 48.0 / size : 1.0; // at least one device pixel

    // Notebook: a blue cover peeking out behind white ruled pages.
    const QRectF cover(5, 4, 30, 40);
    p.setPen(QPen(QColor(20, 52, 110), line));
    p.setBrush(QColor(45, 105, 190));
    p.drawRoundedRect(cover, 3, 3);
    const QRectF page(8, 6, 25, 35);
    p.setPen(QPen(QColor(150, 160, 175), line * 0.8));
    p.setBrush(QColor(252, 252, 246));
    p.drawRect(page);
    if (!tiny) {
        p.setPen(QPen(QColor(140, 175, 225), 0.9));
        for (qreal y = 14; y < 40; y += 4.5)
            p.drawLine(QPointF(13, y), QPointF(32, y));
        p.setPen(QPen(QColor(225, 120, 120), 0.9));
        p.drawLine(QPointF(12, 7), QPointF(12, 40));
    } else {
        p.setPen(QPen(QColor(120, 160, 220), line));
        for (qreal y = 15; y < 40; y += 9)
            p.drawLine(QPointF(12, y), QPointF(30, y));
    }

    // Spiral binding along the left edge.
    const int rings = tiny ? 3 : 7;
    const qreal step = 34.0 / rings;
    for (int i = 0; i < rings; ++i) {
        const qreal y = 8 + step * i + step / 2 - 2;
        p.setPen(QPen(QColor(60, 60, 70), tiny ? line * 1.2 : 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2, y, 9, 4.5), 30 * 16, 300 * 16);
    }

    // Pocket calculator in front, lower right.
    const QRectF body(23, 17, 22, 29);
    QLinearGradient bodyShade(body.topLeft(), body.bottomRight());
    bodyShade.setColorAt(0, QColor(92, 96, 104));
    bodyShade.setColorAt(1, QColor(44, 46, 52));
    p.setPen(QPen(QColor(25, 25, 30), line));
    p.setBrush(bodyShade);
    p.drawRoundedRect(body, 3, 3);
    const QRectF display(26, 20, 16, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 205, 150));
    p.drawRect(display);
    if (!tiny) {
        p.setPen(QPen(QColor(40, 70, 40), 1.0));
        // a few segment strokes suggest digits
        for (int d = 0; d < 3; ++d) {
            const qreal x = 31 + d * 3.6;
            p.drawLine(QPointF(x, 21.5), QPointF(x + 2, 21.5));
            p.drawLine(QPointF(x + 2, 21.5), QPointF(x + 2, 25.5));
            p.drawLine(QPointF(x, 25.5), QPointF(x + 2, 25.5));
        }
    }
    const int cols = tiny ? 2 : 3;
    const int rows = tiny ? 2 : 4;
    const qreal kw = 16.0 / cols, kh = (tiny ? 14.0 : 15.0) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const bool accent = (r == rows - 1 && c == cols - 1);
            p.setBrush(accent ? QColor(240, 140, 40) : QColor(225, 228, 232));
            p.setPen(Qt::NoPen);
            const QRectF key(26 + c * kw + 0.6, 29.5 + r * kh + 0.5, kw - 1.4, kh - 1.2);
            if (tiny)
                p.drawRect(key);
            else
                p.drawRoundedRect(key, 0.8, 0.8);
        }
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// 20 x 32 pocket calculator, drawn pixel by pixel so that it stays crisp at its own size.
QImage drawCalculator() {
    QImage img(20, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // body with a one-pixel darker outline and lighter top-left edge
    p.setPen(QColor(30, 32, 38));
    p.setBrush(QColor(70, 74, 84));
    p.drawRect(0, 0, 19, 31);
    p.setPen(QColor(120, 126, 140));
    p.drawLine(1, 1, 18, 1);
    p.drawLine(1, 1, 1, 30);
    // solar strip and display
    p.fillRect(11, 3, 6, 2, QColor(90, 60, 40));
    p.fillRect(3, 6, 14, 6, QColor(24, 40, 30));
    p.fillRect(4, 7, 12, 4, QColor(170, 210, 150));
    // "0" on the display, right aligned
    p.setPen(QColor(40, 70, 40));
    p.drawRect(12, 7, 2, 3);
    // keys: 4 columns x 4 rows of 3 x 3 pixels, the last column orange
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QColor face = c == 3 ? QColor(235, 135, 40) : QColor(220, 223, 228);
            const QColor shade = c == 3 ? QColor(170, 90, 20) : QColor(140, 144, 150);
            const int x = 2 + c * 4, y = 14 + r * 4;
            p.fillRect(x, y, 3, 3, face);
            p.setPen(shade);
            p.drawLine(x, y + 3, x + 2, y + 3);
        }
    }
    p.end();
    return img;
}

// The same calculator for screens at twice the density: laid out on the 20 x 32 grid, drawn with
// the finer strokes the extra pixels allow (rounded body and keys, a two-digit display, solar
// cells).
QImage drawCalculatorSharp(int scale) {
    QImage img(20 * scale, 32 * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const qreal hair = 1.0 / scale;
    // body, its outline and a lighter top-left edge
    p.setPen(QPen(QColor(30, 32, 38), hair * 2));
    p.setBrush(QColor(70, 74, 84));
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 31), 1.6, 1.6);
    p.setPen(QPen(QColor(120, 126, 140), hair * 2));
    p.drawLine(QPointF(2, 1.5), QPointF(18, 1.5));
    p.drawLine(QPointF(1.5, 2), QPointF(1.5, 30));
    // solar strip of four cells
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(QRectF(11, 3, 6, 2));
    p.setPen(QPen(QColor(150, 110, 80), hair));
    for (qreal x = 12.5; x < 17; x += 1.5)
        p.drawLine(QPointF(x, 3), QPointF(x, 5));
    // display with "10" in segments
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 40, 30));
    p.drawRoundedRect(QRectF(3, 6, 14, 6), 0.8, 0.8);
    p.setBrush(QColor(170, 210, 150));
    p.drawRect(QRectF(4, 7, 12, 4));
    p.setPen(QPen(QColor(40, 70, 40), hair * 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(10.5, 7.6), QPointF(10.5, 10.4));
    p.drawRoundedRect(QRectF(12.2, 7.6, 2.3, 2.8), 0.4, 0.4);
    // keys: 4 columns x 4 rows, the last column orange, each with a shadow below
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QColor face = c == 3 ? QColor(235, 135, 40) : QColor(220, 223, 228);
            const QColor shade = c == 3 ? QColor(170, 90, 20) : QColor(140, 144, 150);
            const QRectF key(2 + c * 4, 14 + r * 4, 3, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawRoundedRect(key.translated(0, 0.6), 0.6, 0.6);
            p.setBrush(face);
            p.drawRoundedRect(key, 0.6, 0.6);
        }
    }
    p.end();
    return img;
}

void drawComputer(QPainter& p, QPointF centre, const QColor& screen) {
    const QRectF monitor(centre.x() - 9, centre.y() - 8, 18, 13);
    p.setPen(QPen(QColor(50, 60, 80), 1));
    p.setBrush(QColor(225, 230, 238));
    p.drawRoundedRect(monitor, 1.5, 1.5);
    p.setBrush(screen);
    p.drawRect(monitor.adjusted(2, 2, -2, -2));
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(QRectF(centre.x() - 2, centre.y() + 5, 4, 2));
    p.drawRect(QRectF(centre.x() - 6, centre.y() + 7, 12, 2));
}

// 120 x 142 About picture (times `scale`): one network fanned out into four subnets over a faint
// column of binary octets.
QImage drawAbout(int scale = 1) {
    QImage img(120 * scale, 142 * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 142);
    sky.setColorAt(0, QColor(22, 58, 112));
    sky.setColorAt(0.55, QColor(48, 118, 186));
    sky.setColorAt(1, QColor(196, 226, 246));
    p.fillRect(QRectF(0, 0, 120, 142), sky);

    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(8);
    p.setFont(mono);
    p.setPen(QColor(255, 255, 255, 38));
    const char* octets[] = {"10101100", "00010000", "11111111", "11000000", "00000000",
                            "11100000", "01100100", "10000001", "00111111", "11110000",
                            "01010101", "00001111", "11001100", "10110000", "01111110"};
    for (int i = 0; i < 15; ++i) {
        p.drawText(QPointF(4, 10 + i * 9.3), QString::fromLatin1(octets[i]));
        p.drawText(QPointF(72, 10 + i * 9.3), QString::fromLatin1(octets[(i + 7) % 15]));
    }

    // The network: a glowing hub near the top.
    const QPointF hub(60, 34);
    QRadialGradient glow(hub, 22);
    glow.setColorAt(0, QColor(255, 230, 140, 170));
    glow.setColorAt(1, QColor(255, 230, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(hub, 22, 22);

    const QPointF nodes[] = {{20, 92}, {47, 104}, {74, 104}, {101, 92}};
    const QColor screens[] = {QColor(90, 200, 120), QColor(240, 170, 60), QColor(90, 170, 240),
                              QColor(230, 100, 110)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.6));
        QPainterPath link(hub);
        link.cubicTo(QPointF(hub.x(), hub.y() + 30), QPointF(nodes[i].x(), nodes[i].y() - 40),
                     nodes[i] - QPointF(0, 9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(link);
        p.setPen(Qt::NoPen);
        p.setBrush(screens[i]);
        p.drawEllipse(nodes[i] - QPointF(0, 9), 2.2, 2.2);
    }
    // the hub itself: a small router box with antennae
    p.setPen(QPen(QColor(30, 40, 60), 1));
    p.setBrush(QColor(240, 244, 250));
    p.drawRoundedRect(QRectF(46, 28, 28, 12), 3, 3);
    p.setPen(QPen(QColor(240, 244, 250), 1.5));
    p.drawLine(QPointF(50, 28), QPointF(48, 19));
    p.drawLine(QPointF(70, 28), QPointF(72, 19));
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(screens[i]);
        p.drawEllipse(QPointF(52 + i * 5.3, 34), 1.6, 1.6);
    }
    for (int i = 0; i < 4; ++i)
        drawComputer(p, nodes[i] + QPointF(0, 4), screens[i].darker(150));

    // name plate
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(15);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(20, 50, 100));
    p.drawText(QRectF(0, 118, 120, 20), Qt::AlignCenter, QStringLiteral("Tavrel"));
    p.end();
    return img;
}

// An .ico of 32-bit DIBs (colour rows bottom-up followed by a 1-bit AND mask), one per size.
QByteArray icoFile(const QList<QImage>& images) {
    QList<QByteArray> dibs;
    for (const QImage& src : images) {
        const QImage img = src.convertToFormat(QImage::Format_ARGB32);
        QByteArray dib;
        QDataStream d(&dib, QIODevice::WriteOnly);
        d.setByteOrder(QDataStream::LittleEndian);
        const int w = img.width(), h = img.height();
        const int maskStride = ((w + 31) / 32) * 4;
        d << quint32(40) << qint32(w) << qint32(h * 2) << quint16(1) << quint16(32) << quint32(0)
          << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
          << quint32(0);
        for (int y = h - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x)
                d << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                  << quint8(qAlpha(row[x]));
        }
        for (int y = h - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            QByteArray mask(maskStride, '\0');
            for (int x = 0; x < w; ++x)
                if (qAlpha(row[x]) == 0)
                    mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
            d.writeRawData(mask.constData(), mask.size());
        }
        dibs << dib;
    }
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d.setByteOrder(QDataStream::LittleEndian);
    d << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        d << quint8(images[i].width()) << quint8(images[i].height()) << quint8(0) << quint8(0)
          << quint16(1) << quint16(32) << quint32(dibs[i].size()) << quint32(offset);
        offset += dibs[i].size();
    }
    for (const QByteArray& dib : dibs)
        d.writeRawData(dib.constData(), dib.size());
    return out;
}

bool save(const QImage& img, const QString& path, const char* format, int quality = -1) {
    if (!img.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("icons"));
    out.mkpath(QStringLiteral("pictures"));
    bool ok = true;
    QList<QImage> icons;
    for (int size : {16, 32, 48}) {
        icons << drawIcon(size);
        ok &= save(icons.last(), out.filePath(QStringLiteral("icons/tavrel-%1.png").arg(size)),
                   "PNG");
    }
    // For screens at twice the density (64 is the 32 px picture on the window) and for the
    // desktop's larger icon sizes.
    for (int size : {64, 128, 256})
        ok &= save(drawIcon(size), out.filePath(QStringLiteral("icons/tavrel-%1.png").arg(size)),
                   "PNG");
    QFile ico(out.filePath(QStringLiteral("icons/tavrel.ico")));
    if (ico.open(QIODevice::WriteOnly) && ico.write(icoFile(icons)) > 0)
        std::printf("%s\n", qPrintable(ico.fileName()));
    else
        ok = false;
    ok &= save(drawCalculator(), out.filePath(QStringLiteral("pictures/calculator.png")), "PNG");
    ok &= save(drawCalculatorSharp(2), out.filePath(QStringLiteral("pictures/calculator@2x.png")),
               "PNG");
    ok &= save(drawAbout(), out.filePath(QStringLiteral("pictures/about.jpg")), "JPEG", 92);
    ok &= save(drawAbout(2), out.filePath(QStringLiteral("pictures/about@2x.jpg")), "JPEG", 92);
    return ok ? 0 : 1;
}
