// The one place the program's file-changing system calls pass: a function
// installed there sees each of them by name before it runs, and can make it
// fail as a disk would, without it running.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "store/protegidos.h"
#include "store/sistema.h"
#include "tests/support/carpetas.h"

namespace {

std::vector<std::string> vistas;
std::string rechazada;
int vez = 0;  // which call of that name is refused, from 1; 0: every one

int Mirar(const char* llamada) {
  vistas.push_back(llamada);
  if (llamada != rechazada) return 0;
  if (vez == 0) return EROFS;
  return std::count(vistas.begin(), vistas.end(), rechazada) == vez ? EROFS : 0;
}

class Sistema : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    vistas.clear();
    rechazada.clear();
    vez = 0;
    tarvelo::sistema::Ponerantesdellamar(Mirar);
  }
  void TearDown() override { tarvelo::sistema::Ponerantesdellamar(nullptr); }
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

// A file of the user's gets its mode once every byte is written (reading the
// umask changes nothing); a mode that cannot be given, the owner-only one at
// the start or the user's at the end, leaves the old file whole.
TEST_F(Sistema, UnArchivoDelUsuarioRecibeSuModoAntesDeSincronizarse) {
  const std::string carpeta = entorno.Raiz() + "/paginas/";
  ASSERT_TRUE(tarvelo::Creardirectorioprotegido(carpeta));
  const std::string ruta = carpeta + "pagina.html";
  vistas.clear();
  ASSERT_EQ(tarvelo::Reemplazararchivo(ruta, "hola", 4, nullptr, tarvelo::Permisos::Delusuario), 0);
  EXPECT_EQ(vistas, (std::vector<std::string>{"mkostemp", "fchmod", "write", "fchmod", "fdatasync", "rename",
                                              "fsync-carpeta"}));
  rechazada = "fchmod";
  for (int n : {1, 2}) {
    vistas.clear();
    vez = n;
    EXPECT_EQ(tarvelo::Reemplazararchivo(ruta, "nuevo", 5, nullptr, tarvelo::Permisos::Delusuario), EROFS) << n;
    EXPECT_EQ(prueba::Leerbytes(ruta), (std::vector<unsigned char>{'h', 'o', 'l', 'a'})) << n;
    EXPECT_EQ(prueba::Archivosde(carpeta), std::vector<std::string>{"pagina.html"}) << n;
  }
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
  EXPECT_TRUE(tarvelo::Existe(ruta));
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

}  // namespace
