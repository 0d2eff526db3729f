/*
 * Words the refusals around plan files and the options that go with them. Most functions return a
 * Chinese and English pair, which still needs refuse() or usageMessage() to become a message.
 * Reasons found by the planning library are fetched from planning::texts and framed here with the
 * file and the place. The two functions at the end return finished text instead, one for standard
 * error and one for the output.
 */
#include "cli/planfileerrors.h"

#include "cli/messageforms.h"
#include "cli/refusals.h"

#include "ip/texts.h"
#include "planning/planfiletexts.h"

namespace cli::texts {

UsageError needsOnly(const QString& option, const QString& way) {
    return {QStringLiteral("%1 只能与 --needs 同用，不能与 %2 同用").arg(option, way),
            QStringLiteral("%1 goes with --needs only, not with %2").arg(option, way)};
}

UsageError operandWithPlanFile(const QString& form, const QString& operand) {
    return {QStringLiteral("%1 不接受其他参数：%2").arg(form, operand),
            QStringLiteral("%1 takes no other operand: %2").arg(form, operand)};
}

UsageError badGrowth(const QString& text) {
    // The limit is filled in before the typed text, so that a "%1" within that text is not taken
    // for its place marker.
    return {QStringLiteral("--growth 应为 0 到 %1 之间的整数（百分比）：%2")
                .arg(maxGrowthPercent)
                .arg(text),
            QStringLiteral("--growth must be a whole percentage from 0 to %1: %2")
                .arg(maxGrowthPercent)
                .arg(text)};
}

UsageError badExisting(qsizetype index, const QString& item, const QString& text,
                       const ip::BlockTextRefusal& refusal) {
    const UsageError block = badBlock(text, refusal);
    return {QStringLiteral("--existing 的第 %1 项 %2：").arg(index).arg(item) + block.chinese,
            QStringLiteral("item %1 of --existing, %2: ").arg(index).arg(item) + block.english};
}

UsageError existingWithTwoNames(qsizetype index, const QString& item) {
    return {
        QStringLiteral("--existing 的第 %1 项有多个“=”：%2").arg(index).arg(item),
        QStringLiteral("item %1 of --existing has more than one \"=\": %2").arg(index).arg(item)};
}

UsageError bothFromInput() {
    return {QStringLiteral("--needs 与 --existing 不能都从标准输入（-）读取"),
            QStringLiteral("--needs and --existing cannot both read standard input (-)")};
}

UsageError cannotReadPlanFile(const QString& path, const QString& reason) {
    return {QStringLiteral("无法读取计划文件 %1：%2").arg(path, reason),
            QStringLiteral("cannot read the plan file %1: %2").arg(path, reason)};
}

UsageError planFileRefused(const QString& path, const planning::PlanFileRefusal& refusal) {
    const ip::Wording place = planning::texts::filePlace(refusal.place);
    const ip::Wording reason = planning::texts::planFileRefusal(refusal);
    return {QStringLiteral("计划文件 %1，%2：%3").arg(path, place.sentence, reason.sentence),
            QStringLiteral("plan file %1, %2: %3").arg(path, place.english, reason.english)};
}

// The refusal refers to entries of the recipe by index, so `recipe` must be the one that
// AddressPlan::make() refused.
UsageError recipeRefused(const planning::RecipeRefusal& refusal,
                         const planning::PlanRecipe& recipe) {
    const ip::Wording reason = planning::texts::recipeRefusal(refusal, recipe);
    return {reason.sentence, reason.english};
}

// The path is made part of the reason, so it shows in both languages of cannotWriteMessage(). The
// result is already led and ended, and goes to the messages without refuse().
QString cannotSavePlanFileMessage(const QString& path, const QString& reason) {
    return cannotWriteMessage(QStringLiteral("%1: %2").arg(path, reason));
}

// This line is output, not a message, so it begins with the path and carries no program name.
QByteArray planFaultLine(const QString& path, const planning::PlanFault& fault) {
    const ip::Wording place = planning::texts::filePlace(fault.place);
    const ip::Wording reason = planning::texts::planFileFault(fault);
    return QStringLiteral("%1：%2：%3\n").arg(path, place.sentence, reason.sentence).toUtf8();
}

} // namespace cli::texts
