// The set commands killed at each of their system calls in turn, then a
// start: the data folder is exactly the old working set or exactly the new
// one, with nothing of either lost and no hidden folder, mark or work copy
// left; a saved set file is the old one or the new one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "sets/abrir.h"
#include "sets/comandos.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "sets/nota.h"
#include "sets/nuevo.h"
#include "store/archivosdeturno.h"
#include "store/diario.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/sets/dosconjuntos.h"
#include "tests/support/cortes.h"

namespace tarvelo {
namespace {

using prueba::Bytes;
using prueba::Instantanea;
using prueba::Patron;
using prueba::Texto;

using Cortes = prueba::Dosconjuntos;
using Foto = prueba::Dosconjuntos::Foto;
const std::string kAcmanana = Archivosdelturno(1).profesores;
using prueba::Con;

TEST_F(Cortes, AbrirUnConjunto) {
  const auto [enantes, endespues] = Cortar({[&] { Ponerconjunto(datos, Ruta("b.tvl")); }, [&] { return Carpeta(); }},
                                           conjuntoa, Babierto());
  // Every step before the mark, the old set; from the mark on, the new one.
  EXPECT_GT(enantes, 5);
  EXPECT_GT(endespues, 5);
}

// Open, with a journal in the data folder: it belongs to the old set and
// goes with it, never reaching the new one's records. (This one does not
// read as a change of ours, so a start that keeps the old set sets it aside.)
TEST_F(Cortes, ElDiarioSeVaConElConjuntoViejo) {
  Foto apartado = conjuntoa;
  apartado[std::string(kPrefijodiarioapartado) + "1"] = Texto("el diario de A");
  conjuntoa[kArchivodiario] = Texto("el diario de A");
  const auto [enantes, endespues] = Cortar({[&] { Ponerconjunto(datos, Ruta("b.tvl")); }, [&] { return Carpeta(); }},
                                           apartado, Babierto());
  EXPECT_GT(enantes, 0);
  EXPECT_GT(endespues, 0);
}

TEST_F(Cortes, UnConjuntoNuevo) {
  const Foto nuevo{{kAcmanana, {}},
                   {"mat1.dat", {}},
                   {"indice.dat", Texto(Indicenuevo())},
                   {"Tarvelo_Log.log", Texto("registro")}};
  const auto [enantes, endespues] =
      Cortar({[&] { Ponerconjuntonuevo(datos); }, [&] { return Carpeta(); }}, conjuntoa, nuevo);
  EXPECT_GT(enantes, 5);
  EXPECT_GT(endespues, 3);
}

TEST_F(Cortes, ElBorradoAlCerrar) {
  const auto [enantes, endespues] = Cortar({[&] { Eliminararchivosdedatos(datos); }, [&] { return Carpeta(); }},
                                           conjuntoa, Foto{{"Tarvelo_Log.log", Texto("registro")}});
  EXPECT_GT(enantes, 0);
  EXPECT_GT(endespues, 3);
}

// A move of a new file in that the disk refuses: the swap is undone, and a
// run killed at any step of the undoing still gives a whole set.
TEST_F(Cortes, UnIntercambioQueSeDeshaceCortadoACadaPaso) {
  const auto abrir = [&] { Ponerconjunto(datos, Ruta("b.tvl")); };
  Dejar(conjuntoa);
  const std::vector<std::string> llamadas = prueba::Llamadasde(abrir);
  // The moves of the swap are the renames after the mark's own.
  std::vector<int> renombres;
  for (std::size_t k = 0; k < llamadas.size(); ++k)
    if (llamadas[k] == "rename" || llamadas[k] == "renameat2") renombres.push_back(int(k + 1));
  // The mark's rename, then the old set's four files aside, then the new ones in.
  ASSERT_GT(renombres.size(), 7u);
  const int fallida = renombres[1 + 4 + 2];  // the third new file
  Dejar(conjuntoa);
  Accion a{abrir, [&] { return Carpeta(); }};
  a.fallida = fallida;
  a.codigo = EBUSY;
  a.deshace = true;
  const auto [enantes, endespues] = Cortar(a, conjuntoa, Babierto());
  // Never committed: undone, by the run or by the start after a kill.
  EXPECT_GT(enantes, 0);
  EXPECT_EQ(endespues, 0);
}

// Saving over a set file: the working set never changes, the file is the old
// one or the new one whole, and no work copy outlives the start.
TEST_F(Cortes, GuardarSobreUnConjunto) {
  const auto foto = [&] {
    Foto f = Instantanea(datos);
    f["=a.tvl"] = prueba::Leerbytes(conjuntos + "a.tvl");
    return f;
  };
  // "Guardar" over the set's own file: the note names it already, and stays.
  const Bytes nota = Texto(Textodenota(Ruta("a.tvl")));
  const Foto antes = Con(Con(conjuntoa, "=a.tvl", Texto("la version anterior")), kNotadeconjunto, nota);
  const auto guardar = [&] { Guardarconjuntocomo(datos, Ruta("a.tvl")); };
  Dejar(conjuntoa);
  prueba::Cortarenllamada(0, guardar);
  const Bytes nuevo = prueba::Leerbytes(conjuntos + "a.tvl");
  Accion a{guardar, foto};
  a.preparar = [&] {
    prueba::Escribirbytes(conjuntos + "a.tvl", Texto("la version anterior"));
    prueba::Escribirbytes(datos + kNotadeconjunto, nota);
  };
  const auto [enantes, endespues] = Cortar(a, antes, Con(Con(conjuntoa, "=a.tvl", nuevo), kNotadeconjunto, nota));
  // Killed before the move into place, the old file is there whole; after
  // it, only the set folder's sync and the work copy's removal remain, and
  // the new file is there.
  EXPECT_GT(enantes, 3);
  EXPECT_EQ(endespues, 2);
  // A kill between the new file's naming and its rename leaves it beside the
  // old one under its temporary name, as an editor's save would, never in
  // the old one's place; that is all that is left in the set folder.
  std::vector<std::string> otros;
  for (const std::string& n : prueba::Archivosde(conjuntos))
    if (!Esnombretemporal(n) || !n.starts_with(".a.tvl.")) otros.push_back(n);
  EXPECT_EQ(otros, (std::vector<std::string>{"a.tvl", "b.tvl"}));
  EXPECT_EQ(prueba::Archivosde(conjuntos).size(), 3u);  // the one kill between them
}

// The start cannot end the swap (a move it needs is refused): the mark and
// its folders stay, the failure is told with the folder that holds the
// files, and the next start ends it (undoes it: it was never committed).
TEST_F(Cortes, UnFinQueFallaSeDiceYSeReintenta) {
  const auto abrir = [&] { Ponerconjunto(datos, Ruta("b.tvl")); };
  Dejar(conjuntoa);
  const std::vector<std::string> llamadas = prueba::Llamadasde(abrir);
  int tercero = 0, vistos = 0;
  for (std::size_t k = 0; k < llamadas.size() && !tercero; ++k)
    if ((llamadas[k] == "rename" || llamadas[k] == "renameat2") && ++vistos == 8) tercero = int(k + 1);
  ASSERT_GT(tercero, 0);
  Dejar(conjuntoa);
  ASSERT_TRUE(prueba::Cortarenllamada(tercero, abrir).muerto);
  const Foto cortada = Instantanea(datos);
  // Every call the start makes is refused.
  const prueba::Corte fin = prueba::Cortarenllamada(
      0,
      [&] {
        const Restosdelinicio r = Recogerrestosaliniciar(datos);
        if (r.restos.error != EBUSY || !r.restos.conservada.starts_with(datos + kPrefijoapartado)) throw 1;
      },
      -1, EBUSY);
  EXPECT_TRUE(fin.terminado);
  EXPECT_EQ(Instantanea(datos), cortada);
  // Never committed: the next start undoes it.
  Iniciar();
  EXPECT_EQ(Instantanea(datos), conjuntoa);
}

// A folder where one of the set's files goes: the message names it, and
// the working set stays.
TEST_F(Cortes, UnaCarpetaConNombreDeArchivoDeDatosSeNombra) {
  ASSERT_EQ(mkdir((datos + "actarde.dat").c_str(), 0700), 0);
  const Foto antes = Instantanea(datos);
  const Resultadodeapertura r = Ponerconjunto(datos, Ruta("b.tvl"));
  EXPECT_FALSE(r.cambiado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, u"Ha ocurrido un error al intentar abrir el archivo de datos.\n" +
                                Utf8aUtf16(datos) + u"actarde.dat\nEs una carpeta, no un archivo de datos.");
  EXPECT_EQ(Instantanea(datos), antes);
  ASSERT_EQ(unlink((datos + "indice.dat").c_str()), 0);
  ASSERT_EQ(mkdir((datos + "indice.dat").c_str(), 0700), 0);
  const Foto sinindice = Instantanea(datos);
  const std::optional<Aviso> aviso = Ponerconjuntonuevo(datos).aviso;
  ASSERT_TRUE(aviso);
  EXPECT_EQ(aviso->texto, u"Ha ocurrido un error al intentar crear un nuevo conjunto de datos.\n" +
                              Utf8aUtf16(datos) + u"indice.dat\nEs una carpeta, no un archivo de datos.");
  EXPECT_EQ(Instantanea(datos), sinindice);
}

}  // namespace
}  // namespace tarvelo
