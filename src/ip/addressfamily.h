#pragma once

namespace ip {

enum class AddressFamily { V4, V6 };

// Bits in an address of the family: 32 or 128.
constexpr int addressWidth(AddressFamily family) {
    return family == AddressFamily::V4 ? 32 : 128;
}

} // namespace ip
