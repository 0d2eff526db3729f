/*
 * Records each proposed path, runs the hook, then hands out the next scripted answer or Cancel.
 */
#include "scriptedsavedialog.h"

std::optional<QString> ScriptedSaveDialog::choose(QWidget*, const QString& proposed) {
    offered << proposed;
    if (whileOpen)
        whileOpen();
    std::optional<QString> answer;
    if (!answers.empty()) {
        answer.swap(answers.front());
        answers.pop_front();
    }
    return answer;
}
