#include "resultlist/resultview.h"

#include <QTest>

class TestResultView : public QObject {
    Q_OBJECT
};

QTEST_MAIN(TestResultView)
#include "tst_resultview.moc"
