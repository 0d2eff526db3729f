/*
 * Turns the outcomes of reading a plan file, and of making a plan from a recipe, into sentences in
 * Chinese and English. Each function is a pure mapping from a problem code and its details to an
 * ip::Wording, with no state shared between calls. A place in the file is worded apart from the
 * problem, so a caller needs both filePlace and planFileRefusal or planFileFault to say where and
 * what. Those last two split the problem codes between them and hand each other the codes they
 * don't word. Recipe refusals carry indexes, which are resolved against the recipe passed along
 * with them.
 */
#include "planning/planfiletexts.h"

#include "ip/addresstext.h"
#include "ip/texts.h"
#include "planning/texts.h"

namespace planning::texts {

namespace {

// Chinese comes first, English second. Both are plain QStrings, so swapped arguments would still
// compile and show each reader the wrong language.
ip::Wording worded(const QString& chinese, const QString& english) {
    return {chinese, english};
}

// Gives a noun phrase, not a sentence: planFileRefusal sets it into its WrongType text, so Count
// reads "the value should be a whole number or a string of digits". The English phrases carry
// their own article for that reason.
ip::Wording expectedValue(ExpectedValue expected) {
    switch (expected) {
    case ExpectedValue::Object:
        return worded(QStringLiteral("对象"), QStringLiteral("an object"));
    case ExpectedValue::Array:
        return worded(QStringLiteral("数组"), QStringLiteral("an array"));
    case ExpectedValue::String:
        return worded(QStringLiteral("字符串"), QStringLiteral("a string"));
    case ExpectedValue::Count:
        return worded(QStringLiteral("非负整数或数字字符串"),
                      QStringLiteral("a whole number or a string of digits"));
    case ExpectedValue::Integer:
        return worded(QStringLiteral("整数"), QStringLiteral("a whole number"));
    // Boolean leaves the switch for the final return, so the function returns a value on every
    // path without a default label.
    case ExpectedValue::Boolean:
        break;
    }
    return worded(QStringLiteral("true 或 false"), QStringLiteral("true or false"));
}

// An existing subnet as the user listed it: its name and block, or its block alone.
QString existingText(const PlanRecipe& recipe, std::size_t index) {
    // An index past the list yields an empty text instead of reading out of bounds; the sentence
    // around it then has a gap where the subnet would stand.
    if (index >= recipe.existing.size())
        return QString();
    const ExistingSubnet& subnet = recipe.existing[index];
    const QString block = ip::blockText(subnet.block);
    // A subnet named lab reads as "lab=" followed by its block.
    return subnet.name.isEmpty() ? block : subnet.name + QLatin1Char('=') + block;
}

} // namespace

ip::Wording filePlace(const FilePlace& place) {
    if (place.line.number() == 0)
        return worded(QStringLiteral("整个文件"), QStringLiteral("the file as a whole"));
    if (place.key.isEmpty()) {
        return worded(QStringLiteral("第 %1 行").arg(place.line.number()),
                      QStringLiteral("line %1").arg(place.line.number()));
    }
    // The number is filled in before the key. Each arg call scans the whole text again, so a key
    // that itself contains %1 or %2 must go in last to stay as written.
    return worded(QStringLiteral("第 %1 行的 \"%2\"").arg(place.line.number()).arg(place.key),
                  QStringLiteral("line %1, key \"%2\"").arg(place.line.number()).arg(place.key));
}

// Words the reason only; the line and key in refusal.place are left to filePlace.
ip::Wording planFileRefusal(const PlanFileRefusal& refusal) {
    switch (refusal.problem) {
    case PlanFileProblem::FileTooLarge:
        return worded(QStringLiteral("文件太大，超出规划能容纳的条目"),
                      QStringLiteral("the file holds more than a plan can"));
    case PlanFileProblem::NotUtf8:
        return worded(QStringLiteral("文件不是 UTF-8 文本"),
                      QStringLiteral("the file is not UTF-8 text"));
    case PlanFileProblem::NotJson:
        return worded(QStringLiteral("文件不是有效的 JSON"),
                      QStringLiteral("the file is not valid JSON"));
    case PlanFileProblem::NestedTooDeep:
        return worded(QStringLiteral("JSON 嵌套过深"), QStringLiteral("the JSON nests too deep"));
    case PlanFileProblem::DuplicateKey:
        return worded(QStringLiteral("键重复出现"), QStringLiteral("the key appears twice"));
    case PlanFileProblem::NotPlanFile:
        return worded(QStringLiteral("不是子网规划文件"), QStringLiteral("not a plan file"));
    case PlanFileProblem::OtherFormat:
        return worded(QStringLiteral("文件格式不是 tavrel-plan"),
                      QStringLiteral("the format is not tavrel-plan"));
    case PlanFileProblem::NewerVersion:
        return worded(QStringLiteral("文件由更新版本的程序保存，本程序无法读取"),
                      QStringLiteral("the file was saved by a newer version of the program"));
    case PlanFileProblem::MissingKey:
        return worded(QStringLiteral("缺少必需的键"), QStringLiteral("a key it needs is missing"));
    case PlanFileProblem::UnexpectedKey:
        return worded(QStringLiteral("此处不接受这个键"),
                      QStringLiteral("this place does not take the key"));
    case PlanFileProblem::WrongType: {
        // Both languages of the phrase are needed: sentence holds the Chinese one, english the
        // other.
        const ip::Wording expected = expectedValue(refusal.expected);
        return worded(QStringLiteral("值的类型不对，应为%1").arg(expected.sentence),
                      QStringLiteral("the value should be %1").arg(expected.english));
    }
    case PlanFileProblem::BadValue:
        return worded(QStringLiteral("值超出范围"), QStringLiteral("the value is out of range"));
    case PlanFileProblem::BadBlock:
        return ip::texts::blockTextProblem(refusal.blockText);
    // Only the general sentence at the end is given here, since this function has no recipe to
    // name needs or subnets from.
    case PlanFileProblem::PlanRefused:
        break;
    case PlanFileProblem::Misaligned:
    case PlanFileProblem::OutsideBlock:
    case PlanFileProblem::Overlapping:
    case PlanFileProblem::UnlistedExisting:
    case PlanFileProblem::BelowHosts:
        // A fault can also arrive as a refusal, and this keeps its wording in one place. Every
        // code listed here must have its own case in planFileFault: one without it would fall to
        // the default there, come back here and recurse without end.
        return planFileFault({refusal.problem, refusal.place, refusal.other});
    }
    return worded(QStringLiteral("文件中的规划无法生成"),
                  QStringLiteral("the file's plan cannot be made"));
}

// The counterpart of planFileRefusal for the codes that checkPlanFile lists; any other code goes
// back there.
ip::Wording planFileFault(const PlanFault& fault) {
    switch (fault.problem) {
    case PlanFileProblem::Misaligned:
        return worded(QStringLiteral("地址块的主机位不全为 0"),
                      QStringLiteral("the block has host bits set"));
    case PlanFileProblem::OutsideBlock:
        return worded(QStringLiteral("不在规划的地址块内"),
                      QStringLiteral("not inside the plan's block"));
    case PlanFileProblem::Overlapping: {
        // The other place is optional, so it is tested before use, and 0 stands in when it is
        // absent.
        const int other = fault.other ? fault.other->line.number() : 0;
        return worded(QStringLiteral("与第 %1 行的地址块重叠").arg(other),
                      QStringLiteral("overlaps the block on line %1").arg(other));
    }
    case PlanFileProblem::UnlistedExisting:
        return worded(QStringLiteral("标为现有子网，但不在现有子网列表中"),
                      QStringLiteral("marked existing but not among the existing subnets"));
    case PlanFileProblem::BelowHosts:
        return worded(QStringLiteral("地址块的可用主机少于它的主机数"),
                      QStringLiteral("the block holds fewer usable hosts than its hosts"));
    default:
        break;
    }
    // A fault has just a problem, a place and the other place, so the refusal's remaining details
    // are left at their defaults.
    return planFileRefusal({fault.problem, fault.place, fault.other, {}, {}, {}});
}

// Takes the subnet's text as given and the block that is kept, so the reader sees both side by
// side. The two-argument arg fills both markers in one pass, leaving any percent sign inside the
// given text alone.
ip::Wording existingHostPartSet(const QString& given, const ip::Block& kept) {
    const QString network = ip::blockText(kept);
    return worded(
        QStringLiteral("现有子网 %1 的主机位不全为 0，按它所在的网络 %2 保留").arg(given, network),
        QStringLiteral("existing subnet %1 has host bits set; its network %2 is kept")
            .arg(given, network));
}

// What refusal.first indexes depends on the problem: recipe.existing for the two subnet refusals,
// the needs for NeedFindsNoRoom. The recipe must therefore be the one that was refused, or the
// sentence names the wrong entries.
ip::Wording recipeRefusal(const RecipeRefusal& refusal, const PlanRecipe& recipe) {
    const QString block = ip::blockText(recipe.block);
    switch (refusal.problem) {
    case RecipeProblem::Plan: {
        const std::size_t need = refusal.plan.need;
        // The index is checked before the lookup, so a refusal whose need is not in the list
        // passes an empty name.
        const QString name =
            need < recipe.request.needs.size() ? recipe.request.needs[need].name : QString();
        // Needs count from 0 in the recipe but from 1 for the reader: index 2 is shown as need 3.
        return planRefusal(refusal.plan, recipe.block, qsizetype(need) + 1, name);
    }
    case RecipeProblem::ExistingOutsideBlock: {
        const QString subnet = existingText(recipe, refusal.first);
        // Subnet names are free text, so both values go in with a single arg call; chained calls
        // could replace a marker that is part of a name.
        return worded(QStringLiteral("现有子网 %1 不在地址块 %2 内").arg(subnet, block),
                      QStringLiteral("existing subnet %1 is not inside %2").arg(subnet, block));
    }
    case RecipeProblem::ExistingOverlap: {
        const QString first = existingText(recipe, refusal.first);
        const QString second = existingText(recipe, refusal.second);
        return worded(QStringLiteral("现有子网 %1 与 %2 重叠").arg(first, second),
                      QStringLiteral("existing subnets %1 and %2 overlap").arg(first, second));
    }
    case RecipeProblem::ExistingWithoutNeeds:
        return worded(QStringLiteral("现有子网只能用于按需求分配"),
                      QStringLiteral("existing subnets go with allocation by needs only"));
    case RecipeProblem::GrowthWithoutNeeds:
        return worded(QStringLiteral("增长余量只能用于按需求分配"),
                      QStringLiteral("room to grow goes with allocation by needs only"));
    case RecipeProblem::NibbleWithoutNeeds:
        return worded(QStringLiteral("半字节边界只能用于按需求分配"),
                      QStringLiteral("nibble boundaries go with allocation by needs only"));
    case RecipeProblem::NibbleOnIpv4:
        return worded(QStringLiteral("半字节边界只适用于 IPv6 地址块"),
                      QStringLiteral("nibble boundaries are for IPv6 blocks only"));
    case RecipeProblem::NeedFindsNoRoom:
        break;
    }
    // Reached for NeedFindsNoRoom, where first is the index of a need, again shown counting from
    // 1.
    const qsizetype number = qsizetype(refusal.first) + 1;
    const QString addresses = ip::countText(refusal.addresses);
    return worded(
        QStringLiteral("第 %1 个需求找不到 %2 个地址的对齐空闲块：现有子网把空闲空间分得太碎")
            .arg(number)
            .arg(addresses),
        QStringLiteral("need %1 finds no free aligned block of %2 addresses: the existing subnets "
                       "leave the room in pieces too small")
            .arg(number)
            .arg(addresses));
}

} // namespace planning::texts
