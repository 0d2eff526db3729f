/*
 * Gives a process started by root an unprivileged effective user and group, and takes root back on
 * destruction. Only the effective id changes, so rootBehind, which asks for the real one, answers
 * the same throughout. For other users nothing is changed.
 */
#include "ordinaryuser.h"

#include <QtGlobal>

#include <grp.h>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;
} // namespace

OrdinaryUser::OrdinaryUser() {
    if (!rootBehind())
        return;
    m_savedGid = getegid();
    const int count = getgroups(0, nullptr);
    m_savedGroups.resize(size_t(count > 0 ? count : 0));
    if (count > 0)
        getgroups(count, m_savedGroups.data());
    // The saved user id stays root, so the effective one can be taken back.
    if (setgroups(0, nullptr) != 0 || setegid(nogroup) != 0 || seteuid(nobody) != 0)
        qFatal("cannot act as an ordinary user");
    m_dropped = true;
}

OrdinaryUser::~OrdinaryUser() {
    if (!m_dropped)
        return;
    // The user id comes back first, because restoring the groups needs root's rights.
    if (seteuid(0) != 0 || setegid(m_savedGid) != 0 ||
        setgroups(m_savedGroups.size(), m_savedGroups.data()) != 0)
        qFatal("cannot return to root");
}

uid_t OrdinaryUser::uid() {
    return rootBehind() ? nobody : geteuid();
}

gid_t OrdinaryUser::gid() {
    return rootBehind() ? nogroup : getegid();
}

bool OrdinaryUser::rootBehind() {
    return getuid() == 0;
}
