#pragma once
// Starting the desktop's opener on a file without ever waiting for it: a
// watcher process that is not ours to reap starts the opener, watches it for
// a while and writes one byte that tells how it went on a pipe whose read end
// the caller watches from its event loop.
#include <string>

namespace plataforma {

// The byte the watcher writes.
inline constexpr char kAbridorabierto = 'a';  // exit 0, or still running when the watch ended
inline constexpr char kAbridorfallido = 'f';  // could not start, or ended other than with exit 0

// Runs "<abridor> <archivo>" (two arguments, never read by a shell) and
// returns the read end of the pipe (non-blocking, close-on-exec) on which
// one of the bytes above arrives within about `vigilancia` ms; -1 when
// nothing could be started. The opener runs in a session of its own, with
// none of our descriptors and nothing on standard input and output; one still
// running when the watch ends is left to the system.
int Lanzarabridor(const std::string& abridor, const std::string& archivo, int vigilancia);

}  // namespace plataforma
