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

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "sets/abrir.h"
#include "sets/archivodeconjunto.h"
#include "sets/comandos.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "sets/nota.h"
#include "sets/nuevo.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/dosconjuntos.h"
#include "tests/support/apagon.h"
#include "tests/support/cortes.h"
#include "tests/support/grabacion.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Bytes;
using prueba::Con;
using prueba::Instantanea;
using prueba::Texto;
using Foto = prueba::Dosconjuntos::Foto;

class Intercambio : public prueba::Dosconjuntos {
 protected:
  // The data folder and what each folder in it holds ("folder/name").
  Foto Todo() const {
    Foto todo = Carpeta();
    for (const auto& [nombre, bytes] : Carpeta())
      if (nombre.ends_with("/"))
        for (const auto& [dentro, suyos] : Instantanea(datos + nombre)) todo[nombre + dentro] = suyos;
    return todo;
  }
  // Where `hacer`, run whole from set A, moves a file into a folder of
  // moved-aside files: each such call's number among its file-changing
  // calls, from 1, as a kill counts them.
  std::vector<int> Movidasalapartado(const std::function<void()>& hacer) {
    Dejar(conjuntoa);
    std::vector<int> movidas;
    int n = 0;
    {
      prueba::Vigilanciacon contar([&](prueba::Llamada& l) {
        if (!l.cambia) return 0;
        ++n;
        const std::string_view llamada = l.nombre;
        if ((llamada == "renameat2" || llamada == "rename" || llamada == "link") && l.destino &&
            std::string_view(l.destino).find(std::string("/") + kPrefijoapartado) != std::string_view::npos)
          movidas.push_back(n);
        return 0;
      });
      hacer();
    }
    return movidas;
  }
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
    // A save names the set for its file in the data folder's note.
    const Bytes nota = Texto(Textodenota(Ruta("s.tvl")));
    cambiado = Con(cambiado, kNotadeconjunto, nota);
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
              if (Carpeta() != Con(conjuntoa, kNotadeconjunto, nota))
                fallar("no se hizo, pero el conjunto de antes cambio");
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
  Escrituraenlugar e;
  e.archivo = "mat1.dat";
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

// With no mark in the data folder, a look at the mark or the listing of the
// folder that fails says nothing of a swap: it is told as the look or the
// listing it was, with the path and the cause, and that nothing moved; never
// as a swap cut short. Each command refuses over it, the start stops, and
// the folder stays as it was.
TEST_F(Intercambio, UnaMiradaOUnListadoFallidoSeDiceComoTalSinMarca) {
  const struct Caso {
    const char* llamada;
    std::string ruta;
    std::u16string texto;
  } casos[] = {
      {"lstat", datos + kMarcadeintercambio,
       u"No se pudo consultar la marca que Tarvelo deja mientras reemplaza el conjunto de datos, y no se sabe si "
       u"quedó un reemplazo sin terminar:\n" +
           Utf8aUtf16(datos) + u".tarvelo-intercambio\nError de entrada/salida.\nNo se movió ni se borró ningún "
                               u"archivo."},
      {"opendir", datos,
       u"No se pudo leer la lista de archivos de la carpeta de datos:\n" +
           Utf8aUtf16(datos.substr(0, datos.size() - 1)) +
           u"\nError de entrada/salida.\nNo se movió ni se borró ningún archivo."},
  };
  Dejar(conjuntoa);
  prueba::Escribirtexto(conjuntos + "a.tvl", "la version anterior");
  const Foto antes = Carpeta();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    // Every such call fails: the tidy before each command stops at the first.
    const auto fallando = [&](const std::function<void()>& hacer) {
      bool fallada = false;
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        if (std::string_view(l.nombre) != c.llamada || !l.ruta || std::string(l.ruta) != c.ruta) return 0;
        fallada = true;
        return EIO;
      });
      hacer();
      EXPECT_TRUE(fallada);
    };
    fallando([&] {
      const Restos r = Limpiarrestos(datos);
      EXPECT_EQ(r.error, EIO);
      EXPECT_EQ(Textodeintercambiosinterminar(r, datos), c.texto);
    });
    fallando([&] {
      const Restosdelinicio r = Recogerrestosaliniciar(datos);
      EXPECT_EQ(Textodeintercambiosinterminar(r.restos, datos), c.texto);
    });
    fallando([&] {
      const Resultadodeapertura r = Ponerconjunto(datos, Ruta("b.tvl"));
      EXPECT_FALSE(r.cambiado);
      ASSERT_TRUE(r.aviso);
      EXPECT_EQ(r.aviso->texto, c.texto);
    });
    fallando([&] {
      const Resultadodenuevo r = Ponerconjuntonuevo(datos);
      EXPECT_FALSE(r.hecho);
      ASSERT_TRUE(r.aviso);
      EXPECT_EQ(r.aviso->texto, c.texto);
    });
    fallando([&] {
      const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("a.tvl"));
      EXPECT_FALSE(r.guardado);
      ASSERT_TRUE(r.aviso);
      EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") + u"\n" + c.texto);
    });
    EXPECT_EQ(Carpeta(), antes);
    EXPECT_EQ(prueba::Leerbytes(conjuntos + "a.tvl"), Texto("la version anterior"));
  }
}

// A mark that cannot be read as ours, or that names an old file that is
// nowhere while the swap must be undone: kept, told, and nothing in the
// data folder is moved or deleted, unpacking folders included; no swap
// starts and no save is made over it.
TEST_F(Intercambio, UnaMarcaQueNoEncajaSeConservaYNadaSeHaceEncima) {
  const struct {
    std::string marca;
    std::u16string entrada;  // the line naming what does not fit
  } casos[] = {
      {"basura\n", u""},
      {"tarvelo-intercambio 2\n.tarvelo-apartado-abc123\n.tarvelo-def456\nmat9.dat\n\nmat1.dat\nmat7.dat\n",
       u"\nFalta un archivo del conjunto anterior que la marca nombra:\n" + Utf8aUtf16(datos) + u"mat7.dat"},
  };
  for (const auto& [marca, entrada] : casos) {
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
                  Utf8aUtf16(datos) + u".tarvelo-intercambio" + entrada +
                  u"\nNo se movió ni se borró ningún archivo. Revise esa carpeta; si sabe que "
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

// A start that undoes a swap cut short, killed at each of its calls, then
// the next start killed at each of its own: whatever an undo cut at any
// call leaves, over an undo cut before it too, fits the mark, and the start
// after them ends the undo, set A whole, nothing left beside it.
TEST_F(Intercambio, UnDeshacerCortadoDosVecesSeTermina) {
  const std::string nuevos = Cortarantesdelsegundonuevo();
  ASSERT_FALSE(nuevos.empty());
  const std::string cortado = entorno.Raiz() + "/cortado", recortado = entorno.Raiz() + "/recortado";
  const auto guardar = [&](const std::string& donde) {
    std::filesystem::remove_all(donde);
    std::filesystem::copy(datos, donde, std::filesystem::copy_options::recursive);
  };
  const auto reponer = [&](const std::string& desde) {
    for (const auto& e : std::filesystem::directory_iterator(datos)) std::filesystem::remove_all(e.path());
    std::filesystem::copy(desde, datos, std::filesystem::copy_options::recursive);
  };
  const auto iniciar = [&] { Recogerrestosaliniciar(datos); };
  guardar(cortado);
  const std::size_t primeras = prueba::Llamadasde(iniciar).size();
  ASSERT_GT(primeras, 5u);
  std::size_t juzgados = 0;
  for (std::size_t n = 1; n <= primeras; ++n) {
    reponer(cortado);
    ASSERT_TRUE(prueba::Cortarenllamada(int(n), iniciar).muerto) << n;
    guardar(recortado);
    const std::size_t segundas = prueba::Llamadasde(iniciar).size();
    for (std::size_t k = 0; k <= segundas; ++k) {
      reponer(recortado);
      if (k) ASSERT_TRUE(prueba::Cortarenllamada(int(k), iniciar).muerto) << n << " " << k;
      Iniciar();
      EXPECT_EQ(Carpeta(), conjuntoa) << "cortado en la llamada " << n << ", luego en la " << k;
      ++juzgados;
    }
  }
  EXPECT_GT(juzgados, primeras);
  std::filesystem::remove_all(cortado);
  std::filesystem::remove_all(recortado);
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
// change of the records either: the journal of a change of A (cut after its
// first write, never committed) that the old set took along, or left behind,
// stays as it is, and so do the files it names. With the disk well again,
// the next start undoes the swap, then the change: A as it was before it.
TEST_F(Intercambio, SinTerminarElIntercambioNoSeTerminaNingunCambio) {
  const Foto sincambio = conjuntoa;
  Cambioderegistros cambio;
  cambio.turno = 1;
  Escrituraenlugar w;
  w.archivo = "mat1.dat";
  const Bytes& mat1 = conjuntoa.at("mat1.dat");
  w.tamanoanterior = std::int64_t(mat1.size());
  w.antes.assign(mat1.begin(), mat1.begin() + 424);
  w.despues = prueba::Patron(424, 77);
  cambio.escrituras = {w};
  Dejar(conjuntoa);
  conjuntoa[kArchivodiario] = Texto(prueba::Diariode(datos, cambio));
  // The set's identity, which its journal names, goes and comes with it.
  conjuntoa[kIdentidaddeconjunto] = prueba::Leerbytes(datos + kIdentidaddeconjunto);
  std::copy(w.despues.begin(), w.despues.end(), conjuntoa["mat1.dat"].begin());
  const auto abrir = [&] { Ponerconjunto(datos, Ruta("b.tvl")); };
  // Killed at each of the moves aside: the journal still in the data
  // folder, or aside already.
  const std::vector<int> aparte = Movidasalapartado(abrir);
  ASSERT_EQ(aparte.size(), conjuntoa.size() - 1) << "every file of A but the log";
  for (int k : aparte) {
    // From A alone: the folders the last kill left would be tidied first.
    for (const auto& e : std::filesystem::directory_iterator(datos)) std::filesystem::remove_all(e.path());
    Dejar(conjuntoa);
    ASSERT_TRUE(prueba::Cortarenllamada(k, abrir).muerto) << k;
    const Foto cortada = Todo();
    // Every call that would change a file refused.
    const prueba::Corte fin = prueba::Cortarenllamada(
        0,
        [&] {
          const Restosdelinicio r = Recogerrestosaliniciar(datos);
          if (!r.restos.error || r.cambio.estado != Pendiente::ninguno) throw 1;
        },
        -1, EBUSY);
    EXPECT_TRUE(fin.terminado) << k;
    EXPECT_EQ(Todo(), cortada) << k;
    Iniciar();
    EXPECT_EQ(Carpeta(), sincambio) << k;
  }
}

// The files of the data folder a start deletes without reading a byte of
// them: a replace's new file never renamed into place, the work copy of an
// open, whatever lies in an unpacking folder. States that differ only in
// their bytes are one.
bool Seborrasinleer(const std::string& ruta) {
  const std::string carpeta = "datos/Quindeval/Tarvelo/";
  if (!ruta.starts_with(carpeta)) return false;
  const std::string resto = ruta.substr(carpeta.size());
  const std::size_t barra = resto.find('/');
  if (barra != std::string::npos) return Escarpetadedesempaquetado(resto.substr(0, barra));
  return resto == kArchivotemporal || Esnombretemporal(resto);
}

// A disk for a swap while it lives: with `exclusivo` false it has no rename
// that keeps a name it finds (renameat2 refuses RENAME_NOREPLACE with
// EINVAL, and a move is a link and the old name's removal); with `fallo`
// the second move of a new file into the data folder fails with EIO; with
// `sinsincronizar` its syncs are skipped as if made (the power-cut model
// makes them from a recording; a start judged where no power cut follows),
// so that the test does not wait on the disk.
class Discodeintercambio {
 public:
  Discodeintercambio(const std::string& datos, bool exclusivo, bool fallo, bool sinsincronizar = false)
      : vigilante([datos, exclusivo, fallo, sinsincronizar, movidas = 0](prueba::Llamada& l) mutable {
          const std::string_view n = l.nombre;
          if (sinsincronizar && (n == "fdatasync" || n == "fsync" || n == "fsync-carpeta"))
            return tarvelo::sistema::kOmitirsincronizacion;
          if (n == "renameat2" && !exclusivo) return EINVAL;
          if ((n != "renameat2" && n != "link") || !fallo || !l.ruta || !l.destino) return 0;
          const std::string_view origen = l.ruta, destino = l.destino;
          const bool nuevo = origen.starts_with(datos + kPrefijodesempaquetado) &&
                             !origen.starts_with(datos + kPrefijoapartado) && destino.starts_with(datos) &&
                             destino.find('/', datos.size()) == std::string_view::npos;
          return nuevo && ++movidas == 2 ? EIO : 0;
        }) {}

 private:
  prueba::Vigilanciacon vigilante;
};

// Without that rename a move is two calls: a swap leaves exactly the new
// set, no file under a second name, no folder; one whose new file cannot
// come in is undone to exactly the old set.
TEST_F(Intercambio, SinRenombradoExclusivoCadaArchivoSeMueveEntero) {
  for (bool fallo : {false, true}) {
    Dejar(conjuntoa);
    Resultadodeapertura r;
    {
      Discodeintercambio disco(datos, false, fallo);
      r = Ponerconjunto(datos, Ruta("b.tvl"));
    }
    EXPECT_EQ(r.cambiado, !fallo);
    EXPECT_EQ(r.aviso.has_value(), fallo);
    EXPECT_EQ(Todo(), fallo ? conjuntoa : Babierto()) << fallo;
  }
}

// Every state a power cut may leave at each call of a swap undone by the
// window when a new file cannot come in, and of a swap without the rename
// that keeps a name, done or undone, then a start on the same disk: the
// data folder holds set A or set B whole, no file lost between two names.
// (A swap done with that rename is the kill test's, Apagones.abrir.)
TEST_F(Intercambio, UnApagonEnElIntercambioOEnSuDeshacerDejaUnConjuntoEntero) {
  const struct {
    bool exclusivo, fallo;
  } casos[] = {{true, true}, {false, false}, {false, true}};
  for (const auto [exclusivo, fallo] : casos) {
    const std::string caso = std::string(exclusivo ? "con" : "sin") + " renameat2, " + (fallo ? "deshecho" : "hecho");
    Dejar(conjuntoa);
    const std::string grabacion = entorno.Raiz() + "/grabacion";
    prueba::apagon::Empezargrabacion(entorno.Raiz(), {"datos"});
    {
      // Its syncs are recorded, not waited for: the model makes them.
      Discodeintercambio disco(datos, exclusivo, fallo, true);
      Ponerconjunto(datos, Ruta("b.tvl"));
    }
    ASSERT_TRUE(prueba::apagon::Terminargrabacion(grabacion)) << caso;
    const std::optional<prueba::apagon::Grabacion> g = prueba::apagon::Leergrabacion(grabacion);
    std::remove(grabacion.c_str());
    ASSERT_TRUE(g) << caso;
    EXPECT_EQ(Todo(), fallo ? conjuntoa : Babierto()) << caso;
    const prueba::apagon::Registro registro = prueba::apagon::Modelar(*g);
    EXPECT_TRUE(registro.avisos.empty()) << caso << ": " << (registro.avisos.empty() ? "" : registro.avisos[0]);
    // Every combination of up to four pending units, or of up to six
    // pending operations each kept or lost whole; a sample beyond.
    prueba::apagon::Limites limites;
    limites.unidades = 4;
    limites.operaciones = 6;
    limites.alazar = 8;
    limites.sinleer = Seborrasinleer;
    const prueba::apagon::Apagones a = prueba::apagon::Enumerar(registro.inicial, registro.operaciones, limites);
    // From the first move on: before it the old set has not been touched.
    std::size_t primera = 0;
    while (primera < registro.operaciones.size() && !registro.operaciones[primera].llamada.starts_with("renameat2") &&
           !registro.operaciones[primera].llamada.starts_with("link "))
      ++primera;
    ASSERT_LT(primera, registro.operaciones.size()) << caso;
    std::size_t juzgados = 0;
    for (const prueba::apagon::Apagon& x : a.distintos) {
      if (x.corte < primera) continue;
      ++juzgados;
      prueba::apagon::Estadotras(registro.inicial, registro.operaciones, x.corte, x.perdidas)
          .Escribiren(entorno.Raiz(), {"datos"});
      std::string donde = caso + ", apagón tras la llamada " + std::to_string(x.corte + 1) + " (" +
                          registro.operaciones[x.corte].llamada + "), perdidas:";
      for (const prueba::apagon::Unidad& u : x.perdidas)
        donde += " " + prueba::apagon::Textodeunidad(registro.operaciones, u);
      {
        Discodeintercambio disco(datos, exclusivo, false, true);
        EXPECT_EQ(Recogerrestosaliniciar(datos).restos.error, 0) << donde;
      }
      const Foto ahora = Todo();
      EXPECT_TRUE(ahora == conjuntoa || ahora == Babierto()) << donde << ": ni A ni B entero";
    }
    EXPECT_GT(juzgados, 10u) << caso;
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
// in turn, with each code a look can fail with but ENOENT: a look that
// failed is never taken for an answer. The tidy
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
  for (int n = 1; n <= miradas; ++n)
    for (const int codigo : prueba::kMiradasfallidas) {
      const std::string caso = std::to_string(n) + " " + strerrorname_np(codigo);
      cortado();
      int vistas = 0;
      Restos r;
      {
        prueba::Vigilanciacon disco([&](sistema::Llamada& l) { return Esmirada(l) && ++vistas == n ? codigo : 0; });
        r = Recogerrestosaliniciar(datos).restos;
      }
      Foto ahora = Carpeta();
      ahora.erase(kArchivotemporal);
      if (r.error) {
        EXPECT_EQ(r.error, codigo) << caso;
        EXPECT_FALSE(r.archivo.empty()) << caso;
        EXPECT_TRUE(Hay(datos + kMarcadeintercambio) || ahora == conjuntoa) << caso;
      } else {
        EXPECT_EQ(ahora, conjuntoa) << caso;
      }
      Iniciar();
      EXPECT_EQ(Carpeta(), conjuntoa) << caso;
    }
  std::filesystem::remove_all(copia);
}

// A swap whose look at the old set's journal, note or identity fails (with
// any code but ENOENT) does not go on: what it could not see might be left beside the new set.
// Nothing moves, and the failure names the file.
TEST_F(Intercambio, LoQueNoSePuedeMirarDelConjuntoViejoDetieneElIntercambio) {
  std::string identidad;
  for (const char* nombre : {kArchivodiario, kNotadeconjunto, kIdentidaddeconjunto})
    for (const int codigo : prueba::kMiradasfallidas) {
      const std::string caso = std::string(nombre) + " " + strerrorname_np(codigo);
      conjuntoa[kArchivodiario] = Texto("el diario de A");
      Dejar(conjuntoa);
      ASSERT_EQ(Asegurarididentidad(datos, identidad), 0);
      const Bytes suya = prueba::Leerbytes(datos + kIdentidaddeconjunto);
      Resultadodeapertura r;
      {
        prueba::Vigilanciacon disco([&](sistema::Llamada& l) {
          return std::string_view(l.nombre) == "lstat" && l.ruta &&
                         std::string_view(l.ruta).ends_with(std::string("/") + nombre)
                     ? codigo
                     : 0;
        });
        r = Ponerconjunto(datos, Ruta("b.tvl"));
      }
      EXPECT_FALSE(r.cambiado) << caso;
      ASSERT_TRUE(r.aviso) << caso;
      EXPECT_EQ(r.aviso->texto, kErroralabrir + Textodearchivoycausa(datos + nombre, codigo)) << caso;
      EXPECT_EQ(Carpeta(), conjuntoa) << caso;
      EXPECT_EQ(prueba::Leerbytes(datos + kIdentidaddeconjunto), suya) << caso;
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
