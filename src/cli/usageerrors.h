#pragma once

#include "cli/usageerror.h"

#include <QString>
#include <QtGlobal>

// The command lines tavrel-plan cannot use, in both languages: options that clash or lack their
// value, operands missing, too many or in no form it reads.
namespace cli::texts {

UsageError outputsCombined(const QString& option);
UsageError subnetWithoutNumber();
UsageError subnetNotPositive(const QString& value);
// --subnet K beyond the plan's `count` subnets.
UsageError subnetOutOfRange(qint64 count, qint64 asked);
UsageError unknownOption(const QString& argument);
UsageError twoArgumentsExpected();
UsageError badAddress(const QString& argument);
UsageError countTooLong(const QString& count);

// The block form's command line.
UsageError modesCombined(const QString& option);
UsageError optionWithoutValue(const QString& option);
UsageError classOptionInBlockForm(const QString& option);
UsageError oneBlockExpected();
UsageError modeMissing(const QString& block);
// Need `index` of LIST (counted from 1), `item` as written, has more than one "=".
UsageError needWithTwoNames(qsizetype index, const QString& item);
// LIST, or the file or standard input it names, holds no need.
UsageError noNeeds();

// The address forms' command line.
// `option` and `other` name two forms at once (--summarize and --count, --ranges and --supernet).
UsageError optionsCombined(const QString& option, const QString& other);
UsageError excludeWithoutBlock();

} // namespace cli::texts
