// A folder the program makes is on the disk before anything relies on its
// name: the folder that holds it (its parent) is synced after the mkdir or
// mkdtemp and before the first use. A sync of the new folder itself makes
// its own entries durable, not its name, and does not count.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "store/directorios.h"
#include "store/protegidos.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace {

struct Hecha {
  std::string llamada, ruta, destino;
  bool bien = false;
};

std::string Sinbarra(std::string ruta) {
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta;
}

std::string Padre(const std::string& carpeta) {
  const std::size_t barra = carpeta.rfind('/');
  return barra == 0 ? "/" : carpeta.substr(0, barra);
}

bool Dentro(const std::string& ruta, const std::string& carpeta) {
  return Sinbarra(ruta).starts_with(carpeta + "/");
}

// The file-changing calls `hacer` makes, with their paths and whether each held.
std::vector<Hecha> Grabar(const std::function<void()>& hacer) {
  std::vector<Hecha> hechas;
  {
    const prueba::Vigilanciacon grabador({}, [&](const prueba::Llamada& l) {
      if (l.cambia) hechas.push_back({l.nombre, l.ruta ? l.ruta : "", l.destino ? l.destino : "", l.resultado >= 0});
    });
    hacer();
  }
  return hechas;
}

// A use of a new folder: a call that puts something in it or takes something
// out of it (a name inside it made, moved or linked, from outside or within),
// or with `movidas`, only one that moves a file across its edge, into or out
// of it: a file made in it first that nothing else relies on (a copy waiting
// to come in) is no use of its name until it leaves it.
bool Usa(const Hecha& h, const std::string& carpeta, bool movidas) {
  const bool mueve = h.llamada == "rename" || h.llamada == "renameat2" || h.llamada == "link";
  if (movidas) return mueve && Dentro(h.ruta, carpeta) != Dentro(h.destino, carpeta);
  if (h.llamada == "fsync-carpeta" || h.llamada == "chmod" || h.llamada == "rmdir") return false;
  return Dentro(h.ruta, carpeta) || Dentro(h.destino, carpeta);
}

// Each folder made among the calls, with what was wrong with it: a use
// before its parent was synced. Gives how many were used at all.
int Juzgar(const std::vector<Hecha>& hechas, bool movidas, const std::string& donde) {
  int usadas = 0;
  for (std::size_t k = 0; k < hechas.size(); ++k) {
    if ((hechas[k].llamada != "mkdir" && hechas[k].llamada != "mkdtemp") || !hechas[k].bien) continue;
    const std::string carpeta = Sinbarra(hechas[k].ruta);
    bool sincronizada = false;
    for (std::size_t j = k + 1; j < hechas.size(); ++j) {
      const Hecha& h = hechas[j];
      if (h.llamada == "fsync-carpeta" && h.bien && Sinbarra(h.ruta) == Padre(carpeta)) sincronizada = true;
      if (!Usa(h, carpeta, movidas)) continue;
      ++usadas;
      EXPECT_TRUE(sincronizada) << donde << ": " << h.llamada << " " << h.ruta << " -> " << h.destino
                                << " usa " << carpeta << " antes de que " << Padre(carpeta) << " se sincronice";
      break;
    }
  }
  return usadas;
}

class Carpetanueva : public prueba::ConEntorno {};

// The data folder's own folders: made, given their mode, and their name
// synced in the parent before the call returns, so that a file put in them
// afterwards is in a folder that outlasts a power cut.
TEST_F(Carpetanueva, UnaCarpetaProtegidaSeSincronizaEnSuPadre) {
  const std::string raiz = entorno.Raiz();
  const std::vector<Hecha> hechas = Grabar([&] {
    ASSERT_TRUE(tarvelo::Creardirectorioprotegido(raiz + "/uno/"));
    ASSERT_TRUE(tarvelo::Creardirectorioprotegido(raiz + "/uno/dos"));
    ASSERT_EQ(tarvelo::Reemplazararchivo(raiz + "/uno/dos/a.dat", "a", 1), 0);
  });
  EXPECT_EQ(Juzgar(hechas, false, "protegida"), 2);
}

// A parent that cannot be synced fails the folder's making: it goes again,
// and the errno is the sync's.
TEST_F(Carpetanueva, UnaCarpetaCuyoPadreNoSeSincronizaNoQueda) {
  const std::string carpeta = entorno.Raiz() + "/tres";
  std::vector<std::string> vistas;
  {
    const prueba::Vigilanciacon disco(
        [](prueba::Llamada& l) { return std::strcmp(l.nombre, "fsync-carpeta") == 0 ? EIO : 0; },
        [&](const prueba::Llamada& l) {
          if (l.cambia) vistas.push_back(l.nombre);
        });
    errno = 0;
    EXPECT_FALSE(tarvelo::Creardirectorioprotegido(carpeta));
    EXPECT_EQ(errno, EIO);
  }
  EXPECT_EQ(vistas, (std::vector<std::string>{"mkdir", "chmod", "fsync-carpeta", "rmdir"}));
  struct stat st;
  EXPECT_NE(lstat(carpeta.c_str(), &st), 0);
}

// The swap's private folders in the data folder: the folder of new files
// (made by the command before the swap, its copies written in it), the
// folder the old files go aside into, and the one the old set is renamed
// into at the end. The data folder is synced after each is made and before
// a file moves into it or out of it; a swap into an empty set too.
TEST_F(Carpetanueva, LasCarpetasDeUnIntercambioSeSincronizanEnLaCarpetaDeDatos) {
  const std::string datos = entorno.Raiz() + "/datos/";
  ASSERT_TRUE(tarvelo::Creardirectorioprotegido(datos));
  for (bool vacio : {false, true}) {
    prueba::Escribirtexto(datos + "a.dat", "viejo a");
    prueba::Escribirtexto(datos + "b.dat", "viejo b");
    const std::vector<Hecha> hechas = Grabar([&] {
      tarvelo::Carpetaprivada nuevos(datos);
      ASSERT_TRUE(nuevos.Creada());
      std::vector<std::string> nombres;
      if (!vacio)
        for (const char* n : {"a.dat", "c.dat"}) {
          ASSERT_EQ(tarvelo::Reemplazararchivo(nuevos.Ruta() + n, "nuevo", 5), 0);
          nombres.push_back(n);
        }
      const tarvelo::Resultadodeintercambio r = tarvelo::Intercambiar(datos, vacio ? "" : nuevos.Ruta(), nombres);
      ASSERT_EQ(r.error, 0);
      ASSERT_EQ(r.errormarca, 0);
    });
    // The folder of new files when there are some, and the folder aside.
    EXPECT_EQ(Juzgar(hechas, true, vacio ? "intercambio a un conjunto vacio" : "intercambio"), vacio ? 1 : 2);
    const std::vector<std::string> quedan = vacio ? std::vector<std::string>() : std::vector<std::string>{"a.dat", "c.dat"};
    EXPECT_EQ(prueba::Archivosde(datos), quedan);
    for (const std::string& n : prueba::Archivosde(datos)) std::remove((datos + n).c_str());
  }
}

// The data folder under a user's data home whose folders are not there yet
// (a new account): each folder made on the way, the data home's own parents
// too, is synced in its parent before the next goes into it.
TEST_F(Carpetanueva, LasCarpetasHastaLaDeDatosSeSincronizanCadaUnaEnSuPadre) {
  const std::string casa = entorno.Raiz() + "/nueva/.local/share";
  ASSERT_EQ(setenv("XDG_DATA_HOME", casa.c_str(), 1), 0);
  const std::vector<Hecha> hechas =
      Grabar([&] { EXPECT_NO_THROW(tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante())); });
  int hechas_mkdir = 0;
  for (const Hecha& h : hechas) hechas_mkdir += h.llamada == "mkdir";
  // nueva, .local, share, Quindeval, Tarvelo.
  EXPECT_EQ(hechas_mkdir, 5);
  EXPECT_EQ(Juzgar(hechas, false, "carpeta de datos"), 4);
}

}  // namespace
