// The rule of whether a shift's timetable survives a stored subject changed
// in place, over many random schools and changes: held to the checker where
// the timetable is true, and to the load's rule with the block of the
// subject changed over any timetable.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "entry/ordenacionvigente.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/vigencia.h"
#include "tests/support/carpetas.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/registros.h"

namespace {

using tarvelo::Asignatura;
using tarvelo::kCeldalibre;
using tarvelo::kColocada;
using tarvelo::kLibre;

std::vector<Asignatura> Con(std::vector<Asignatura> v, int posicion, const Asignatura& a) {
  v[std::size_t(posicion)] = a;
  return v;
}

// Shift 1 of a data folder: its records and the cells its timetable file
// holds.
class Cambioalazar : public prueba::ConEntorno {
 protected:
  const std::string datos = prueba::Carpetadedatos();
  std::vector<Asignatura> v;
  std::vector<std::int32_t> celdas;
  // The cells into the shift's timetable file.
  void Escribir() { prueba::Escribirbytes(datos + tarvelo::Archivosdelturno(1).ordenacion, prueba::Bytesde(celdas)); }
  // Whether that file stays through the change of the subject at
  // `posicion` into `a`.
  bool Conserva(int posicion, const Asignatura& a) { return !tarvelo::Anulaordenacion(datos, 1, v, posicion, a); }
};

// A random school whose quick timetable is true, and random changes of one
// subject in place (hours, maximum, contiguity, periods taken away, added or
// stored as placed). With `mover`, the timetable first has one class moved
// to a free period of its row, which may leave it true, break only a block,
// or make it one the load would not keep.
struct Azar {
  std::mt19937 azar{46};
  int Uno(int n) { return int(azar() % unsigned(n)); }
  std::vector<Asignatura> Escuela() {
    std::vector<Asignatura> v;
    const int cuantas = 3 + Uno(6);
    for (int i = 0; i < cuantas; ++i) {
      if (Uno(8) == 0) {
        v.push_back(Asignatura());
        continue;
      }
      Asignatura a = prueba::Hacerasignatura(u"M" + std::u16string(1, char16_t(u'a' + i)), 1 + Uno(3), i + 1,
                                             1 + Uno(2), std::u16string(1, char16_t(u'A' + Uno(2))));
      for (auto& dia : a.disponibilidad)
        for (char16_t& c : dia) c = Uno(3) ? kLibre : 0;
      a.horassemanales = 1 + Uno(6);
      a.maximodiario = 1 + Uno(3);
      a.contiguidad = Uno(3);
      v.push_back(a);
    }
    return v;
  }
  void Mover(std::vector<std::int32_t>& celdas) {
    if (celdas.empty()) return;
    const std::size_t de = std::size_t(Uno(int(celdas.size())));
    const std::size_t a = de - de % tarvelo::kCeldas + std::size_t(Uno(tarvelo::kCeldas));
    if (celdas[de] != kCeldalibre && celdas[a] == kCeldalibre) std::swap(celdas[de], celdas[a]);
  }
  Asignatura Cambiar(Asignatura a) {
    switch (Uno(6)) {
      case 0: a.horassemanales += Uno(3) - 1; break;
      case 1: a.maximodiario += Uno(3) - 1; break;
      case 2: a.contiguidad = Uno(3); break;
      case 3: a.disponibilidad[Uno(6)][Uno(9)] = 0; break;
      case 4: a.disponibilidad[Uno(6)][Uno(9)] = kLibre; break;
      default: a.disponibilidad[Uno(6)][Uno(9)] = kColocada; break;
    }
    return a;
  }
};

// Over timetables true of the records, the rule says "still true" exactly
// when the checker finds nothing: the load's rule and the block of the
// subject changed together are every rule the engine keeps.
TEST_F(Cambioalazar, CoincideConElVerificador) {
  Azar z;
  int vigentes = 0, anuladas = 0;
  for (int escuela = 0; escuela < 400; ++escuela) {
    v = z.Escuela();
    celdas = prueba::Ordenacionvoraz(v);
    if (!oraculo::Verificar(v, celdas).empty()) continue;
    Escribir();
    for (int cambio = 0; cambio < 10; ++cambio) {
      const int i = z.Uno(int(v.size()));
      if (!tarvelo::Asignaturaviva(v[std::size_t(i)])) continue;
      const Asignatura a = z.Cambiar(v[std::size_t(i)]);
      const bool verdadera = oraculo::Verificar(Con(v, i, a), celdas).empty();
      EXPECT_EQ(Conserva(i, a), verdadera) << "escuela " << escuela << " cambio " << cambio;
      ++(verdadera ? vigentes : anuladas);
    }
  }
  // Both answers are common enough to mean something.
  EXPECT_GT(vigentes, 300);
  EXPECT_GT(anuladas, 300);
}

// Over any timetable, true or not, and any change: kept exactly when the
// load's rule keeps it over the records with the change made and the
// subject changed, when "Imperativa", has no split day (the checker's own
// test of blocks, asked of that subject alone).
TEST_F(Cambioalazar, LaReglaDeLaCargaYElBloqueDeLaCambiada) {
  Azar z;
  int vigentes = 0, ajenas = 0, solobloque = 0;
  for (int escuela = 0; escuela < 400; ++escuela) {
    v = z.Escuela();
    celdas = prueba::Ordenacionvoraz(v);
    if (z.Uno(2)) z.Mover(celdas);
    Escribir();
    for (int cambio = 0; cambio < 10; ++cambio) {
      const int i = z.Uno(int(v.size()));
      if (!tarvelo::Asignaturaviva(v[std::size_t(i)])) continue;
      const Asignatura a = z.Cambiar(v[std::size_t(i)]);
      const std::vector<Asignatura> despues = Con(v, i, a);
      std::vector<Asignatura> solo = despues;
      for (std::size_t k = 0; k < solo.size(); ++k)
        if (k != std::size_t(i)) solo[k].contiguidad = tarvelo::kIndiferente;
      const bool carga = tarvelo::Celdascorresponden(celdas, despues);
      const bool vigente = carga && oraculo::Bloquespartidos(solo, celdas).empty();
      EXPECT_EQ(Conserva(i, a), vigente) << "escuela " << escuela << " cambio " << cambio;
      vigentes += vigente;
      solobloque += carga && !vigente;
      ajenas += !tarvelo::Celdascorresponden(celdas, v);  // not kept by the load before the change
    }
  }
  EXPECT_GT(vigentes, 300);
  EXPECT_GT(solobloque, 20);
  EXPECT_GT(ajenas, 100);
}

}  // namespace
