#pragma once
// A file's access ACL as the system keeps it, in the extended attribute
// "system.posix_acl_access": a version number (2), then one entry after
// another, each a tag, the permission bits and a user or group id, all
// little-endian. A replaced file of the user's keeps the one it had; these
// are the few things a save needs to know of it.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo {

inline constexpr char kAtributodeacl[] = "system.posix_acl_access";
// The largest extended attribute the system keeps (XATTR_SIZE_MAX).
inline constexpr std::size_t kMaximodeatributo = 64 * 1024;

// The ACL that says no more than the mode does: the owner's, the group's
// and the others' bits. Written as a file's ACL, the system drops the ACL
// and keeps the mode.
std::string Aclminima(mode_t modo);

// The mode a file with this ACL is given where the ACL itself cannot be:
// the owner's and the others' bits of `modo`, and for the group the bits
// the ACL really grants the file's group (its group entry, within the mask),
// not the mask the mode shows in their place; none when the ACL cannot be
// read. Never more open than the ACL was for anyone, though the users and
// groups it names lose what it gave them.
mode_t Modosinacl(mode_t modo, std::string_view acl);

}  // namespace tarvelo
