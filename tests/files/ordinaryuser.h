#pragma once

#include <sys/types.h>

#include <vector>

// While it lives, the test acts as an ordinary user: as root, the effective user and group
// become "nobody" and the supplementary groups are dropped, so that permissions and
// ownership are checked as for anyone else; root comes back when it goes. Run by an ordinary
// user, it changes nothing and that user stands for itself.
class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // The user and group the test acts as while an OrdinaryUser lives.
    static uid_t uid();
    static gid_t gid();
    // True when the test can make files of other owners, device nodes and mounts.
    static bool rootBehind();

private:
    bool m_dropped = false;
    gid_t m_savedGid = 0;
    std::vector<gid_t> m_savedGroups;
};
