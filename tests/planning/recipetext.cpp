/*
 * Turns a one-line recipe into a PlanRecipe: three positional words, then options in any order.
 * Parse results are unwrapped on the spot, so the text must be well formed, with at least three
 * words and no spaces inside names.
 */
#include "recipetext.h"

#include "ip/blockparser.h"

#include <QStringList>

using namespace planning;

namespace planmodel {

PlanRecipe recipeOf(const QString& text) {
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    PlanRecipe recipe;
    recipe.block = ip::parseBlock(words[0]).value().block;
    const QString& way = words[1];
    const QString& value = words[2];
    if (way == QLatin1String("count")) {
        recipe.request = PlanRequest::subnets(ip::parseCount(value).value());
    } else if (way == QLatin1String("hosts")) {
        recipe.request = PlanRequest::hostsPerSubnet(ip::parseCount(value).value());
    } else if (way == QLatin1String("prefix")) {
        recipe.request = PlanRequest::subnetPrefix(ip::PrefixLength(value.toInt()));
    } else {
        // Any way other than the three above lands here; "-" leaves the list empty.
        std::vector<Need> needs;
        if (value != QLatin1String("-")) {
            for (const QString& item : value.split(',')) {
                // Splits at the first "=": "office=50" is a need named office for 50 hosts.
                needs.push_back(
                    {item.section('=', 0, 0), ip::parseCount(item.section('=', 1)).value()});
            }
        }
        recipe.request = PlanRequest::byNeeds(needs);
    }
    for (int i = 3; i < words.size(); ++i) {
        if (words[i] == QLatin1String("existing")) {
            // The increment steps onto the option's argument, so the loop does not read it as an
            // option; growth does the same.
            for (const QString& item : words[++i].split(',')) {
                recipe.existing.push_back(
                    {item.section('=', 0, 0), ip::parseBlock(item.section('=', 1)).value().block});
            }
        } else if (words[i] == QLatin1String("growth")) {
            recipe.sizing.growth = GrowthPercent(words[++i].toUInt());
        } else if (words[i] == QLatin1String("nibble")) {
            recipe.sizing.nibble = true;
        }
    }
    return recipe;
}

} // namespace planmodel
