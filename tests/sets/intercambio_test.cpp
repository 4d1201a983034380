// The swap of the working set when a call fails instead of being killed, when
// its mark does not fit the folders, or when what it left is found later:
// the data folder always holds one whole set, the one the command said it
// holds, or the one before it with the failure told; a file is deleted only
// when what replaces it is in hand; a mark is acted on only while its swap
// has not ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "sets/abrir.h"
#include "sets/archivodeconjunto.h"
#include "sets/comandos.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "sets/nuevo.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/dosconjuntos.h"
#include "tests/support/cortes.h"

namespace tarvelo {
namespace {

using prueba::Bytes;
using prueba::Con;
using prueba::Instantanea;
using prueba::Texto;
using Foto = prueba::Dosconjuntos::Foto;

class Intercambio : public prueba::Dosconjuntos {
 protected:
  // Opening B killed before its second new file comes in (the mark's
  // rename, four old files aside, one new file in): the folder that holds
  // the new files still out, empty when there is none.
  std::string Cortarantesdelsegundonuevo() {
    const auto abrir = [&] { Ponerconjunto(datos, Ruta("b.tvl")); };
    Dejar(conjuntoa);
    const std::vector<std::string> llamadas = prueba::Llamadasde(abrir);
    int segundo = 0, vistos = 0;
    for (std::size_t k = 0; k < llamadas.size() && !segundo; ++k)
      if ((llamadas[k] == "rename" || llamadas[k] == "renameat2") && ++vistos == 7) segundo = int(k + 1);
    Dejar(conjuntoa);
    if (!segundo || !prueba::Cortarenllamada(segundo, abrir).muerto) return {};
    for (const auto& [nombre, bytes] : Instantanea(datos))
      if (Escarpetadedesempaquetado(nombre.substr(0, nombre.size() - 1))) return datos + nombre;
    return {};
  }
};

bool Hay(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0;
}

// What each command gives, as one of the three: done, refused (told), or
// stopped (neither done nor undone, told).
struct Salida {
  bool hecho = false, detener = false, avisado = false;
};

// Each swap with an I/O error at each of its calls in turn, then what the
// user does next: a change that writes a file of the set and deletes another
// (a timetable generated, a file the change voids), then a save. The data folder holds the set the command said: the new one, with
// the change; the old one, the failure told; or, when it stopped, whichever
// the next start ends it at, whole. Nothing is left in the folder but the set.
TEST_F(Intercambio, UnErrorEnCadaLlamadaDejaElConjuntoQueSeDijo) {
  const std::string acmanana = Archivosdelturno(1).profesores;
  const struct Caso {
    const char* nombre;
    std::function<Salida()> hacer;
    Foto nuevo;
    const char* borrado;  // a file of the new set the change deletes
  } casos[] = {
      {"abrir",
       [this] {
         const Resultadodeapertura r = Ponerconjunto(datos, Ruta("b.tvl"));
         return Salida{r.cambiado, r.detener, r.aviso.has_value()};
       },
       Babierto(), "tarvelo1.dat"},
      {"nuevo",
       [this] {
         const Resultadodenuevo r = Ponerconjuntonuevo(datos);
         return Salida{r.hecho, r.detener, r.aviso.has_value()};
       },
       Foto{{acmanana, {}},
            {"mat1.dat", {}},
            {"indice.dat", Texto(Indicenuevo())},
            {"Tarvelo_Log.log", Texto("registro")}},
       "mat1.dat"},
      {"cerrar",
       [this] {
         const Resultadodenuevo r = Eliminararchivosdedatos(datos);
         return Salida{r.hecho, r.detener, r.aviso.has_value()};
       },
       Foto{{"Tarvelo_Log.log", Texto("registro")}}, nullptr},
  };
  for (const Caso& caso : casos) {
    Dejar(conjuntoa);
    const std::vector<std::string> llamadas = prueba::Llamadasde([&] { caso.hacer(); });
    ASSERT_GT(llamadas.size(), 10u) << caso.nombre;
    // The timetable generated is shift 2's, with the subjects it is true of.
    const prueba::Turnoconordenacion tarde = prueba::Turnoverdadero(1, 30);
    Foto cambiado = Con(Con(caso.nuevo, "mat2.dat", tarde.asignaturas), "tarvelo2.dat", tarde.ordenacion);
    if (caso.borrado) cambiado.erase(caso.borrado);
    for (int n = 1; n <= int(llamadas.size()); ++n) {
      Dejar(conjuntoa);
      for (const auto& [nombre, bytes] : Instantanea(datos))
        ASSERT_FALSE(nombre.starts_with(".")) << caso.nombre << " " << n << ": " << nombre;
      const prueba::Corte corte = prueba::Cortarenllamada(
          0,
          [&] {
            const Salida s = caso.hacer();
            const auto fallar = [&](const char* que) {
              std::fprintf(stderr, "%s, llamada %d (%s): %s\n", caso.nombre, n, llamadas[std::size_t(n - 1)].c_str(),
                           que);
              throw 1;
            };
            if (s.detener) {
              if (!s.avisado) fallar("se detuvo sin decirlo");
              if (Recogerrestosaliniciar(datos).restos.error) fallar("el inicio no lo termino");
              if (Carpeta() != conjuntoa && Carpeta() != caso.nuevo) fallar("el inicio no dejo un conjunto entero");
              return;
            }
            // A save, as the user's next step: its tidy first, then the set
            // packed whole (the work copy gone into the set file).
            if (!s.hecho) {
              if (!s.avisado) fallar("no se hizo y no se dijo");
              if (!Guardarconjuntocomo(datos, Ruta("s.tvl")).guardado) fallar("no se pudo guardar");
              if (Carpeta() != conjuntoa) fallar("no se hizo, pero el conjunto de antes cambio");
              return;
            }
            prueba::Escribirbytes(datos + "mat2.dat", tarde.asignaturas);
            prueba::Escribirbytes(datos + "tarvelo2.dat", tarde.ordenacion);
            if (caso.borrado && unlink((datos + caso.borrado).c_str()) != 0) fallar("no estaba el archivo nuevo");
            if (!Guardarconjuntocomo(datos, Ruta("s.tvl")).guardado) fallar("no se pudo guardar");
            if (Carpeta() != cambiado) fallar("el conjunto nuevo con el cambio no quedo entero");
          },
          n, EIO);
      EXPECT_TRUE(corte.terminado) << caso.nombre << ", llamada " << n << " (" << llamadas[std::size_t(n - 1)]
                                   << ")";
    }
  }
}

// The journal of a change of A that ended whole but stayed (its removal
// refused), whose last write happens to fit B's files: opening B killed at
// any step, the journal goes with A, and never reaches B's records or tree.
TEST_F(Intercambio, ElDiarioDeUnConjuntoNoLlegaAlOtro) {
  const Bytes b = conjuntob.at("mat1.dat");
  Bytes a = prueba::Patron(848, 12);
  conjuntoa["mat1.dat"] = a;
  // A's mat1.dat after the change: B's first record, the rest of A's.
  std::copy(b.begin(), b.begin() + 424, a.begin());
  conjuntoa["mat1.dat"] = a;
  Cambioderegistros cambio;
  cambio.turno = 1;
  Cambiodearchivo e;
  e.posicion = 0;
  e.tamanoanterior = 848;
  const Bytes viejo = prueba::Patron(848, 12);
  e.antes.assign(viejo.begin(), viejo.begin() + 424);
  e.despues.assign(b.begin(), b.begin() + 424);
  cambio.escrituras = {e};
  cambio.indice = "el indice del diario";
  conjuntoa["indice.dat"] = Texto("el indice del diario");
  const Foto sindiario = conjuntoa;
  conjuntoa[kArchivodiario] = Texto(prueba::Diariode(datos, cambio, true));
  // A's identity, which its journal names, goes and comes back with it.
  conjuntoa[kIdentidaddeconjunto] = prueba::Leerbytes(datos + kIdentidaddeconjunto);
  const auto [enantes, endespues] =
      Cortar({[&] { Ponerconjunto(datos, Ruta("b.tvl")); }, [&] { return Carpeta(); }}, sindiario,
             Babierto());
  EXPECT_GT(enantes, 0);
  EXPECT_GT(endespues, 0);
}

// A new file lost from its folder while the swap was cut short (a copy the
// undoing could not put back): the swap cannot be finished, and is undone,
// the old set back whole; nothing of it is deleted.
TEST_F(Intercambio, UnArchivoNuevoPerdidoDeshaceElIntercambio) {
  const std::string nuevos = Cortarantesdelsegundonuevo();
  ASSERT_FALSE(nuevos.empty());
  const auto quedan = Instantanea(nuevos);
  ASSERT_GT(quedan.size(), 1u);
  ASSERT_EQ(unlink((nuevos + quedan.rbegin()->first).c_str()), 0);
  Iniciar();
  EXPECT_EQ(Carpeta(), conjuntoa);
}

// A move that a file system without an exclusive rename makes in two calls
// (a link, then the old name's removal), cut between them: the same file
// under both names, a new one coming in or an old one going back. The next
// start undoes the swap, never committed, and ends such a move.
TEST_F(Intercambio, UnMovimientoCortadoEntreSusDosNombresSeTermina) {
  for (bool viejo : {false, true}) {
    const std::string nuevos = Cortarantesdelsegundonuevo();
    ASSERT_FALSE(nuevos.empty());
    if (viejo) {
      // The old set's first file on its way back from its folder.
      std::string apartado;
      for (const auto& [nombre, bytes] : Instantanea(datos))
        if (nombre.starts_with(kPrefijoapartado)) apartado = datos + nombre;
      ASSERT_FALSE(apartado.empty());
      std::string uno;
      for (const auto& [nombre, bytes] : Instantanea(apartado))
        if (!Hay(datos + nombre)) uno = nombre;
      ASSERT_FALSE(uno.empty());
      ASSERT_EQ(link((apartado + uno).c_str(), (datos + uno).c_str()), 0);
    } else {
      const std::string uno = Instantanea(nuevos).begin()->first;
      ASSERT_EQ(link((nuevos + uno).c_str(), (datos + uno).c_str()), 0);
    }
    Iniciar();
    EXPECT_EQ(Carpeta(), conjuntoa) << viejo;
  }
}

// A mark that cannot be read as ours, or that names an old file that is
// nowhere while the swap must be undone: kept, told, and nothing in the
// data folder is moved or deleted, unpacking folders included; no swap
// starts and no save is made over it.
TEST_F(Intercambio, UnaMarcaQueNoEncajaSeConservaYNadaSeHaceEncima) {
  const std::string marcas[] = {
      "basura\n",
      "tarvelo-intercambio 2\n.tarvelo-apartado-abc123\n.tarvelo-def456\nmat9.dat\n\nmat1.dat\nmat7.dat\n",
  };
  for (const std::string& marca : marcas) {
    Dejar(conjuntoa);
    ASSERT_EQ(mkdir((datos + ".tarvelo-apartado-abc123").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((datos + ".tarvelo-xyz789").c_str(), 0700), 0);
    prueba::Escribirtexto(datos + ".tarvelo-xyz789/mat1.dat", "una copia");
    prueba::Escribirtexto(datos + kMarcadeintercambio, marca);
    prueba::Escribirtexto(conjuntos + "a.tvl", "la version anterior");
    const Foto antes = Carpeta();
    const Restos r = Limpiarrestos(datos);
    EXPECT_NE(r.error, 0);
    EXPECT_TRUE(r.noencaja);
    EXPECT_EQ(Textodeintercambiosinterminar(r, datos),
              u"La marca que Tarvelo deja mientras reemplaza el conjunto de datos no corresponde a los archivos de "
              u"la carpeta de datos:\n" +
                  Utf8aUtf16(datos) +
                  u".tarvelo-intercambio\nNo se movió ni se borró ningún archivo. Revise esa carpeta; si sabe que "
                  u"el conjunto de datos que contiene está completo, borre la marca y vuelva a intentarlo.");
    EXPECT_FALSE(Ponerconjuntonuevo(datos).hecho);
    EXPECT_FALSE(Ponerconjunto(datos, Ruta("b.tvl")).cambiado);
    EXPECT_FALSE(Guardarconjuntocomo(datos, Ruta("a.tvl")).guardado);
    EXPECT_NE(Recogerrestosaliniciar(datos).restos.error, 0);
    EXPECT_EQ(Carpeta(), antes);
    EXPECT_EQ(prueba::Leerbytes(conjuntos + "a.tvl"), Texto("la version anterior"));
    EXPECT_EQ(Instantanea(datos + ".tarvelo-xyz789/").size(), 1u);
    ASSERT_EQ(unlink((datos + kMarcadeintercambio).c_str()), 0);
    ASSERT_EQ(unlink((datos + ".tarvelo-xyz789/mat1.dat").c_str()), 0);
    ASSERT_EQ(rmdir((datos + ".tarvelo-xyz789").c_str()), 0);
    ASSERT_EQ(rmdir((datos + ".tarvelo-apartado-abc123").c_str()), 0);
  }
}

// A swap done whose mark could not be removed (one refused unlink): the
// command says the set is whole, names the mark, and nothing later acts on
// that mark, even when the new set has lost a file since (a timetable the
// next change voids): the next tidy only removes it.
TEST_F(Intercambio, UnaMarcaQueQuedaTrasUnIntercambioTerminadoNoSeUsa) {
  Dejar(conjuntoa);
  const auto abrir = [&] { return Ponerconjunto(datos, Ruta("b.tvl")); };
  const std::vector<std::string> llamadas = prueba::Llamadasde([&] { abrir(); });
  int ultimo = 0;
  for (std::size_t k = 0; k < llamadas.size(); ++k)
    if (llamadas[k] == "unlink") ultimo = int(k + 1);
  ASSERT_GT(ultimo, 0);
  Dejar(conjuntoa);
  // Found by what it leaves: the mark is the one unlink that leaves it.
  int marca = 0;
  for (int n = 1; n <= ultimo && !marca; ++n) {
    if (llamadas[std::size_t(n - 1)] != "unlink") continue;
    Dejar(conjuntoa);
    const prueba::Corte c = prueba::Cortarenllamada(
        0,
        [&] {
          const Resultadodeapertura r = abrir();
          if (!Hay(datos + kMarcadeintercambio)) throw 1;
          if (!r.cambiado || !r.aviso) throw 2;
          if (r.aviso->texto != Textodemarcasinborrar(datos, EIO)) throw 3;
        },
        n, EIO);
    if (c.terminado) marca = n;
  }
  ASSERT_GT(marca, 0);
  EXPECT_TRUE(Hay(datos + kMarcadeintercambio));
  ASSERT_EQ(unlink((datos + "tarvelo1.dat").c_str()), 0);
  const Restos r = Limpiarrestos(datos);
  EXPECT_EQ(r.error, 0);
  Foto esperado = Babierto();
  esperado.erase("tarvelo1.dat");
  EXPECT_EQ(Carpeta(), esperado);
}

// A start that cannot end a swap cut short (every move refused) ends no
// change of the records either: the journal the old set took along, or
// left behind, stays as it is, and so do the files it names.
TEST_F(Intercambio, SinTerminarElIntercambioNoSeTerminaNingunCambio) {
  conjuntoa[kArchivodiario] = Texto("el diario de A");
  const auto abrir = [&] { Ponerconjunto(datos, Ruta("b.tvl")); };
  Dejar(conjuntoa);
  const std::vector<std::string> llamadas = prueba::Llamadasde(abrir);
  // Killed at each of the first moves aside: the journal still in the data
  // folder, or aside already.
  for (std::size_t k = 0, vistos = 0; k < llamadas.size() && vistos < 4; ++k) {
    if (llamadas[k] != "rename" || ++vistos == 1) continue;
    // From A alone: the folders the last kill left would be tidied first.
    for (const auto& e : std::filesystem::directory_iterator(datos)) std::filesystem::remove_all(e.path());
    Dejar(conjuntoa);
    ASSERT_TRUE(prueba::Cortarenllamada(int(k + 1), abrir).muerto);
    const Foto cortada = Carpeta();
    const prueba::Corte fin = prueba::Cortarenllamada(
        0,
        [&] {
          const Restosdelinicio r = Recogerrestosaliniciar(datos);
          if (!r.restos.error || r.cambio.estado != Pendiente::ninguno) throw 1;
        },
        -1, EBUSY);
    EXPECT_TRUE(fin.terminado) << k;
    EXPECT_EQ(Carpeta(), cortada) << k;
  }
}

// Only what mkdtemp makes is an unpacking folder: a folder named as the
// journal (it is set aside at the start, never deleted) is not one.
TEST(Carpetas, SoloLasDeDesempaquetadoSonDeDesempaquetado) {
  const struct {
    const char* nombre;
    bool es;
  } casos[] = {
      {".tarvelo-abc123", true},  {".tarvelo-ABC9z0", true},       {".tarvelo-diario", false},
      {".tarvelo-abc12", false},  {".tarvelo-abc1234", false},     {".tarvelo-ab_123", false},
      {"tarvelo-abc123", false},  {".tarvelo-apartado-abc123", false},
  };
  for (const auto& c : casos) EXPECT_EQ(Escarpetadedesempaquetado(c.nombre), c.es) << c.nombre;
}

TEST_F(Intercambio, UnaCarpetaConElNombreDelDiarioNoSeBorra) {
  ASSERT_EQ(mkdir((datos + kArchivodiario).c_str(), 0700), 0);
  prueba::Escribirtexto(datos + kArchivodiario + "/dentro", "algo");
  EXPECT_EQ(Limpiarrestos(datos).error, 0);
  EXPECT_EQ(prueba::Leerbytes(datos + kArchivodiario + "/dentro"), Texto("algo"));
}

// A look: what tells whether a name is there or what it is, or opens a file
// only to read it.
bool Esmirada(const sistema::Llamada& l) {
  const std::string_view n = l.nombre;
  return n == "lstat" || n == "stat" || n == "opendir" || n == "readdir" ||
         (n == "open" && !l.cambia && (l.banderas & O_ACCMODE) == O_RDONLY);
}

// A mark whose folder of old files is a regular file, or a link: no folder
// a swap leaves, so the mark does not fit. It is kept and nothing moves,
// never taken for a swap that ended.
TEST_F(Intercambio, UnaMarcaCuyaCarpetaDeViejosNoEsUnaCarpetaNoEncaja) {
  const std::string apartado = ".tarvelo-apartado-abc123";
  prueba::Escribirtexto(conjuntos + "otro", "otro");
  for (bool enlace : {false, true}) {
    Dejar(conjuntoa);
    if (enlace)
      ASSERT_EQ(symlink((conjuntos + "otro").c_str(), (datos + apartado).c_str()), 0);
    else
      prueba::Escribirtexto(datos + apartado, "no es una carpeta");
    prueba::Escribirtexto(datos + kMarcadeintercambio, Textodemarca({apartado, "", {}, {"mat1.dat", "mat3.dat"}}));
    const Foto antes = Carpeta();
    const Restos r = Limpiarrestos(datos);
    EXPECT_TRUE(r.noencaja) << enlace;
    EXPECT_EQ(r.error, EINVAL) << enlace;
    EXPECT_EQ(Carpeta(), antes) << enlace;
    EXPECT_NE(Recogerrestosaliniciar(datos).restos.error, 0) << enlace;
    EXPECT_EQ(Carpeta(), antes) << enlace;
    ASSERT_EQ(unlink((datos + kMarcadeintercambio).c_str()), 0);
    ASSERT_EQ(unlink((datos + apartado).c_str()), 0);
  }
}

// Over a swap cut short, each look of the start's tidy that ends it failing
// in turn: a look that failed is never taken for an answer. The tidy
// stops, naming what it looked at, the mark kept while the swap is not
// ended; or it ends the swap as it would without the failure (a work copy
// it could not look at left for later). The next start without one leaves
// A whole.
TEST_F(Intercambio, UnaMiradaFallidaNoDecideElIntercambio) {
  const std::string nuevos = Cortarantesdelsegundonuevo();
  ASSERT_FALSE(nuevos.empty());
  const std::string copia = entorno.Raiz() + "/cortado";
  std::filesystem::copy(datos, copia, std::filesystem::copy_options::recursive);
  const auto cortado = [&] {
    for (const auto& e : std::filesystem::directory_iterator(datos)) std::filesystem::remove_all(e.path());
    std::filesystem::copy(copia, datos, std::filesystem::copy_options::recursive);
  };
  int miradas = 0;
  {
    prueba::Vigilanciacon contar([&](sistema::Llamada& l) {
      miradas += Esmirada(l);
      return 0;
    });
    EXPECT_EQ(Recogerrestosaliniciar(datos).restos.error, 0);
  }
  EXPECT_EQ(Carpeta(), conjuntoa);
  ASSERT_GT(miradas, 5);
  for (int n = 1; n <= miradas; ++n) {
    cortado();
    int vistas = 0;
    Restos r;
    {
      prueba::Vigilanciacon disco([&](sistema::Llamada& l) { return Esmirada(l) && ++vistas == n ? EIO : 0; });
      r = Recogerrestosaliniciar(datos).restos;
    }
    Foto ahora = Carpeta();
    ahora.erase(kArchivotemporal);
    if (r.error) {
      EXPECT_EQ(r.error, EIO) << n;
      EXPECT_FALSE(r.archivo.empty()) << n;
      EXPECT_TRUE(Hay(datos + kMarcadeintercambio) || ahora == conjuntoa) << n;
    } else {
      EXPECT_EQ(ahora, conjuntoa) << n;
    }
    Iniciar();
    EXPECT_EQ(Carpeta(), conjuntoa) << n;
  }
  std::filesystem::remove_all(copia);
}

// A swap whose look at the old set's journal, note or identity fails does
// not go on: what it could not see might be left beside the new set.
// Nothing moves, and the failure names the file.
TEST_F(Intercambio, LoQueNoSePuedeMirarDelConjuntoViejoDetieneElIntercambio) {
  std::string identidad;
  for (const char* nombre : {kArchivodiario, kNotadeconjunto, kIdentidaddeconjunto}) {
    conjuntoa[kArchivodiario] = Texto("el diario de A");
    Dejar(conjuntoa);
    ASSERT_EQ(Asegurarididentidad(datos, identidad), 0);
    const Bytes suya = prueba::Leerbytes(datos + kIdentidaddeconjunto);
    Resultadodeapertura r;
    {
      prueba::Vigilanciacon disco([&](sistema::Llamada& l) {
        return std::string_view(l.nombre) == "lstat" && l.ruta && std::string_view(l.ruta).ends_with(std::string("/") + nombre)
                   ? EIO
                   : 0;
      });
      r = Ponerconjunto(datos, Ruta("b.tvl"));
    }
    EXPECT_FALSE(r.cambiado) << nombre;
    ASSERT_TRUE(r.aviso) << nombre;
    EXPECT_EQ(r.aviso->texto, kErroralabrir + Textodearchivoycausa(datos + nombre, EIO)) << nombre;
    EXPECT_EQ(Carpeta(), conjuntoa) << nombre;
    EXPECT_EQ(prueba::Leerbytes(datos + kIdentidaddeconjunto), suya) << nombre;
  }
}

// The identity of the working set goes with it: aside with its files in a
// swap, deleted with them once the new set is in, back with them when the
// swap is undone. A set that comes in has none.
TEST_F(Intercambio, LaIdentidadSeVaYVuelveConSuConjunto) {
  Dejar(conjuntoa);
  std::string identidad;
  ASSERT_EQ(Asegurarididentidad(datos, identidad), 0);
  conjuntoa[kIdentidaddeconjunto] = prueba::Leerbytes(datos + kIdentidaddeconjunto);
  ASSERT_TRUE(Ponerconjunto(datos, Ruta("b.tvl")).cambiado);
  EXPECT_EQ(Carpeta(), Babierto());
  EXPECT_FALSE(Hay(datos + kIdentidaddeconjunto));
  // The second new file refused its move in: undone, A's identity back.
  Dejar(conjuntoa);
  int nuevos = 0;
  Resultadodeapertura r;
  {
    prueba::Vigilanciacon disco([&](sistema::Llamada& l) {
      const std::string_view n = l.nombre;
      const std::string ruta = l.ruta ? l.ruta : "";
      const bool denuevos = ruta.starts_with(datos) &&
                            Escarpetadedesempaquetado(ruta.substr(datos.size(), ruta.find('/', datos.size()) - datos.size()));
      return (n == "renameat2" || n == "link") && denuevos && ++nuevos == 2 ? EIO : 0;
    });
    r = Ponerconjunto(datos, Ruta("b.tvl"));
  }
  EXPECT_FALSE(r.cambiado);
  EXPECT_FALSE(r.detener);
  Foto sinidentidad = conjuntoa;
  sinidentidad.erase(kIdentidaddeconjunto);
  EXPECT_EQ(Carpeta(), sinidentidad);
  EXPECT_EQ(prueba::Leerbytes(datos + kIdentidaddeconjunto), conjuntoa.at(kIdentidaddeconjunto));
}

}  // namespace
}  // namespace tarvelo
