/*
 * Gives each edit problem its wording, Chinese first and English second. Only refusal.problem is
 * read.
 */
#include "planning/edittexts.h"

namespace planning::texts {

ip::Wording editRefusal(const EditRefusal& refusal) {
    switch (refusal.problem) {
    case EditProblem::NoSuchRow:
        return {QStringLiteral("规划中没有这一行。"), QStringLiteral("the plan has no such row")};
    case EditProblem::ExistingKept:
        return {QStringLiteral("现有子网保持原样，不能拆分、合并或释放。"),
                QStringLiteral("an existing subnet stays as it is: it is not split, joined or "
                               "released")};
    case EditProblem::NoParts:
        return {QStringLiteral("至少要拆成 2 份。"),
                QStringLiteral("a split makes at least 2 parts")};
    case EditProblem::PartsBeyondWidth:
        return {QStringLiteral("这一行的地址块太小，拆不成这么多份。"),
                QStringLiteral("the row's block is too small for that many parts")};
    case EditProblem::OneRowOnly:
        return {QStringLiteral("合并要选中两行或更多行。"),
                QStringLiteral("a join takes two rows or more")};
    // Adjacent rows can still fail this: /26 blocks at .64 and .128 add up to a /25 in size, but a
    // /25 cannot start at .64.
    case EditProblem::NotOneBlock:
        return {QStringLiteral("选中的行合起来不是一个对齐的地址块，只有连续、大小合起来是 2 "
                               "的幂并且起点对齐的行才能合并。"),
                QStringLiteral("the rows together are not one aligned block")};
    case EditProblem::FreeHoldsNoNote:
        return {QStringLiteral("空闲地址块不能加备注：先给它命名，再加备注。"),
                QStringLiteral("free space holds no note: name the block first")};
    // Leaves the switch for the return below it, which also gives every path a value. An
    // enumerator added without a case would get this wording too; with no default label, compilers
    // that check enum switches can warn of it.
    case EditProblem::AlreadyFree:
        break;
    }
    return {QStringLiteral("这一行已经是空闲地址。"), QStringLiteral("the row is free already")};
}

} // namespace planning::texts
