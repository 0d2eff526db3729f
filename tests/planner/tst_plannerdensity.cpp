// The planner at scale factors 1.5 and 2: its one picture, the sign beside a refusal, is drawn
// for the screen's pixels, not stretched.
#include "plannerfixture.h"

#include <QLabel>
#include <QTest>

class PlannerDensityTest : public QObject {
    Q_OBJECT
private slots:
    void warningSignIsSharp();
};

void PlannerDensityTest::warningSignIsSharp() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0"), planning::PlanMode::Count, QStringLiteral("4"));
    auto* sign = fx.control<QLabel>("MessageIcon");
    QVERIFY(sign->isVisible());
    const qreal ratio = fx.window().devicePixelRatioF();
    QVERIFY(ratio > 1);
    QCOMPARE(sign->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(sign->pixmap().deviceIndependentSize().toSize(), sign->sizeHint());
}

QTEST_MAIN(PlannerDensityTest)
#include "tst_plannerdensity.moc"
