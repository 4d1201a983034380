// The one place the program's system calls on its files pass: a watcher
// installed there sees each of them before it runs, and can make it fail as
// a disk would, without it running, or move fewer bytes; after it, the
// watcher sees what each did.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "durable/es.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "store/protegidos.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace {

std::vector<std::string> vistas;
std::string rechazada;
int vez = 0;  // which call of that name is refused, from 1; 0: every one
int respuesta = EROFS;

// The calls that may change a file, by name; a read, a stat or a close is
// seen too, but only those are counted here.
int Mirar(const char* llamada) {
  vistas.push_back(llamada);
  if (llamada != rechazada) return 0;
  if (vez == 0) return respuesta;
  return std::count(vistas.begin(), vistas.end(), rechazada) == vez ? respuesta : 0;
}

// What the after-function was told, with copies of what its pointers named.
struct Hecha {
  std::string llamada, ruta, destino, datos;
  int fd = -1, banderas = 0;
  mode_t modo = 0;
  std::size_t cantidad = 0;
  off_t posicion = 0;
  long long resultado = 0;
  int error = 0;
};
std::vector<Hecha> hechas;

bool anotar = false;

void Anotar(const tarvelo::sistema::Llamada& h) {
  if (!anotar || !h.cambia) return;
  Hecha c;
  c.llamada = h.nombre;
  c.ruta = h.ruta ? h.ruta : "";
  c.destino = h.destino ? h.destino : "";
  if (h.datos) c.datos.assign(static_cast<const char*>(h.datos), h.cantidad);
  c.fd = h.fd;
  c.banderas = h.banderas;
  c.modo = h.modo;
  c.cantidad = h.cantidad;
  c.posicion = h.posicion;
  c.resultado = h.resultado;
  c.error = h.error;
  hechas.push_back(c);
  errno = EBADMSG;  // what it does with errno is not the caller's
}

class Sistema : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    vistas.clear();
    rechazada.clear();
    vez = 0;
    respuesta = EROFS;
    hechas.clear();
    anotar = false;
    vigilante = std::make_unique<prueba::Vigilanciacon>(
        [](tarvelo::sistema::Llamada& l) { return l.cambia ? Mirar(l.nombre) : 0; }, Anotar);
  }
  void TearDown() override { vigilante.reset(); }
  std::unique_ptr<prueba::Vigilanciacon> vigilante;
};

TEST_F(Sistema, UnReemplazoPasaPorCadaLlamadaEnOrden) {
  const std::string ruta = entorno.Raiz() + "/a.txt";
  ASSERT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4), 0);
  EXPECT_EQ(vistas,
            (std::vector<std::string>{"mkostemp", "fchmod", "write", "fdatasync", "rename", "fsync-carpeta"}));
  vistas.clear();
  ASSERT_EQ(tarvelo::sistema::Borrar(ruta.c_str()), 0);
  EXPECT_EQ(vistas, std::vector<std::string>{"unlink"});
}

// A file of the user's is made without a name, given the mode of the file
// it replaces, written and flushed, and only then named and renamed into
// place; any of those calls that fails leaves the old file whole and nothing
// beside it.
TEST_F(Sistema, UnArchivoDelUsuarioSeNombraSoloEntero) {
  const std::string carpeta = entorno.Raiz() + "/paginas/";
  ASSERT_TRUE(tarvelo::Creardirectorioprotegido(carpeta));
  const std::string ruta = carpeta + "pagina.html";
  vistas.clear();
  ASSERT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4, nullptr, tarvelo::Permisos::Delusuario), 0);
  EXPECT_EQ(vistas, (std::vector<std::string>{"open", "write", "fdatasync", "linkat", "rename", "fsync-carpeta"}));
  vistas.clear();
  ASSERT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4, nullptr, tarvelo::Permisos::Delusuario), 0);
  EXPECT_EQ(vistas, (std::vector<std::string>{"open", "write", "fchmod", "fdatasync", "linkat", "rename",
                                              "fsync-carpeta"}));
  for (const char* llamada : {"open", "write", "fchmod", "fdatasync", "linkat", "rename"}) {
    rechazada = llamada;
    vez = 1;
    vistas.clear();
    EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "nuevo", 5, nullptr, tarvelo::Permisos::Delusuario), EROFS)
        << llamada;
    EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'h', 'o', 'l', 'a'})) << llamada;
    EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"pagina.html"}) << llamada;
  }
}

// Where the file system makes no file without a name (EOPNOTSUPP; EISDIR
// from a kernel that does not know the flag), it is made as the data
// folder's are, and gets the user's mode once every byte is written. Any
// other refusal of that open is the save's failure, with nothing made.
TEST_F(Sistema, SinArchivosSinNombreSeHaceConNombre) {
  const std::string carpeta = entorno.Raiz() + "/paginas/";
  ASSERT_TRUE(tarvelo::Creardirectorioprotegido(carpeta));
  const std::string ruta = carpeta + "pagina.html";
  rechazada = "open";
  prueba::Conmascara mascara(027);
  for (int error : {EOPNOTSUPP, EISDIR}) {
    respuesta = error;
    vistas.clear();
    ASSERT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4, nullptr, tarvelo::Permisos::Delusuario), 0) << error;
    EXPECT_EQ(vistas, (std::vector<std::string>{"open", "mkostemp", "fchmod", "write", "fchmod", "fdatasync",
                                                "rename", "fsync-carpeta"}))
        << error;
    EXPECT_EQ(prueba::Permisos(ruta), 0640u) << error;
    EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'h', 'o', 'l', 'a'})) << error;
    EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"pagina.html"}) << error;
    ASSERT_EQ(unlink(ruta.c_str()), 0);
  }
  respuesta = EIO;
  vistas.clear();
  EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4, nullptr, tarvelo::Permisos::Delusuario), EIO);
  EXPECT_EQ(vistas, std::vector<std::string>{"open"});
  EXPECT_TRUE(prueba::Archivosde(carpeta).empty());
}

// Only an open that may create or cut a file is one of them.
TEST_F(Sistema, AbrirParaLeerNoCambiaNada) {
  const std::string ruta = entorno.Raiz() + "/b.txt";
  prueba::Escribirtexto(ruta, "x");
  int fd = tarvelo::sistema::Abrir(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_TRUE(vistas.empty());
  fd = tarvelo::sistema::Abrir(ruta.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(vistas, std::vector<std::string>{"open"});
}

TEST_F(Sistema, UnaLlamadaRechazadaNoOcurre) {
  const std::string carpeta = entorno.Raiz() + "/r/";
  ASSERT_TRUE(tarvelo::Creardirectorioprotegido(carpeta));
  const std::string ruta = carpeta + "c.txt";
  prueba::Escribirtexto(ruta, "queda");
  vistas.clear();
  rechazada = "rename";
  EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "nuevo", 5), EROFS);
  EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'q', 'u', 'e', 'd', 'a'}));
  // The replace took its new file away again.
  EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"c.txt"});
  rechazada = "unlink";
  errno = 0;
  EXPECT_EQ(tarvelo::sistema::Borrar(ruta.c_str()), -1);
  EXPECT_EQ(errno, EROFS);
  EXPECT_TRUE(prueba::Existe(ruta));
}

// A folder whose sync fails after the rename: the replace is told as failed,
// and says that the new file is in place all the same.
TEST_F(Sistema, UnaCarpetaSinSincronizarSeDiceConElArchivoEnSuLugar) {
  const std::string ruta = entorno.Raiz() + "/d.txt";
  prueba::Escribirtexto(ruta, "viejo");
  rechazada = "fsync-carpeta";
  bool enlugar = false;
  EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "nuevo", 5, &enlugar), EROFS);
  EXPECT_TRUE(enlugar);
  EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'n', 'u', 'e', 'v', 'o'}));
  rechazada.clear();
  EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "otro", 4, &enlugar), 0);
  EXPECT_TRUE(enlugar);
  EXPECT_EQ(tarvelo::sistema::Sincronizarcarpeta((entorno.Raiz() + "/no-hay").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
}

namespace es = tarvelo::sistema;
namespace pos = tarvelo::es;

// Every call, after it ran, with what it was given and what it gave, in the
// order the before-function saw them.
TEST_F(Sistema, DespuesDeCadaLlamadaSeSabeQueHizo) {
  anotar = true;
  const std::string r = entorno.Raiz() + "/";
  const std::string a = r + "a", b = r + "b", c = r + "c", d = r + "d";
  const int fd = es::Abrir(a.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(es::Escribir(fd, "hola", 4), 4);
  EXPECT_EQ(es::Escribiren(fd, "xy", 2, 1), 2);
  EXPECT_EQ(es::Truncar(fd, 3), 0);
  EXPECT_EQ(es::Sincronizardatos(fd), 0);
  EXPECT_EQ(es::Sincronizararchivo(fd), 0);
  EXPECT_EQ(es::Cambiarmodoabierto(fd, 0600), 0);
  close(fd);
  EXPECT_EQ(es::Renombrar(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(es::Renombrarsinreemplazar(b.c_str(), c.c_str()), 0);
  EXPECT_EQ(es::Enlazar(c.c_str(), d.c_str()), 0);
  EXPECT_EQ(es::Cambiarmodo(d.c_str(), 0644), 0);
  EXPECT_EQ(es::Borrar(d.c_str()), 0);
  std::string plantilla = r + "t-XXXXXX";
  const int t = es::Crearunico(plantilla.data(), O_CLOEXEC);
  ASSERT_GE(t, 0);
  close(t);
  std::string plantillac = r + "k-XXXXXX";
  ASSERT_NE(es::Crearcarpetaunica(plantillac.data()), nullptr);
  EXPECT_EQ(es::Crearcarpeta((r + "m").c_str(), 0700), 0);
  EXPECT_EQ(es::Borrarcarpeta((r + "m").c_str()), 0);
  EXPECT_EQ(es::Sincronizarcarpeta(r.c_str()), 0);

  ASSERT_EQ(hechas.size(), vistas.size());
  for (std::size_t i = 0; i < hechas.size(); ++i) {
    EXPECT_EQ(hechas[i].llamada, vistas[i]) << i;
    EXPECT_EQ(hechas[i].error, 0) << i;
  }
  struct Caso {
    const char* llamada;
    std::string ruta, destino, datos;
    int fd;
    long long resultado;
  };
  const std::vector<Caso> casos = {
      {"open", a, "", "", fd, fd},           {"write", "", "", "hola", fd, 4},
      {"pwrite", "", "", "xy", fd, 2},       {"ftruncate", "", "", "", fd, 0},
      {"fdatasync", "", "", "", fd, 0},      {"fsync", "", "", "", fd, 0},
      {"fchmod", "", "", "", fd, 0},         {"rename", a, b, "", -1, 0},
      {"renameat2", b, c, "", -1, 0},        {"link", c, d, "", -1, 0},
      {"chmod", d, "", "", -1, 0},           {"unlink", d, "", "", -1, 0},
      {"mkostemp", plantilla, "", "", t, t}, {"mkdtemp", plantillac, "", "", -1, 0},
      {"mkdir", r + "m", "", "", -1, 0},     {"rmdir", r + "m", "", "", -1, 0},
      {"fsync-carpeta", r, "", "", -1, 0},
  };
  ASSERT_EQ(hechas.size(), casos.size());
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const Hecha& h = hechas[i];
    EXPECT_EQ(h.llamada, casos[i].llamada) << i;
    EXPECT_EQ(h.ruta, casos[i].ruta) << h.llamada;
    EXPECT_EQ(h.destino, casos[i].destino) << h.llamada;
    EXPECT_EQ(h.datos, casos[i].datos) << h.llamada;
    EXPECT_EQ(h.fd, casos[i].fd) << h.llamada;
    EXPECT_EQ(h.resultado, casos[i].resultado) << h.llamada;
  }
  EXPECT_EQ(hechas[0].banderas, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC);
  EXPECT_EQ(hechas[0].modo, mode_t(0640));
  EXPECT_EQ(hechas[2].posicion, 1);
  EXPECT_EQ(hechas[3].posicion, 3);
  EXPECT_EQ(hechas[6].modo, mode_t(0600));
  EXPECT_EQ(hechas[12].banderas, O_CLOEXEC);
}

// A call that failed, or was refused before it ran, is told with -1 and its
// errno, and the caller still finds that errno.
TEST_F(Sistema, UnaLlamadaFallidaSeCuentaConSuError) {
  anotar = true;
  const std::string falta = entorno.Raiz() + "/no-hay/x";
  errno = 0;
  EXPECT_EQ(es::Borrar(falta.c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
  rechazada = "pwrite";
  const int fd = es::Abrir((entorno.Raiz() + "/e").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  errno = 0;
  EXPECT_EQ(es::Escribiren(fd, "z", 1, 0), -1);
  EXPECT_EQ(errno, EROFS);
  close(fd);
  ASSERT_EQ(hechas.size(), 3u);
  EXPECT_EQ(hechas[0].resultado, -1);
  EXPECT_EQ(hechas[0].error, ENOENT);
  EXPECT_EQ(hechas[1].error, 0);
  EXPECT_EQ(hechas[2].resultado, -1);
  EXPECT_EQ(hechas[2].error, EROFS);
  EXPECT_EQ(prueba::Leerbytes(entorno.Raiz() + "/e"), std::vector<unsigned char>{});
  // Gone again: nothing is told.
  anotar = false;
  EXPECT_EQ(es::Borrar(falta.c_str()), -1);
  EXPECT_EQ(hechas.size(), 3u);
}

// A bench may skip a sync as if it were made; no other call can be skipped.
TEST_F(Sistema, SoloUnaSincronizacionSePuedeOmitir) {
  respuesta = tarvelo::sistema::kOmitirsincronizacion;
  rechazada = "fsync-carpeta";
  // The folder is not there: the sync did not run.
  EXPECT_EQ(es::Sincronizarcarpeta((entorno.Raiz() + "/no-hay").c_str()), 0);
  rechazada = "fdatasync";
  EXPECT_EQ(es::Sincronizardatos(-1), 0);
  rechazada = "fsync";
  EXPECT_EQ(es::Sincronizararchivo(-1), 0);
  const std::string a = entorno.Raiz() + "/a", b = entorno.Raiz() + "/b";
  prueba::Escribirtexto(a, "a");
  rechazada = "rename";
  errno = 0;
  EXPECT_EQ(es::Renombrar(a.c_str(), b.c_str()), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_TRUE(prueba::Existe(a));
  EXPECT_FALSE(prueba::Existe(b));
}

// A call the system interrupts (EINTR) before it moved anything is made
// again: every whole read, write, flush (a file's, a folder's) and cut of
// es.h goes on to its end, each interrupted once at its first call.
TEST_F(Sistema, UnaLlamadaInterrumpidaSeRepite) {
  const std::string ruta = entorno.Raiz() + "/interrumpida.dat";
  struct Caso {
    const char* llamada;
    std::function<bool(int fd)> hacer;  // true when it says it did the whole of it
    std::string despues;                // the file's bytes afterwards
  };
  const Caso casos[] = {
      {"write", [](int fd) { return pos::Escribir(fd, "hola", 4) == 0; }, "holaef"},
      {"pwrite", [](int fd) { return pos::Escribiren(fd, "xy", 2, 4) == 0; }, "abcdxy"},
      {"read",
       [](int fd) {
         char b[6] = {};
         return pos::Leer(fd, b, 6) == 6 && std::string(b, 6) == "abcdef";
       },
       "abcdef"},
      {"read",
       [](int fd) {
         char b[6] = {};
         int error = -1;
         return pos::Leerexacto(fd, b, 6, error) == 6 && error == 0 && std::string(b, 6) == "abcdef";
       },
       "abcdef"},
      {"pread",
       [](int fd) {
         char b[3] = {};
         return pos::Leeren(fd, b, 3, 2) == 3 && std::string(b, 3) == "cde";
       },
       "abcdef"},
      {"fdatasync", [](int fd) { return pos::Sincronizardatos(fd) == 0; }, "abcdef"},
      {"ftruncate", [](int fd) { return pos::Truncar(fd, 2) == 0; }, "ab"},
      {"fsync-carpeta", [&](int) { return pos::Sincronizarcarpeta(entorno.Raiz() + "/") == 0; }, "abcdef"},
  };
  for (const Caso& c : casos) {
    prueba::Escribirtexto(ruta, "abcdef");
    const int fd = open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int veces = 0;
    {
      prueba::Vigilanciacon interrumpir([&](tarvelo::sistema::Llamada& l) {
        if (std::string_view(l.nombre) != c.llamada) return 0;
        return ++veces == 1 ? EINTR : 0;
      });
      EXPECT_TRUE(c.hacer(fd)) << c.llamada;
    }
    close(fd);
    EXPECT_GE(veces, 2) << c.llamada << ": not made again";
    const std::vector<unsigned char> despues = prueba::Leerbytes(ruta);
    EXPECT_EQ(std::string(despues.begin(), despues.end()), c.despues) << c.llamada;
  }
}

// Reads pass the same seam: a watcher sees the open, the reads, the stat and
// the close of a file that is only read, may fail any of them, and may make
// a read move fewer bytes (a file that ends early), with nothing else to
// install.
TEST_F(Sistema, LasLecturasPasanPorLaMismaCostura) {
  const std::string ruta = entorno.Raiz() + "/leida.dat";
  prueba::Escribirtexto(ruta, "abcdef");
  std::vector<std::string> todas;
  std::string fallar;
  std::size_t tope = 100;
  prueba::Vigilanciacon mirar([&](tarvelo::sistema::Llamada& l) {
    todas.push_back(l.nombre);
    if (!std::string(l.nombre).find("read")) l.cantidad = std::min(l.cantidad, tope);
    return l.nombre == fallar ? EIO : 0;
  });
  int error = 0;
  int fd = pos::Abrirdatos(ruta, false, error);
  ASSERT_GE(fd, 0);
  char b[8] = {};
  EXPECT_EQ(pos::Leerexacto(fd, b, 6, error), 6u);
  EXPECT_EQ(pos::Leeren(fd, b, 3, 2), 3);
  EXPECT_EQ(pos::Tamano(fd, error), 6);
  EXPECT_EQ(es::Cerrar(fd), 0);
  EXPECT_EQ(todas, (std::vector<std::string>{"open", "fstat", "fcntl", "fcntl", "read", "pread", "fstat", "close"}));
  EXPECT_TRUE(vistas.empty());
  // A file that ends after two bytes.
  tope = 0;
  fd = pos::Abrirdatos(ruta, false, error);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(pos::Leerexacto(fd, b, 6, error), 0u);
  EXPECT_EQ(error, 0);
  tope = 100;
  // A read the disk refuses, then an open.
  fallar = "read";
  EXPECT_EQ(pos::Leerexacto(fd, b, 6, error), 0u);
  EXPECT_EQ(error, EIO);
  es::Cerrar(fd);
  fallar = "open";
  EXPECT_EQ(pos::Abrirdatos(ruta, false, error), -1);
  EXPECT_EQ(error, EIO);
}

}  // namespace
