/*
 * Builds two known states of the data folder, then cuts an action short at its calls and checks
 * what a start makes of the remains. SetUp has to save B before laying out A, because both are
 * built in the same folder and Dejar clears the files of the one before. The two pictures taken
 * there are the base for Cortar, which goes back to A, and for Babierto, which adds to B.
 */
#include "tests/sets/dosconjuntos.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "sets/comandos.h"
#include "sets/guardar.h"
#include "sets/nota.h"
#include "store/archivosdeturno.h"
#include "tests/support/cortes.h"

namespace prueba {

void Dosconjuntos::SetUp() {
  Conconjuntos::SetUp();
  const std::string acmanana = tarvelo::Archivosdelturno(1).profesores;
  // Set B, saved from a working set of its own; its timetable is true of
  // its subjects, as a save keeps no other.
  const Turnoconordenacion manana = Turnoverdadero(2, 22);
  Dejar({{acmanana, Patron(248, 21)},
         {"mat1.dat", manana.asignaturas},
         {"actarde.dat", Patron(124, 23)},
         {"indice.dat", Texto("el indice de B")},
         {"tarvelo1.dat", manana.ordenacion}});
  ASSERT_TRUE(tarvelo::Guardarconjuntocomo(datos, Ruta("b.tvl")).guardado);
  conjuntob = Instantanea(datos);
  // The working set A.
  Dejar({{acmanana, Patron(372, 11)},
         {"mat1.dat", Patron(1272, 12)},
         {"mat3.dat", Patron(424, 13)},
         {"indice.dat", Texto("el indice de A")},
         {"Tarvelo_Log.log", Texto("registro")}});
  conjuntoa = Instantanea(datos);
}

void Dosconjuntos::Dejar(const Foto& archivos) {
  for (const auto& [nombre, bytes] : Instantanea(datos)) {
    // A name ending in "/" is a folder, which unlink would refuse, failing the assertion.
    if (nombre.ends_with("/")) continue;
    ASSERT_EQ(unlink((datos + nombre).c_str()), 0) << nombre;
  }
  // The set's identity, which pictures leave out, is the picture's too.
  unlink((datos + tarvelo::kIdentidaddeconjunto).c_str());
  // Comes after the unlink above, so a picture that names the identity puts it back.
  for (const auto& [nombre, bytes] : archivos) Escribirbytes(datos + nombre, bytes);
}

void Dosconjuntos::Iniciar() {
  const tarvelo::Restosdelinicio r = tarvelo::Recogerrestosaliniciar(datos);
  EXPECT_EQ(r.restos.error, 0);
}

std::pair<int, int> Dosconjuntos::Cortar(const Accion& a, const Foto& antes, const Foto& despues) {
  const auto preparar = [&] {
    // Goes first, as it would delete files that `a.preparar` had added.
    Dejar(conjuntoa);
    a.preparar();
  };
  preparar();
  // The whole run gives the list of calls to cut at, and its end state is checked before any cut.
  const std::vector<std::string> llamadas = Llamadasde(a.hacer, a.fallida, a.codigo);
  EXPECT_EQ(a.foto(), a.deshace ? antes : despues) << "sin corte";
  const Cuentadecortes c =
      Cortarcadallamada(a.hacer, llamadas, preparar, [&] { Iniciar(); }, a.foto, antes, despues, a.fallida, a.codigo);
  return {c.enantes, c.endespues};
}

Dosconjuntos::Foto Dosconjuntos::Babierto() const {
  // The log's text must match the one SetUp writes in A.
  return Con(Con(conjuntob, "Tarvelo_Log.log", Texto("registro")), tarvelo::kNotadeconjunto,
             Texto(tarvelo::Textodenota(Ruta("b.tvl"))));
}

Dosconjuntos::Foto Con(Dosconjuntos::Foto foto, const std::string& nombre, const Bytes& bytes) {
  foto[nombre] = bytes;
  return foto;
}

}  // namespace prueba
