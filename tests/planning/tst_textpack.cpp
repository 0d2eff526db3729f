// Texts kept in one shared block: each is a string of its own to whoever holds it.
#include "planning/textpack.h"

#include <QTest>

class TextPackTest : public QObject {
    Q_OBJECT
private slots:
    void textsAreEndedAndOutliveThePack();
    void changedTextLeavesTheOthers();
    void textBeyondTheRoomIsItsOwn();
};

// Each text reads as given, ends in a '\0' as a QString's text does (utf16() goes to C
// interfaces), and stays when the pack is gone.
void TextPackTest::textsAreEndedAndOutliveThePack() {
    const QStringList given{QStringLiteral("LAN"), QString(), QStringLiteral("服务器 区"),
                            QStringLiteral("x")};
    QStringList texts;
    {
        planning::TextPack pack(given.size(), 3 + 5 + 1);
        for (const QString& text : given)
            texts << pack.add(text);
    }
    QCOMPARE(texts, given);
    for (const QString& text : texts) {
        QCOMPARE(text.utf16()[text.size()], ushort(0));
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(text.utf16())), text);
    }
}

// A text changed, or the last one held changed in place, never writes into another's.
void TextPackTest::changedTextLeavesTheOthers() {
    QString first;
    QString second;
    QString third;
    {
        planning::TextPack pack(3, 6);
        first = pack.add(u"ab");
        second = pack.add(u"cd");
        third = pack.add(u"ef");
    }
    first.append(QStringLiteral("XYZ"));
    second[0] = QLatin1Char('C');
    QCOMPARE(first, QStringLiteral("abXYZ"));
    QCOMPARE(second, QStringLiteral("Cd"));
    QCOMPARE(third, QStringLiteral("ef"));
    // `third` is the block's last holder: growing it may use the block's room.
    third.append(QStringLiteral("ghijklmnop"));
    QCOMPARE(third, QStringLiteral("efghijklmnop"));
    QCOMPARE(first, QStringLiteral("abXYZ"));
    QCOMPARE(second, QStringLiteral("Cd"));
}

void TextPackTest::textBeyondTheRoomIsItsOwn() {
    planning::TextPack pack(1, 2);
    const QString fits = pack.add(u"ab");
    const QString beyond = pack.add(u"cdefgh");
    QCOMPARE(fits, QStringLiteral("ab"));
    QCOMPARE(beyond, QStringLiteral("cdefgh"));
    QCOMPARE(beyond.utf16()[beyond.size()], ushort(0));
    planning::TextPack none(0, 0);
    QCOMPARE(none.add(u"n"), QStringLiteral("n"));
}

QTEST_APPLESS_MAIN(TextPackTest)
#include "tst_textpack.moc"
