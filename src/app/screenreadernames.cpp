/*
 * Gives the main window's controls their accessible names, mostly from the captions and hints the
 * window already shows, and then builds descriptions from the hints and the shortcut keys.
 * Controls are found by object name, so nameControls must run after they have been created and
 * their captions and tooltips set. arrowName is separate because the arrow's name changes with the
 * window's width.
 */
#include "app/screenreadernames.h"

#include "app/namedcontrol.h"
#include "app/windowshortcuts.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace app::screenreader {

namespace {

// Index 0 is the first octet; the address fields and the binary rows share these words.
const QString ordinals[] = {QStringLiteral("第一段"), QStringLiteral("第二段"),
                            QStringLiteral("第三段"), QStringLiteral("第四段")};

// A caption as a name: without the blanks, dots and colon that lead on to its field.
QString nameFromCaption(QString caption) {
    // The loop strips mixed endings as well: a caption ending in two dots, a colon and a space
    // loses all four. 0xFF1A is the full-width colon; a caption of nothing else becomes empty.
    while (!caption.isEmpty() &&
           (caption.back().isSpace() || caption.back() == QChar(0xFF1A) ||
            caption.back() == QLatin1Char(':') || caption.back() == QLatin1Char('.')))
        caption.chop(1);
    return caption;
}

// The callers use the result without a test, so the names in the tables below must match the
// object names exactly, including odd capitals such as IP2NOB.
QWidget* control(QWidget* window, const char* name) {
    return namedControl(window, QLatin1String(name));
}

QString labelText(QWidget* window, const char* label) {
    return namedControl<QLabel>(window, QLatin1String(label))->text();
}

void describe(QWidget* widget, const QString& description) {
    // The same text serves screen readers and the What's This help, so the two cannot drift apart.
    widget->setAccessibleDescription(description);
    widget->setWhatsThis(description);
}

} // namespace

QString arrowName(bool wide) {
    return wide ? QStringLiteral("收起详细信息") : QStringLiteral("展开详细信息");
}

void nameControls(QWidget* window) {
    const char* octets[] = {"Ip1No", "Ip2No", "Ip3No", "Ip4No"};
    for (int i = 0; i < 4; ++i)
        control(window, octets[i])->setAccessibleName(QStringLiteral("IP地址") + ordinals[i]);

    // A field and the label beside it.
    const std::pair<const char*, const char*> labelled[] = {
        {"WillSubNo", "Label6"}, {"SubNetMask", "Label5"}, {"MaxPcNo", "Label7"},
        {"SubNetBit", "Label8"}, {"SubNetMax", "Label10"}, {"HostBit", "Label9"},
        {"HostMax", "Label11"},  {"SubNetAdd", "Label14"}, {"BCadd", "Label15"}};
    for (const auto& [field, label] : labelled) {
        QWidget* edit = control(window, field);
        edit->setAccessibleName(nameFromCaption(labelText(window, label)));
        // The buddy ties the label to its field for Qt and for assistive tools, beyond the name
        // copied here.
        namedControl<QLabel>(window, QLatin1String(label))->setBuddy(edit);
    }

    // The binary octets, row by row under the row's title.
    struct Row {
        const char* title;
        const char* fields[4];
    };
    // Label14 and Label15 have already named the dotted fields; the ordinal and the suffix for
    // binary added below keep these names distinct.
    const Row rows[] = {
        {"Label12", {"Ip1NoB", "IP2NOB", "IP3NOB", "IP4NOB"}},
        {"Label13", {"SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3", "SubNetMaskB4"}},
        {"Label14", {"SubNetAdd1", "SubNetAdd2", "SubNetAdd3", "SubNetAdd4"}},
        {"Label15", {"BCadd1", "BCadd2", "BCadd3", "BCadd4"}}};
    for (const Row& row : rows) {
        const QString title = nameFromCaption(labelText(window, row.title));
        for (int i = 0; i < 4; ++i)
            control(window, row.fields[i])
                ->setAccessibleName(title + ordinals[i] + QStringLiteral("（二进制）"));
    }

    // The number between the two halves of a sentence.
    control(window, "SUBNETNO")
        ->setAccessibleName(nameFromCaption(labelText(window, "Label17")) +
                            QStringLiteral("几个子网"));
    QWidget* bar = control(window, "ScrollBar1");
    bar->setAccessibleName(QStringLiteral("选择要显示的子网"));
    describe(bar, QStringLiteral("右箭头或下箭头：下一个子网；左箭头或上箭头：上一个子网"));
    control(window, "Result")
        ->setAccessibleName(
            nameFromCaption(namedControl<QGroupBox>(window, QStringLiteral("GroupBox1"))->title()));

    // Pictures and the arrow, by what they do.
    for (const char* picture : {"Image1", "Image2"}) {
        // The name is the tooltip, which must therefore be set by now.
        QWidget* image = control(window, picture);
        image->setAccessibleName(image->toolTip());
    }
    // The window starts in the compact layout; TMain::toggleWidth renames the arrow at each
    // change.
    control(window, "Label16")->setAccessibleName(arrowName(false));
    control(window, "Help1")->setAccessibleName(QStringLiteral("零网说明"));

    // Hints as descriptions, with the key that presses the control.
    for (const char* name : {"Label16", "Image1", "Image2", "SavePreResult", "CanModify",
                             "CopyResult", "SaveResult", "Help1"}) {
        QWidget* widget = control(window, name);
        // A hint and a key give the hint with the key's note in brackets, a key alone gives just
        // the note, and with neither the description is empty.
        QString description = widget->toolTip();
        const QKeySequence keys = shortcutOf(name);
        if (!keys.isEmpty()) {
            const QString note = shortcutNote(keys);
            description = description.isEmpty()
                              ? note
                              : description + QStringLiteral("（") + note + QStringLiteral("）");
        }
        describe(widget, description);
    }
}

} // namespace app::screenreader
