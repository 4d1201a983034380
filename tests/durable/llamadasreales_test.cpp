// Each seam function, and each whole-read or whole-write helper over it,
// against a system call that really fails: strace, attached to a child
// process stopped just before the function runs, makes the very call the
// function makes fail with an errno the kernel could give (or return a value
// it could), and the child tells what the function gave and what a watcher
// was told. A watcher's refusal (sistema_test.cpp) stops a call before the
// seam makes it, and so never reaches the seam's own reading of a result;
// this does. strace is one of the tests' packages (sh scripts/instalar
// pruebas): without it, or where it may not trace, these tests fail.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "durable/es.h"
#include "durable/sistema.h"
#include "tests/support/carpetas.h"

extern char** environ;

namespace {

namespace sistema = tarvelo::sistema;
namespace es = tarvelo::es;

// A call the watcher was told of, after it ran.
struct Dicha {
  char nombre[24];
  long long resultado;
  int error;
};

// What the child tells the test, in memory they share.
struct Informe {
  bool terminado;
  long long devuelto;
  int error;
  bool fuga;  // a descriptor the function left open
  int dichas;
  Dicha dicha[8];
};

Informe* informe = nullptr;  // the child's

// The child's watcher: notes what it is told, then spoils errno, which the
// seam must give back to its caller as the call left it.
class Testigo final : public sistema::Vigilante {
 public:
  void Despues(const sistema::Llamada& l) override {
    if (informe->dichas < 8) {
      Dicha& d = informe->dicha[informe->dichas];
      std::strncpy(d.nombre, l.nombre, sizeof d.nombre - 1);
      d.resultado = l.resultado;
      d.error = l.error;
    }
    ++informe->dichas;
    errno = EBADMSG;
  }
};

// What a case starts from: a folder holding "a" (a file, "hola", with the
// attribute user.tarvelo = "valor"), "v" (a link to "a"), "d" (a folder with
// the file "x") and "e" (an empty folder). "a" or "d" is opened in the
// child before it stops when the case asks.
struct Entrada {
  std::string raiz;
  int fd = -1;              // "a", read and write
  DIR* carpeta = nullptr;   // "d"
  std::string Ruta(const char* nombre) const { return raiz + "/" + nombre; }
};

// What a function gave and the error that goes with it (errno, or the one
// it gives back some other way).
struct Salida {
  long long devuelto;
  int error;
};
constexpr int kCualquiera = -1;  // an error not looked at: the function did its work

Salida Dar(long long valor) { return {valor, errno}; }  // errno as the call left it
Salida Darpuntero(const void* p) { return {p != nullptr, errno}; }
Salida Darapertura(const es::Apertura& a) { return {a.fd, a.error}; }

enum class Desde { nada, archivo, carpeta };

struct Caso {
  const char* nombre;     // the test's
  const char* llamadas;   // the system calls strace makes fail, as it names them
  int vez;                // which of them, from 1, counted from the function's start
  int error;              // the errno it gives; 0: it gives `valor` instead, not run
  long long valor;
  Desde desde;
  std::function<Salida(Entrada&)> hacer;
  Salida esperada;        // a pointer: 1 when it is not nullptr
  // The call failed makes the function fail (not retried or read as an
  // end): without strace the same call must give something else, and
  // nothing may be left open.
  bool falla;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The whole-read and whole-write helpers' test of success: every byte.
Salida Leertodo(Entrada& e, ssize_t (*leer)(int, char*, std::size_t)) {
  char b[8] = {};
  const ssize_t n = leer(e.fd, b, 4);
  return {n == 4 && std::memcmp(b, "hola", 4) != 0 ? -2 : n, errno};
}

std::vector<Caso> Casos() {
  static char bufer[64];
  const int eio = EIO;
  std::vector<Caso> c = {
      // The seam, call by call.
      {"Abrir", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Abrir(e.Ruta("a").c_str(), O_RDONLY | O_CLOEXEC)); }, {-1, EIO}, true},
      {"Abrircreando", "openat", 1, ENOSPC, 0, Desde::nada,
       [](Entrada& e) {
         return Dar(sistema::Abrir(e.Ruta("n").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
       },
       {-1, ENOSPC}, true},
      {"Leer", "read", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Leer(e.fd, bufer, 4)); }, {-1, EIO}, true},
      {"Leeren", "pread64", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Leeren(e.fd, bufer, 4, 1)); }, {-1, EIO}, true},
      {"Estado", "fstat,newfstatat,statx", 1, eio, 0, Desde::archivo,
       [](Entrada& e) {
         struct stat st;
         return Dar(sistema::Estado(e.fd, &st));
       },
       {-1, EIO}, true},
      {"Cerrar", "close", 1, eio, 0, Desde::archivo, [](Entrada& e) { return Dar(sistema::Cerrar(e.fd)); },
       {-1, EIO}, true},
      {"Mirar", "lstat,newfstatat,statx", 1, eio, 0, Desde::nada,
       [](Entrada& e) {
         struct stat st;
         return Dar(sistema::Mirar(e.Ruta("v").c_str(), &st));
       },
       {-1, EIO}, true},
      {"Mirarsiguiendo", "stat,newfstatat,statx", 1, eio, 0, Desde::nada,
       [](Entrada& e) {
         struct stat st;
         return Dar(sistema::Mirarsiguiendo(e.Ruta("v").c_str(), &st));
       },
       {-1, EIO}, true},
      {"Posicionar", "lseek", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Posicionar(e.fd, 2, SEEK_SET)); }, {-1, EIO}, true},
      {"Banderas", "fcntl", 1, eio, 0, Desde::archivo, [](Entrada& e) { return Dar(sistema::Banderas(e.fd)); },
       {-1, EIO}, true},
      {"Ponerbanderas", "fcntl", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Ponerbanderas(e.fd, O_RDWR | O_NONBLOCK)); }, {-1, EIO}, true},
      {"Abrircarpeta", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Darpuntero(sistema::Abrircarpeta(e.Ruta("d").c_str())); }, {0, EIO}, true},
      {"Abrircarpetaestado", "fstat,newfstatat,statx", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Darpuntero(sistema::Abrircarpeta(e.Ruta("d").c_str())); }, {0, EIO}, true},
      {"Leercarpeta", "getdents64,getdents", 1, eio, 0, Desde::carpeta,
       [](Entrada& e) { return Darpuntero(sistema::Leercarpeta(e.carpeta)); }, {0, EIO}, true},
      {"Cerrarcarpeta", "close", 1, eio, 0, Desde::carpeta,
       [](Entrada& e) { return Dar(sistema::Cerrarcarpeta(e.carpeta)); }, {-1, EIO}, true},
      {"Leervinculo", "readlink,readlinkat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Leervinculo(e.Ruta("v").c_str(), bufer, sizeof bufer)); },
       {-1, EIO}, true},
      {"Acceso", "faccessat2,faccessat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Acceso(e.Ruta("a").c_str(), R_OK)); }, {-1, EIO}, true},
      // The C library follows the path one name at a time; the first look fails.
      {"Rutareal", "readlink,readlinkat,newfstatat,statx", 1, eio, 0, Desde::nada,
       [](Entrada& e) {
         char* r = sistema::Rutareal(e.Ruta("v").c_str());
         const Salida s = Darpuntero(r);
         free(r);
         return s;
       },
       {0, EIO}, true},
      {"Largodenombre", "statfs", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Largodenombre(e.Ruta("d").c_str())); }, {-1, EIO}, true},
      {"Leeratributo", "fgetxattr", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Leeratributo(e.fd, "user.tarvelo", bufer, sizeof bufer)); },
       {-1, EIO}, true},
      {"Poneratributo", "fsetxattr", 1, ENOSPC, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Poneratributo(e.fd, "user.tarvelo", "otro", 4)); }, {-1, ENOSPC},
       true},
      {"Listaratributos", "flistxattr", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Listaratributos(e.fd, bufer, sizeof bufer)); }, {-1, EIO}, true},
      {"Crearunico", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) {
         std::string plantilla = e.Ruta("t-XXXXXX");
         return Dar(sistema::Crearunico(plantilla.data(), O_CLOEXEC));
       },
       {-1, EIO}, true},
      {"Crearcarpetaunica", "mkdir,mkdirat", 1, ENOSPC, 0, Desde::nada,
       [](Entrada& e) {
         std::string plantilla = e.Ruta("k-XXXXXX");
         return Darpuntero(sistema::Crearcarpetaunica(plantilla.data()));
       },
       {0, ENOSPC}, true},
      {"Crearcarpeta", "mkdir,mkdirat", 1, ENOSPC, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Crearcarpeta(e.Ruta("m").c_str(), 0700)); }, {-1, ENOSPC}, true},
      {"Escribir", "write", 1, ENOSPC, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Escribir(e.fd, "nuevo", 5)); }, {-1, ENOSPC}, true},
      {"Escribiren", "pwrite64", 1, ENOSPC, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Escribiren(e.fd, "nuevo", 5, 2)); }, {-1, ENOSPC}, true},
      {"Sincronizardatos", "fdatasync", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Sincronizardatos(e.fd)); }, {-1, EIO}, true},
      {"Sincronizararchivo", "fsync", 1, eio, 0, Desde::archivo, [](Entrada& e) { return Dar(sistema::Sincronizararchivo(e.fd)); },
       {-1, EIO}, true},
      // A folder's sync opens, syncs and closes it: each may fail.
      {"Sincronizarcarpetaabriendo", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Sincronizarcarpeta(e.raiz.c_str())); }, {-1, EIO}, true},
      {"Sincronizarcarpeta", "fsync", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Sincronizarcarpeta(e.raiz.c_str())); }, {-1, EIO}, true},
      {"Sincronizarcarpetacerrando", "close", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Sincronizarcarpeta(e.raiz.c_str())); }, {-1, EIO}, true},
      {"Truncar", "ftruncate", 1, eio, 0, Desde::archivo, [](Entrada& e) { return Dar(sistema::Truncar(e.fd, 2)); },
       {-1, EIO}, true},
      {"Renombrar", "rename,renameat,renameat2", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Renombrar(e.Ruta("a").c_str(), e.Ruta("b").c_str())); }, {-1, EIO},
       true},
      {"Renombrarsinreemplazar", "renameat2", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Renombrarsinreemplazar(e.Ruta("a").c_str(), e.Ruta("b").c_str())); },
       {-1, EIO}, true},
      {"Enlazar", "link,linkat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Enlazar(e.Ruta("a").c_str(), e.Ruta("b").c_str())); }, {-1, EIO},
       true},
      {"Enlazardescriptor", "linkat", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Enlazardescriptor(e.fd, e.Ruta("b").c_str())); }, {-1, EIO}, true},
      {"Borrar", "unlink,unlinkat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Borrar(e.Ruta("a").c_str())); }, {-1, EIO}, true},
      {"Borrarcarpeta", "rmdir,unlinkat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Borrarcarpeta(e.Ruta("e").c_str())); }, {-1, EIO}, true},
      {"Cambiarmodo", "chmod,fchmodat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Dar(sistema::Cambiarmodo(e.Ruta("a").c_str(), 0600)); }, {-1, EIO}, true},
      {"Cambiarmodoabierto", "fchmod", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Cambiarmodoabierto(e.fd, 0600)); }, {-1, EIO}, true},
      {"Cambiargrupo", "fchown", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Cambiargrupo(e.fd, getegid())); }, {-1, EIO}, true},
      {"Cambiarpropietario", "fchown", 1, EPERM, 0, Desde::archivo,
       [](Entrada& e) { return Dar(sistema::Cambiarpropietario(e.fd, geteuid())); }, {-1, EPERM}, true},

      // The helpers over it: a failure is given back, an interrupted call
      // is made again, a write that moves nothing is a failure, a read that
      // gives nothing is the end of the file.
      {"esLeer", "read", 1, eio, 0, Desde::archivo, [](Entrada& e) { return Leertodo(e, es::Leer); }, {-1, EIO},
       true},
      {"esLeerinterrumpido", "read", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Leertodo(e, es::Leer); }, {4, kCualquiera}, false},
      {"esLeeren", "pread64", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Dar(es::Leeren(e.fd, bufer, 4, 0)); }, {-1, EIO}, true},
      {"esLeereninterrumpido", "pread64", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Leertodo(e, [](int fd, char* b, std::size_t n) { return es::Leeren(fd, b, n, 0); }); },
       {4, kCualquiera}, false},
      {"esLeerexacto", "read", 1, eio, 0, Desde::archivo,
       [](Entrada& e) {
         int error = 0;
         return Salida{(long long)es::Leerexacto(e.fd, bufer, 4, error), error};
       },
       {0, EIO}, true},
      {"esLeerexactointerrumpido", "read", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) {
         int error = 0;
         return Salida{(long long)es::Leerexacto(e.fd, bufer, 4, error), error};
       },
       {4, 0}, false},
      {"esLeerexactoalfinal", "read", 1, 0, 0, Desde::archivo,
       [](Entrada& e) {
         int error = 0;
         return Salida{(long long)es::Leerexacto(e.fd, bufer, 4, error), error};
       },
       {0, 0}, true},
      {"esEscribir", "write", 1, ENOSPC, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribir(e.fd, "nuevo", 5), 0}; }, {ENOSPC, 0}, true},
      {"esEscribirinterrumpido", "write", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribir(e.fd, "nuevo", 5), 0}; }, {0, 0}, false},
      {"esEscribirsinavanzar", "write", 1, 0, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribir(e.fd, "nuevo", 5), 0}; }, {EIO, 0}, true},
      {"esEscribiren", "pwrite64", 1, ENOSPC, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribiren(e.fd, "nuevo", 5, 2), 0}; }, {ENOSPC, 0}, true},
      {"esEscribireninterrumpido", "pwrite64", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribiren(e.fd, "nuevo", 5, 2), 0}; }, {0, 0}, false},
      {"esEscribirensinavanzar", "pwrite64", 1, 0, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Escribiren(e.fd, "nuevo", 5, 2), 0}; }, {EIO, 0}, true},
      {"esTamano", "fstat,newfstatat,statx", 1, eio, 0, Desde::archivo,
       [](Entrada& e) {
         int error = 0;
         return Salida{es::Tamano(e.fd, error), error};
       },
       {-1, EIO}, true},
      {"esSincronizardatos", "fdatasync", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Sincronizardatos(e.fd), 0}; }, {EIO, 0}, true},
      {"esSincronizardatosinterrumpido", "fdatasync", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Sincronizardatos(e.fd), 0}; }, {0, 0}, false},
      {"esTruncar", "ftruncate", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Truncar(e.fd, 2), 0}; }, {EIO, 0}, true},
      {"esTruncarinterrumpido", "ftruncate", 1, EINTR, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Truncar(e.fd, 2), 0}; }, {0, 0}, false},
      {"esCopiar", "read", 1, eio, 0, Desde::archivo,
       [](Entrada& e) { return Salida{es::Copiar(e.fd, [](const char*, std::size_t) { return 0; }), 0}; },
       {EIO, 0}, true},
      {"esCerrar", "close", 1, eio, 0, Desde::archivo,
       [](Entrada& e) {
         es::Descriptor d(e.fd);
         return Salida{d.Cerrar(), 0};
       },
       {EIO, 0}, true},
      // A regular file opened without waiting: its open, its look, its flags
      // asked and set; whichever fails, the descriptor goes.
      {"esAbrirarchivoregular", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Darapertura(es::Abrirarchivoregular(e.Ruta("a"), O_RDONLY | O_CLOEXEC)); }, {-1, EIO},
       true},
      {"esAbrirarchivoregularestado", "fstat,newfstatat,statx", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Darapertura(es::Abrirarchivoregular(e.Ruta("a"), O_RDONLY | O_CLOEXEC)); }, {-1, EIO},
       true},
      {"esAbrirarchivoregularbanderas", "fcntl", 1, eio, 0, Desde::nada,
       [](Entrada& e) { return Darapertura(es::Abrirarchivoregular(e.Ruta("a"), O_RDONLY | O_CLOEXEC)); }, {-1, EIO},
       true},
      {"esAbrirarchivoregularponerbanderas", "fcntl", 2, eio, 0, Desde::nada,
       [](Entrada& e) { return Darapertura(es::Abrirarchivoregular(e.Ruta("a"), O_RDONLY | O_CLOEXEC)); }, {-1, EIO},
       true},
      {"esAbrirdatos", "openat", 1, eio, 0, Desde::nada,
       [](Entrada& e) {
         int error = 0;
         return Salida{es::Abrirdatos(e.Ruta("a"), false, error), error};
       },
       {-1, EIO}, true},
  };
  return c;
}

// The folder a run starts from.
void Preparar(const std::string& raiz) {
  ASSERT_EQ(mkdir(raiz.c_str(), 0700), 0) << raiz;
  prueba::Escribirtexto(raiz + "/a", "hola");
  ASSERT_EQ(setxattr((raiz + "/a").c_str(), "user.tarvelo", "valor", 5, 0), 0) << std::strerror(errno);
  ASSERT_EQ(symlink("a", (raiz + "/v").c_str()), 0);
  ASSERT_EQ(mkdir((raiz + "/d").c_str(), 0700), 0);
  prueba::Escribirtexto(raiz + "/d/x", "x");
  ASSERT_EQ(mkdir((raiz + "/e").c_str(), 0700), 0);
}

// The child: opens what the case starts from, stops (when strace is to
// attach), runs the function and tells what came of it. It never returns.
[[noreturn]] void Hijo(const Caso& caso, const std::string& raiz, bool vigilado, bool parar) {
  Entrada e{raiz};
  if (caso.desde == Desde::archivo) e.fd = open(e.Ruta("a").c_str(), O_RDWR | O_CLOEXEC);
  if (caso.desde == Desde::carpeta) e.carpeta = opendir(e.Ruta("d").c_str());
  Testigo testigo;
  if (vigilado) sistema::Ponervigilante(&testigo);
  // The lowest free descriptor: the one a descriptor the function left
  // open would have.
  const int libre = open("/dev/null", O_RDONLY | O_CLOEXEC);
  close(libre);
  // Where the system lets only a process's ancestors trace it (Yama), this
  // one may be traced by strace, which is not its ancestor.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
  if (parar) raise(SIGSTOP);
  errno = 0;
  const Salida s = caso.hacer(e);
  informe->devuelto = s.devuelto;
  informe->error = s.error;
  informe->fuga = fcntl(libre, F_GETFD) != -1;
  informe->terminado = true;
  _exit(0);
}

std::string Leertexto(const std::string& ruta) {
  std::ifstream f(ruta);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The tracer of the process `pid`, from /proc; 0 while none.
long Rastreador(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string linea; std::getline(f, linea);)
    if (linea.rfind("TracerPid:", 0) == 0) return std::stol(linea.substr(10));
  return 0;
}

// strace's spelling of what the call gives.
std::string Inyeccion(const Caso& c) {
  std::string r = c.llamadas;
  r += c.error ? std::string(":error=") + strerrorname_np(c.error) : ":retval=" + std::to_string(c.valor);
  return r + ":when=" + std::to_string(c.vez);
}

// Runs the case in a child, under strace (the call failed) or not, and gives
// what the child told and what strace wrote of the calls it failed.
void Correr(const Caso& caso, const std::string& raiz, bool constrace, bool vigilado, Informe& salida,
            std::string& traza) {
  ASSERT_NO_FATAL_FAILURE(Preparar(raiz));
  void* memoria = mmap(nullptr, sizeof(Informe), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memoria, MAP_FAILED);
  informe = new (memoria) Informe{};
  struct Liberar {
    void* m;
    ~Liberar() { munmap(m, sizeof(Informe)); }
  } liberar{memoria};
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) Hijo(caso, raiz, vigilado, constrace);
  int estado = 0;
  pid_t rastreo = -1;
  if (constrace) {
    ASSERT_EQ(waitpid(hijo, &estado, WUNTRACED), hijo);
    ASSERT_TRUE(WIFSTOPPED(estado));
    const std::string registro = raiz + ".traza", errores = raiz + ".strace";
    std::vector<std::string> argumentos = {"strace", "-qq", "-e", "signal=none", "-e",
                                           std::string("trace=") + caso.llamadas, "-e",
                                           "inject=" + Inyeccion(caso), "-o", registro, "-p",
                                           std::to_string(hijo)};
    std::vector<char*> argv;
    for (std::string& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    const int e = posix_spawnp(&rastreo, "strace", &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (e != 0) {
      kill(hijo, SIGKILL);
      waitpid(hijo, &estado, 0);
      FAIL() << "strace no arranca (" << std::strerror(e) << "): falta el paquete strace (sh scripts/instalar pruebas)";
    }
    // Once strace holds the stopped child, it makes every call the child
    // makes after SIGCONT stop for it first. strace gone before that could
    // not trace (ptrace refused).
    bool tomado = false;
    for (int i = 0; i < 60000 && !tomado; ++i) {
      tomado = Rastreador(hijo) != 0;
      if (tomado) break;
      if (waitpid(rastreo, &estado, WNOHANG) == rastreo) {
        kill(hijo, SIGKILL);
        waitpid(hijo, &estado, 0);
        FAIL() << "strace no pudo seguir al proceso (¿ptrace rechazado?): " << Leertexto(errores);
      }
      usleep(1000);
    }
    if (!tomado) {
      kill(rastreo, SIGKILL);
      kill(hijo, SIGKILL);
      waitpid(rastreo, &estado, 0);
      waitpid(hijo, &estado, 0);
      FAIL() << "strace no tomó el proceso en un minuto: " << Leertexto(errores);
    }
    kill(hijo, SIGCONT);
  }
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  const bool acabado = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  if (constrace) {
    int fin = 0;
    waitpid(rastreo, &fin, 0);
    traza = Leertexto(raiz + ".traza") + Leertexto(raiz + ".strace");
  }
  ASSERT_TRUE(acabado) << "el hijo no acabó bien: " << estado << "\n" << traza;
  salida = *informe;
  ASSERT_TRUE(salida.terminado);
}

class Llamadasreales : public prueba::ConEntorno, public ::testing::WithParamInterface<Caso> {};

TEST_P(Llamadasreales, DaLoQueLaLlamadaDio) {
  const Caso& caso = GetParam();
  // Unfailed, the same call gives something else: the failure below is the
  // injected call's.
  Informe libre{};
  std::string traza;
  ASSERT_NO_FATAL_FAILURE(Correr(caso, entorno.Raiz() + "/libre", false, false, libre, traza));
  if (caso.falla)
    EXPECT_FALSE(libre.devuelto == caso.esperada.devuelto &&
                 (caso.esperada.error == kCualquiera || libre.error == caso.esperada.error))
        << "sin strace la función da ya " << libre.devuelto << " (" << libre.error << ")";
  else
    EXPECT_EQ(libre.devuelto, caso.esperada.devuelto);

  // With and without a watcher, the seam's two ways.
  for (const bool vigilado : {false, true}) {
    SCOPED_TRACE(vigilado ? "con vigilante" : "sin vigilante");
    Informe r{};
    const std::string raiz = entorno.Raiz() + (vigilado ? "/vigilado" : "/solo");
    ASSERT_NO_FATAL_FAILURE(Correr(caso, raiz, true, vigilado, r, traza));
    // strace failed the call: no case passes for a call it never saw.
    EXPECT_NE(traza.find("(INJECTED)"), std::string::npos) << "strace no hizo fallar " << caso.llamadas
                                                          << " (vez " << caso.vez << "):\n" << traza;
    EXPECT_EQ(r.devuelto, caso.esperada.devuelto) << "lo que dio la función\n" << traza;
    if (caso.esperada.error != kCualquiera) {
      EXPECT_EQ(r.error, caso.esperada.error) << std::strerror(r.error);
    }
    // A close strace fails is not made at all: that descriptor stays.
    if (caso.falla && std::string(caso.llamadas) != "close") {
      EXPECT_FALSE(r.fuga) << "queda abierto un descriptor";
    }
    if (!vigilado) continue;
    // The watcher was told of the failed call, as it failed, and of no
    // other failure.
    int fallidas = 0;
    for (int i = 0; i < std::min(r.dichas, 8); ++i) {
      const Dicha& d = r.dicha[i];
      if (d.resultado >= 0 && d.error == 0) continue;
      ++fallidas;
      EXPECT_EQ(d.resultado, -1) << d.nombre;
      EXPECT_EQ(d.error, caso.error) << d.nombre << ": " << std::strerror(d.error);
    }
    EXPECT_EQ(fallidas, caso.error ? 1 : 0) << "llamadas fallidas dichas al vigilante";
  }
}

INSTANTIATE_TEST_SUITE_P(Costura, Llamadasreales, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
