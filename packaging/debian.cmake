# The Debian package: `cpack -G DEB` in the build folder writes tavrel_<version>_<arch>.deb with
# everything `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TAVREL_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Tavrel developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "subnet planner for classful IPv4 networks")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrel divides a class A, B or C IPv4 network into the number of equal
subnets asked for. It shows the subnet mask, dotted and in binary, the numbers
of subnet and host bits, the most subnets and hosts per subnet, and the host
range of every subnet, up to 4,194,304 of them; a scroll bar steps through the
subnets and shows their network and broadcast addresses in binary. The list
can be kept, edited, copied or saved to a text file. The interface is in
Simplified Chinese.

The command tavrel-plan gives the same plans in a terminal or a script, as the
window's text, as the file the window saves, as CSV or as JSON, and divides
any IPv4 or IPv6 block by count, by hosts, by prefix length or by a list of
needs (VLSM).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVREL_HOMEPAGE}")
# The libraries the programs link come from dpkg-shlibdeps; the window draws its Chinese text
# with one of these font families.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
# Qt's own translations: without them Qt's dialogs (the save dialog, the standard buttons) are in
# English on a Chinese desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian ships stripped programs, and directories and files with the usual permissions.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
