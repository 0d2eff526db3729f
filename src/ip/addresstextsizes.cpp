#include "ip/addresstextsizes.h"

#include "ip/addresstext.h"
#include "ip/ipv6text.h"

#include <algorithm>
#include <array>

namespace ip {

namespace {

int decimalDigits(unsigned value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// The values a field of the address (an octet, a group) takes: its bits in the first address,
// with `varying` bits from bit `low` of the field running through every combination. Each
// combination occurs equally often among the addresses, and the fields' combinations are
// independent of each other, so a field is described by how many of its values fall in each
// class that matters to the text's length.
struct FieldValues {
    unsigned fixed = 0;
    int low = 0;
    int varying = 0;

    template <typename Visit> void forEach(Visit visit) const {
        const unsigned combinations = 1u << varying;
        for (unsigned v = 0; v < combinations; ++v)
            visit(fixed | v << low);
    }
};

// The field of `width` bits whose lowest bit is bit `fieldLow` of the address.
FieldValues fieldValues(Uint128 bits, int fieldLow, int width, int stepBits, int countBits) {
    FieldValues field;
    field.fixed = unsigned(bits >> fieldLow) & ((1u << width) - 1);
    const int low = std::max(stepBits, fieldLow);
    const int high = std::min(stepBits + countBits, fieldLow + width);
    if (high > low) {
        field.low = low - fieldLow;
        field.varying = high - low;
    }
    return field;
}

AddressTextSizes ipv4Sizes(Address first, int stepBits, int countBits) {
    // Each octet's values by their decimal digits (1 to 3).
    AddressTextSizes sizes;
    Count digitTotal;
    const Count texts = Count::powerOfTwo(countBits);
    int maxDigits = 0;
    for (int octet = 0; octet < 4; ++octet) {
        const FieldValues field = fieldValues(first.bits(), 24 - 8 * octet, 8, stepBits, countBits);
        quint64 digits = 0;
        int widest = 0;
        field.forEach([&](unsigned value) {
            digits += quint64(decimalDigits(value));
            widest = std::max(widest, decimalDigits(value));
        });
        // Every value stands in 2^(countBits - varying) of the texts.
        digitTotal += Count::powerOfTwo(countBits - field.varying) * digits;
        maxDigits += widest;
    }
    sizes.totalCharacters = digitTotal + texts * 3;
    sizes.maxDigits = maxDigits;
    sizes.maxSeparators = 3;
    sizes.maxCharacters = maxDigits + 3;
    return sizes;
}

// A group's values by the classes its text depends on.
struct GroupClasses {
    // By hexadecimal digits: [0] the zero group, [1] to [4] other values of that many digits.
    std::array<quint64, 5> byDigits{};
    // Values ffff (counted in byDigits[4] too).
    quint64 allOnes = 0;
    // The group written as two dotted octets (the last two groups of an IPv4-mapped address):
    // the values, their decimal digits together, and the most digits of one value.
    quint64 values = 0;
    quint64 dottedDigits = 0;
    int maxDottedDigits = 0;
};

GroupClasses classesOf(const FieldValues& field) {
    GroupClasses classes;
    field.forEach([&](unsigned value) {
        ++classes.values;
        ++classes.byDigits[value == 0 ? 0 : ipv6text::groupDigits(value)];
        if (value == 0xFFFF)
            ++classes.allOnes;
        const int dotted = decimalDigits(value >> 8) + decimalDigits(value & 0xFF);
        classes.dottedDigits += quint64(dotted);
        classes.maxDottedDigits = std::max(classes.maxDottedDigits, dotted);
    });
    return classes;
}

// The colons of a text whose zero groups are `zeros` (bit i: group i), written with its run.
int colonsOf(ipv6text::ZeroRun run) {
    if (run.start < 0)
        return ipv6text::GroupCount - 1;
    const int before = run.start;
    const int after = ipv6text::GroupCount - run.start - run.length;
    return std::max(before - 1, 0) + std::max(after - 1, 0) + 2;
}

AddressTextSizes ipv6Sizes(Address first, int stepBits, int countBits) {
    std::array<GroupClasses, ipv6text::GroupCount> groups;
    for (int i = 0; i < ipv6text::GroupCount; ++i)
        groups[size_t(i)] = classesOf(fieldValues(first.bits(), 16 * (ipv6text::GroupCount - 1 - i),
                                                  16, stepBits, countBits));

    // The texts by which groups are zero and whether group 5 is ffff (an IPv4-mapped address
    // needs both): how many there are, their digits together, the most digits of one. A zero
    // group counts one digit here; the run written "::" takes its digits away at the end.
    constexpr int States = 512;
    constexpr unsigned AllOnesFlag = 256;
    struct State {
        Count texts;
        Count digits;
        int maxDigits = -1; // none
    };
    std::array<State, States> states{};
    states[0].texts = Count(1);
    states[0].maxDigits = 0;
    for (int i = 0; i < ipv6text::GroupCount; ++i) {
        const GroupClasses& group = groups[size_t(i)];
        std::array<State, States> next{};
        for (unsigned s = 0; s < States; ++s) {
            const State& from = states[s];
            if (from.maxDigits < 0)
                continue;
            auto add = [&](unsigned to, quint64 values, int digits) {
                if (values == 0)
                    return;
                State& into = next[to];
                into.texts += from.texts * values;
                into.digits += from.digits * values + from.texts * (values * quint64(digits));
                into.maxDigits = std::max(into.maxDigits, from.maxDigits + digits);
            };
            add(s | 1u << i, group.byDigits[0], 1);
            for (int digits = 1; digits <= 4; ++digits) {
                quint64 values = group.byDigits[size_t(digits)];
                if (i == 5 && digits == 4) {
                    values -= group.allOnes;
                    add(s | AllOnesFlag, group.allOnes, 4);
                }
                add(s, values, digits);
            }
        }
        states = next;
    }

    AddressTextSizes sizes;
    constexpr unsigned MappedZeros = 0x1F; // groups 0 to 4
    for (unsigned s = 0; s < States; ++s) {
        const State& state = states[s];
        if (state.maxDigits < 0)
            continue;
        const unsigned zeros = s & 0xFFu;
        if ((s & AllOnesFlag) && (zeros & MappedZeros) == MappedZeros)
            continue; // written as ::ffff:a.b.c.d, below
        const ipv6text::ZeroRun run = ipv6text::zeroRunOf(zeros);
        const int dropped = run.start < 0 ? 0 : run.length;
        const int colons = colonsOf(run);
        sizes.totalCharacters +=
            (state.digits - state.texts * quint64(dropped)) + state.texts * quint64(colons);
        sizes.maxDigits = std::max(sizes.maxDigits, state.maxDigits - dropped);
        sizes.maxSeparators = std::max(sizes.maxSeparators, colons);
        sizes.maxCharacters = std::max(sizes.maxCharacters, state.maxDigits - dropped + colons);
    }

    // IPv4-mapped addresses: "::ffff:" and the last two groups as four dotted octets.
    Count mapped(1);
    for (int i = 0; i < 5; ++i)
        mapped = mapped * groups[size_t(i)].byDigits[0];
    mapped = mapped * groups[5].allOnes;
    if (!mapped.isZero()) {
        const GroupClasses& high = groups[6];
        const GroupClasses& low = groups[7];
        const int prefixChars = 7; // "::ffff:"
        const int dots = 3;
        sizes.totalCharacters += mapped * (high.values * low.values) * quint64(prefixChars + dots) +
                                 mapped * (high.dottedDigits * low.values) +
                                 mapped * (high.values * low.dottedDigits);
        const int digits = 4 + high.maxDottedDigits + low.maxDottedDigits;
        sizes.maxDigits = std::max(sizes.maxDigits, digits);
        sizes.maxSeparators = std::max(sizes.maxSeparators, 3 + dots);
        sizes.maxCharacters = std::max(sizes.maxCharacters, prefixChars + dots + digits - 4);
    }
    return sizes;
}

} // namespace

AddressTextSizes addressSequenceTextSizes(Address first, int stepBits, int countBits) {
    if (first.family() == AddressFamily::V4)
        return ipv4Sizes(first, stepBits, countBits);
    return ipv6Sizes(first, stepBits, countBits);
}

AddressTextSizes addressTextSizes(Address address) {
    char text[MaxAddressBytes];
    const int length = writeAddress(address, text);
    AddressTextSizes sizes;
    sizes.totalCharacters = Count(quint64(length));
    sizes.maxCharacters = length;
    for (int i = 0; i < length; ++i) {
        if (text[i] == '.' || text[i] == ':')
            ++sizes.maxSeparators;
        else
            ++sizes.maxDigits;
    }
    return sizes;
}

} // namespace ip
