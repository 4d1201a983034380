#pragma once
// The mode of a file the user saves where he chose (an exported page, a set
// file): his, as any program makes it. The data folder's own files are
// owner-only instead (store/protegidos.h).
#include <sys/types.h>

#include <optional>
#include <string>

namespace tarvelo {

// The process's umask, read from /proc/self/status without changing it:
// umask(2) only reads it by setting it, and another thread (the generation
// run writes its timetable from one) would create its files under the value
// set meanwhile. Nothing where /proc cannot be read.
std::optional<mode_t> Mascaradelusuario();

// The mode for a file of the user's about to be put at `ruta` (where its
// links lead: Buscardestino), where the file system makes no file without a
// name to take its folder's own: the permission bits of the regular file it
// replaces, else 0666 less the umask, or 0600 where the umask cannot be read
// (never more open than he may want).
// Set-id and sticky bits are not carried over: a page or a set is no program.
// 0, or the errno of an lstat that failed other than for a missing entry:
// then the mode to keep is unknown and the file must not be written.
int Mododelusuario(const std::string& ruta, mode_t& modo);

}  // namespace tarvelo
