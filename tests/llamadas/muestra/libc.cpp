// The C library's other ways to a file, past the seam: a limit asked of a
// folder, formatted writes to a descriptor, the names glibc gives its calls
// inside, asynchronous reads and writes, a folder's entries read whole, a
// file opened for a process about to start, a stream made over a cookie,
// and a call no list names (a quota asked of a file system), which the
// check refuses as unknown.
#include <aio.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/quota.h>
#include <unistd.h>

extern "C" int __open64(const char* ruta, int banderas, ...);
extern "C" ssize_t __read(int fd, void* destino, size_t cantidad);
extern "C" ssize_t __write(int fd, const void* datos, size_t cantidad);

int Formato(int fd, const char* formato, ...) {
  va_list argumentos;
  va_start(argumentos, formato);
  const int r = vdprintf(fd, formato, argumentos);                // vdprintf
  va_end(argumentos);
  return r;
}

long Libc(const char* ruta, int fd, aiocb* pedido, posix_spawn_file_actions_t* acciones) {
  long r = pathconf(ruta, _PC_NAME_MAX);                          // pathconf
  r += dprintf(fd, "%s\n", ruta);                                 // dprintf
  r += Formato(fd, "%s", ruta);
  r += __open64(ruta, O_RDONLY);                                  // glibc's inner names
  char bufer[16];
  r += __read(fd, bufer, sizeof bufer) + __write(fd, bufer, sizeof bufer);
  r += aio_write(pedido);                                         // aio_*
  off_t base = 0;
  r += getdirentries(fd, bufer, sizeof bufer, &base);            // getdirentries
  r += posix_spawn_file_actions_addopen(acciones, 3, ruta, O_RDONLY, 0);  // spawn's open
  cookie_io_functions_t funciones{};
  if (FILE* flujo = fopencookie(nullptr, "w", funciones)) r += fileno(flujo);  // fopencookie
  return r + quotactl(QCMD(Q_GETQUOTA, USRQUOTA), ruta, 0, bufer);  // in no list at all
}
