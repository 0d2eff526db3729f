#pragma once

#include "ip/addresskind.h"

#include <QLatin1String>
#include <QString>

// The texts of the address kinds, in one place: the identifiers JSON records carry, which stay
// as they are from release to release, and the names the tables and the window show.
namespace ip {

// "global", "private", "link-local", "6to4", ...
QLatin1String kindIdentifier(AddressKind kind);

// 公网地址, 私有地址, 本地链路, 组播, ...
QString kindName(AddressKind kind);

} // namespace ip
