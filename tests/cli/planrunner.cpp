#include "planrunner.h"

#include <QProcess>

QString planProgram() {
    return QStringLiteral(TAVREL_PLAN_PATH);
}

PlanRun runPlan(const QStringList& arguments, const QString& outFile) {
    QProcess process;
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    process.start(planProgram(), arguments);
    PlanRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    if (outFile.isEmpty())
        run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
