/*
 * Runs tavrel-plan as a child process, feeds it its input and gathers exit status and output in a
 * PlanRun; two more helpers know the fixed wording of its messages, for tests to compare with.
 */
#include "planrunner.h"

#include <QProcess>

QString planProgram() {
    return QStringLiteral(TAVREL_PLAN_PATH);
}

PlanRun runPlan(const QStringList& arguments, const QString& outFile, const QByteArray& input) {
    QProcess process;
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    process.start(planProgram(), arguments);
    // A set operation without items reads standard input to its end.
    if (process.waitForStarted()) {
        process.write(input);
        // A program reading to the end of its input would otherwise wait until the timeout.
        process.closeWriteChannel();
    }
    PlanRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        // A failed start or a timeout leaves finished false and exitCode -1.
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    if (outFile.isEmpty())
        run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool nothingButClassPlanNote(const QByteArray& err) {
    if (err.isEmpty())
        return true;
    const QList<QByteArray> lines = err.split('\n');
    // Two ended lines split into three pieces, the last one empty.
    return lines.size() == 3 && lines[0].startsWith("tavrel-plan: 注意：按类别划分") &&
           lines[1].startsWith("tavrel-plan: note: a class plan divides the whole class network") &&
           lines[2].isEmpty();
}

QString refusedForm(const QString& chinese, const QString& english) {
    QString lines;
    for (const QString& line : chinese.split(QLatin1Char('\n')))
        lines += QStringLiteral("tavrel-plan: ") + line + QLatin1Char('\n');
    return lines + QStringLiteral("tavrel-plan: ") + english +
           QStringLiteral("\n请运行 tavrel-plan --help 查看用法。Try 'tavrel-plan --help'.\n");
}
