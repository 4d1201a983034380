#pragma once
// Every system call by which the program changes a file or a folder of its
// own (record, index, timetable and set files, pages, the report, the data
// folder's work copies and hidden folders) goes through these functions, so
// that one place sees them all. A test installs a function that runs before
// each of them: it may let the call run, make it fail with an errno (a disk
// that refuses), or end the process right there (a kill at that very call),
// which is how every action is shown to be whole or absent after a kill at
// any of its steps. A second function may run after each, told what the call
// did (the power-cut test records every change from it). Without them
// installed they are the bare calls.
#include <sys/types.h>

#include <cstddef>

namespace tarvelo::sistema {

// open(2). Watched only when it may create or cut a file (O_CREAT, O_TRUNC).
// An open that only reads comes here too: the check of what the objects
// call (CTest Llamadas) sees an open, never its flags.
int Abrir(const char* ruta, int banderas, mode_t modo = 0);
// mkostemp(3): a new file from the template, its six X replaced.
int Crearunico(char* plantilla, int banderas);
// mkdtemp(3): a new 0700 folder from the template.
char* Crearcarpetaunica(char* plantilla);
int Crearcarpeta(const char* ruta, mode_t modo);          // mkdir(2)
ssize_t Escribir(int fd, const void* datos, std::size_t cantidad);  // write(2)
ssize_t Escribiren(int fd, const void* datos, std::size_t cantidad, off_t posicion);  // pwrite(2)
int Sincronizardatos(int fd);                             // fdatasync(2)
int Sincronizar(int fd);                                  // fsync(2)
// fsync(2) of a folder, opened for it and closed again: what was created,
// renamed, linked or removed in it is on the disk once this gives 0. Any
// step that depends on such a change of a name comes after this. 0, or -1
// with errno (of the open, the sync or the close).
int Sincronizarcarpeta(const char* ruta);
int Truncar(int fd, off_t tamano);                        // ftruncate(2)
int Renombrar(const char* origen, const char* destino);   // rename(2)
// renameat2(2) with RENAME_NOREPLACE: an entry already at the destination is
// never replaced (EEXIST).
int Renombrarsinreemplazar(const char* origen, const char* destino);
int Enlazar(const char* origen, const char* destino);     // link(2)
int Borrar(const char* ruta);                             // unlink(2)
int Borraren(int carpeta, const char* nombre);            // unlinkat(2) of a file
int Borrarcarpeta(const char* ruta);                      // rmdir(2)
int Cambiarmodo(const char* ruta, mode_t modo);           // chmod(2)
int Cambiarmodoabierto(int fd, mode_t modo);              // fchmod(2)

// Runs before each call above with the call's name ("rename", "pwrite"...;
// "fsync-carpeta" for Sincronizarcarpeta):
// 0 lets it run; an errno makes it fail with that errno, not run. Install
// nullptr to go back to the bare calls.
using Antesdellamar = int (*)(const char* llamada);
void Ponerantesdellamar(Antesdellamar funcion);

// For benchmarks only: a before-function that gives this for a sync
// ("fdatasync", "fsync", "fsync-carpeta") skips it and reports success, as
// if the disk had made it durable, so that a bench can time an action with
// and without them. Any other call given it fails with EINVAL. Never for
// the program: what it skips is what a power cut then loses.
inline constexpr int kOmitirsincronizacion = -1;

// What one call above did, told after it ran (or was refused by the
// before-function): only the fields the call has are set. The pointers are
// the caller's and live only during the call to the after-function.
struct Llamadahecha {
  const char* llamada = "";       // the name the before-function got
  const char* ruta = nullptr;     // the path: open, mkostemp and mkdtemp (the name made), mkdir, rename,
                                  // renameat2 and link (the source), unlink, rmdir, chmod, fsync-carpeta;
                                  // unlinkat: the name inside its folder
  const char* destino = nullptr;  // rename, renameat2, link: the new name
  int fd = -1;                    // the descriptor used; open and mkostemp: the one made
  int carpeta = -1;               // unlinkat: the folder's descriptor
  int banderas = 0;               // open, mkostemp
  mode_t modo = 0;                // open, mkdir, chmod, fchmod
  const void* datos = nullptr;    // write, pwrite: the bytes given...
  std::size_t cantidad = 0;       // ...and how many (the result says how many went)
  off_t posicion = 0;             // pwrite: where; ftruncate: the size
  long long resultado = 0;        // what the call gave: -1 when it failed (mkdtemp: 0 or -1)
  int error = 0;                  // its errno when it failed
};
// Runs after each call above, errno as the call left it both before and after
// it. Install nullptr for none: then no call pays for it.
using Despuesdellamar = void (*)(const Llamadahecha& hecha);
void Ponerdespuesdellamar(Despuesdellamar funcion);

}  // namespace tarvelo::sistema
