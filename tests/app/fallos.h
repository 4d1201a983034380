#pragma once
// The check "fallos" of tarvelo-interrupciones: each change of the records
// (a teacher or subject added, changed or deleted, a shift emptied) and each
// swap of the working set ("Abrir", "Nuevo", "Guardar como" and its reopen,
// the clear at closing) with one of its file-changing calls failing with
// EIO, as a disk that refuses it, and then what a user does next: a change,
// "Guardar", and the next start in a new process. Where a kill must leave
// the state before or after the action, a failed call must leave the window
// telling the truth:
//   - the data folder, as the next start shows it (files and tree), is the
//     working set the window showed after the change;
//   - a save the window took as done wrote that working set into the set's
//     file; one it refused was told and left the set files as they were;
//   - an action that left the window on the set it had, or the records as
//     they were, was told;
//   - a failed sync (fdatasync, fsync, a folder's fsync) never ends as a
//     silent success: the user was told, or the working set and the tree
//     are as before the action;
//   - a close that ended the window (or a stop) leaves, for the next start,
//     the state before the close (told) or the state after it (told, when
//     a sync failed).
#include <string>
#include <vector>

namespace prueba {

//   - every notice shown on the way names a file (or folder) of the user's
//     and the real cause, the system's text for the code that failed: never
//     an empty cause, nor the words of a library's call ("ofstream::...");
//   - the next start's title names the set the window named last.
//
// The check, over the scenarios named (every swap's when none is): prints
// each failed call with the messages shown and what was found, and a count
// per scenario; 0 when every call held. A name ending in ":lleno" makes the
// calls fail with ENOSPC, as a full disk, instead of EIO.
int Fallos(std::vector<std::string> nombres);

// Its step, in a process of its own over the folders of tests/app/corridas.h:
// the window started, the action done with its n-th file-changing call
// failing with `codigo`, then the change and the save; what the window
// showed on the way is printed, one tagged line at a time, and the process
// ends as a kill would. With `miradas`, its n-th look fails instead.
int Fallar(int n, const std::string& accion, int codigo, bool miradas = false);

// The check with looks instead: each look at the data folder's entries (an
// lstat, a stat, a folder opened or read, a file opened only to read it)
// fails in turn, never taken for an answer; the n-th with the n-th code of
// kMiradasfallidas (EACCES, ENOTDIR, ELOOP, ENAMETOOLONG, EIO, then again),
// so that no code but ENOENT is read as absence, at no cost of runs. For a swap's scenario
// the looks of its action fail, and the check goes on as above, the
// notices naming their file and cause. For "inicio" the looks of a start
// fail, over the folders of the scenario "abrir" as prepared, and as a run
// killed with its swap part-way (the old set aside, the first new file in)
// leaves them: the start stops or goes on, and either way the next start
// without the fault shows what a start without it shows; a start that
// stopped, or shows other than that, said which file and why.
int Fallosdemiradas(std::vector<std::string> nombres);

// Its steps: the looks of an action (of a start for "inicio"), one a line;
// a start with its n-th look failing with `codigo`, printed as Fallar prints.
int Miradas(const std::string& accion);
int Iniciarfallando(int n, int codigo);

}  // namespace prueba
