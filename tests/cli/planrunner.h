#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of tavrel-plan started with an argument list.
struct PlanRun {
    bool finished = false; // exited normally (not crashed, not timed out)
    int exitCode = -1;
    QByteArray out; // standard output, unless it went to a file
    QByteArray err;
};

// Runs tavrel-plan with `input` on its standard input, which is then closed; its standard output
// goes to outFile when one is named.
PlanRun runPlan(const QStringList& arguments, const QString& outFile = QString(),
                const QByteArray& input = QByteArray());

// Whether a class plan's standard error holds nothing, or nothing but the note on the octets the
// class plan does not use.
bool nothingButClassPlanNote(const QByteArray& err);

// A refused request as its usage errors read: each line of the Chinese message and the English
// line after "tavrel-plan: ", then the way to the help.
QString refusedForm(const QString& chinese, const QString& english);

// The program under test.
QString planProgram();
