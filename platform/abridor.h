#pragma once
// Starting the desktop's opener on a file without ever waiting for it: a
// watcher process that is not ours to reap starts the opener, watches it for
// a while and writes one byte that tells how it went on a pipe whose read end
// the caller watches from its event loop.
#include <sys/types.h>

#include <string>

namespace plataforma {

// The byte the watcher writes.
inline constexpr char kAbridorabierto = 'a';  // exit 0, or still running when the watch ended
inline constexpr char kAbridorfallido = 'f';  // could not start, or ended other than with exit 0

// The system calls the watcher makes to let go of our descriptors and to
// learn how the opener ended, each answering as the call it stands for (-1
// and errno when refused); an unset one is the system's. Tests refuse them:
// they run between fork and exec, where a replacement may only do what is
// safe there.
struct Llamadasdelvigilante {
  // close_range(2), refused by kernels before 5.9 and by some sandboxes.
  int (*cerrarrango)(unsigned primero, unsigned ultimo, unsigned opciones) = nullptr;
  // Opens a folder for reading: the list of our descriptors, /proc/self/fd.
  int (*abrircarpeta)(const char* ruta) = nullptr;
  // waitpid(2).
  pid_t (*esperar)(pid_t proceso, int* estado, int opciones) = nullptr;
};

// Runs "<abridor> <archivo>" (two arguments, never read by a shell) and
// returns the read end of the pipe (non-blocking, close-on-exec) on which
// one of the bytes above arrives within about `vigilancia` ms; -1 when
// nothing could be started. The call returns once the watcher is on its
// way, never after the watch. The opener runs in a session of its own, with
// /dev/null as standard input and output and every signal at its default
// disposition, none blocked. Of our descriptors it gets only standard error,
// which it shares with us: what it says there goes where we say things
// (/dev/null where ours is closed at the call). The watcher keeps nothing
// else of ours but the pipe's write end on 3, so neither holds the
// single-instance lock. This holds whatever descriptors 0 to 3 are at the
// call: the pipe and /dev/null made for it may land there. One still
// running when the watch ends is left to the system.
int Lanzarabridor(const std::string& abridor, const std::string& archivo, int vigilancia,
                  const Llamadasdelvigilante& llamadas = {});

}  // namespace plataforma
