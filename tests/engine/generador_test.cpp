// The synthetic schools: reproducible, of the sizes asked, and every subject
// as the entry checks would accept it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "bench/escuela.h"
#include "engine/entraconsiderandobmax.h"
#include "referencia/oraculo.h"
#include "store/ordenacion.h"
#include "tests/support/carpetas.h"
#include "tests/support/procesos.h"

namespace {

using banco::Tamano;
using banco::Variante;

TEST(Generador, LaMismaSemillaDaLaMismaEscuela) {
  const auto a = banco::Generarescuela(Tamano::pequena, 7);
  const auto b = banco::Generarescuela(Tamano::pequena, 7);
  const auto c = banco::Generarescuela(Tamano::pequena, 8);
  // Must stop the test when it fails: the comparison below takes its length from a alone and would
  // read past the end of a shorter b.
  ASSERT_EQ(a.asignaturas.size(), b.asignaturas.size());
  // Comparing the raw records covers every field without naming them, so a field added later is
  // held to the same rule.
  EXPECT_EQ(std::memcmp(a.asignaturas.data(), b.asignaturas.data(),
                        a.asignaturas.size() * sizeof(tarvelo::Asignatura)),
            0);
  // Another seed may differ in the number of records or in their bytes. The sizes are compared
  // first, so memcmp runs only over arrays of equal length.
  EXPECT_FALSE(a.asignaturas.size() == c.asignaturas.size() &&
               std::memcmp(a.asignaturas.data(), c.asignaturas.data(),
                           a.asignaturas.size() * sizeof(tarvelo::Asignatura)) == 0);
}

// The counts depend on the size alone: each of the three variants must give the same number of
// groups, live subjects and teachers.
TEST(Generador, TamanosYEntradaValida) {
  struct Caso {
    Tamano tamano;
    std::size_t grupos, asignaturas, profesores;
  };
  // The real size is not in this list because it can't be generated in these variants.
  for (const Caso& caso : {Caso{Tamano::diminuta, 3, 27, 8}, Caso{Tamano::pequena, 8, 90, 20},
                           Caso{Tamano::mediana, 18, 220, 60},
                           Caso{Tamano::grande, 30, 400, 100}})
    for (Variante v : {Variante::normal, Variante::ajustada, Variante::imposible}) {
      const auto e = banco::Generarescuela(caso.tamano, 3, v);
      EXPECT_EQ(tarvelo::Listadegrupos(e.asignaturas).size(), caso.grupos);
      std::size_t vivas = 0;
      std::map<std::int32_t, int> horasporgrupo;
      for (const auto& a : e.asignaturas) {
        // Number 0 marks a free slot, which takes up a record but is no subject; it would spoil
        // the count and add a group that means nothing.
        if (a.numero == 0) continue;
        ++vivas;
        horasporgrupo[a.grupo] += a.horassemanales;
        // A subject with more weekly hours than open periods could never be placed.
        EXPECT_LE(a.horassemanales, a.horasdisponibles);
        EXPECT_TRUE(tarvelo::Entraconsiderandobmax(a));
        EXPECT_GE(a.maximodiario, 1);
        EXPECT_LE(a.maximodiario, 3);
      }
      EXPECT_EQ(vivas, caso.asignaturas);
      EXPECT_EQ(e.profesores.size(), caso.profesores + 1);  // and one free slot
      EXPECT_GT(e.asignaturas.size(), vivas);               // some free slots too
      // The range of hours is asked only of the two variants that must come with a hidden
      // timetable.
      if (v != Variante::imposible)
        for (auto [g, h] : horasporgrupo) {
          EXPECT_GE(h, 20) << g;
          EXPECT_LE(h, 40) << g;
        }
      // The hidden timetable, which the infeasible variant's two subjects leave.
      if (v == Variante::imposible) EXPECT_TRUE(e.oculto.empty());
      else EXPECT_EQ(oraculo::Verificar(e.asignaturas, e.oculto), std::vector<std::string>{});
    }
}

// The hard variant: every group's week full, teachers within 38 hours, a
// daily maximum of 1 or 2, nearly all "Imperativa"; the real size has the
// shape of a hard real school and exists only in this variant.
TEST(Generador, VarianteDificil) {
  struct Caso {
    Tamano tamano;
    std::size_t grupos, asignaturas, profesores;
  };
  for (const Caso& caso : {Caso{Tamano::diminuta, 3, 27, 9}, Caso{Tamano::real, 32, 219, 38}})
    for (std::uint64_t semilla : {1, 2}) {
      SCOPED_TRACE(std::string(banco::Nombre(caso.tamano)) + " " + std::to_string(semilla));
      const auto e = banco::Generarescuela(caso.tamano, semilla, Variante::dificil);
      // Built a second time from the same seed, because the reproducibility test above covers only
      // the normal variant.
      const auto otra = banco::Generarescuela(caso.tamano, semilla, Variante::dificil);
      ASSERT_EQ(e.asignaturas.size(), otra.asignaturas.size());
      EXPECT_EQ(std::memcmp(e.asignaturas.data(), otra.asignaturas.data(),
                            e.asignaturas.size() * sizeof(tarvelo::Asignatura)),
                0);
      EXPECT_EQ(tarvelo::Listadegrupos(e.asignaturas).size(), caso.grupos);
      EXPECT_EQ(e.profesores.size(), caso.profesores + 1);
      std::size_t vivas = 0, imperativas = 0, maximouno = 0;
      std::map<std::int32_t, int> horasporgrupo, horasporprofesor;
      for (const auto& a : e.asignaturas) {
        if (a.numero == 0) continue;
        ++vivas;
        horasporgrupo[a.grupo] += a.horassemanales;
        horasporprofesor[a.profesor] += a.horassemanales;
        EXPECT_LE(a.horassemanales, a.horasdisponibles);
        EXPECT_TRUE(tarvelo::Entraconsiderandobmax(a));
        EXPECT_TRUE(a.maximodiario == 1 || a.maximodiario == 2);
        EXPECT_TRUE(a.contiguidad == tarvelo::kImperativa || a.contiguidad == tarvelo::kDeseable);
        imperativas += a.contiguidad == tarvelo::kImperativa ? 1 : 0;
        maximouno += a.maximodiario == 1 ? 1 : 0;
        // Monday to Friday, "1ª" to "8ª" only.
        for (int k = 0; k < tarvelo::kCeldas; ++k) {
          // k runs through the week day by day, so the quotient is the day and the remainder the
          // period. With nine periods a day, k = 8 is Monday's ninth and must be closed, while k =
          // 9 is Tuesday's first and may be open.
          if (k / tarvelo::kHoras >= 5 || k % tarvelo::kHoras >= 8) {
            EXPECT_EQ(a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras], 0) << k;
          }
        }
      }
      EXPECT_EQ(vivas, caso.asignaturas);
      // An empty list of complaints shows that the hidden timetable keeps the checker's rules, so
      // the school has a solution however hard it is to find.
      EXPECT_EQ(oraculo::Verificar(e.asignaturas, e.oculto), std::vector<std::string>{});
      // Five days of eight periods make 40, so equality leaves a group no free period at all.
      for (auto [g, h] : horasporgrupo) EXPECT_EQ(h, 40) << g;
      for (auto [t, h] : horasporprofesor) EXPECT_LE(h, 38) << t;
      // The shares below are asked only of the real size; the tiny one is held just to the rules
      // above.
      if (caso.tamano == Tamano::real) {
        // Shares are compared by multiplying, which avoids rounding. Of 219 live subjects, at
        // least 176 must be "Imperativa" (eight tenths), and between 110 and 164 must have a daily
        // maximum of 1 (from a half to three quarters).
        EXPECT_GE(imperativas * 10, vivas * 8);
        EXPECT_GE(maximouno * 2, vivas);
        EXPECT_LE(maximouno * 4, vivas * 3);
        // The comparison is by hours, not by teacher number. Together with the limit of 38 above,
        // it puts the busiest teacher between 36 and 38 hours.
        EXPECT_GE(std::max_element(horasporprofesor.begin(), horasporprofesor.end(),
                                   [](auto a, auto b) { return a.second < b.second; })
                      ->second,
                  36);
      }
    }
  EXPECT_THROW(banco::Generarescuela(Tamano::real, 1, Variante::normal), std::invalid_argument);
}

TEST(Generador, EscribeYLeeLosArchivosDelTurno) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = entorno.Raiz() + "/";
  const auto e = banco::Generarescuela(Tamano::pequena, 1);
  banco::Escribirescuela(carpeta, e, 1);
  // Each subject takes 424 bytes in the file, and free slots are written too, so the size follows
  // from all the records and not just the live ones.
  EXPECT_EQ(prueba::Leerbytes(carpeta + "mat1.dat").size(), e.asignaturas.size() * 424);
  banco::Escuela leida;
  std::string error;
  ASSERT_TRUE(banco::Leerescuela(carpeta, 1, leida, error)) << error;
  EXPECT_EQ(leida.asignaturas.size(), e.asignaturas.size());
  EXPECT_EQ(leida.profesores.size(), e.profesores.size());
  // Only shift 1 was written, so reading shift 2 must fail, and the error must name the file it
  // did not find.
  EXPECT_FALSE(banco::Leerescuela(carpeta, 2, leida, error));
  EXPECT_NE(error.find("actarde.dat"), std::string::npos);
}

// `gen --out` writes into a folder it makes when missing, parents and all,
// and says which folder it could not make.
TEST(Generador, CreaLaCarpetaDondeEscribe) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = entorno.Raiz() + "/nueva/escuela/";
  banco::Crearcarpeta(carpeta);
  banco::Crearcarpeta(carpeta);  // already there: nothing to do
  const auto e = banco::Generarescuela(Tamano::diminuta, 1);
  banco::Escribirescuela(carpeta, e, 1);
  banco::Escuela leida;
  std::string error;
  ASSERT_TRUE(banco::Leerescuela(carpeta, 1, leida, error)) << error;
  EXPECT_EQ(leida.asignaturas.size(), e.asignaturas.size());

  // A file where a folder should be, itself or one of its parents.
  prueba::Escribirtexto(entorno.Raiz() + "/archivo", "x");
  for (const std::string& imposible : {entorno.Raiz() + "/archivo/", entorno.Raiz() + "/archivo/dentro/"}) {
    try {
      banco::Crearcarpeta(imposible);
      // Reached only if no exception came. One that is not a runtime_error passes the catch below
      // and fails the test by itself.
      ADD_FAILURE() << "creó " << imposible;
    } catch (const std::runtime_error& fallo) {
      // rfind with position 0 looks only at the start of the text, so this checks a prefix. The
      // reason after the colon is left open, since it may vary with the system.
      EXPECT_EQ(std::string(fallo.what()).rfind("no se pudo crear la carpeta " + imposible + ": ", 0), 0u)
          << fallo.what();
    }
  }
}

// The same through the command a developer types: `tarvelo-bench gen --out`
// into a folder two levels deep that does not exist yet.
TEST(Generador, LaOrdenGenCreaLaCarpetaDeSalida) {
  prueba::Entornotemporal entorno;
  const std::string carpeta = entorno.Raiz() + "/nueva/escuela";
  const prueba::Salidadeprograma r = prueba::Ejecutarprograma(
      {TARVELO_BANCO, "gen", "--size", "tiny", "--seed", "1", "--out", carpeta}, 120);
  // If the program did not start, its exit code and files would say nothing, so the test ends
  // here.
  ASSERT_TRUE(r.arrancado);
  EXPECT_FALSE(r.agotado);
  EXPECT_EQ(r.codigo, 0) << r.errores;
  // The same size and seed built in this process give the number of records to expect. Only the
  // file sizes are compared with it, at 124 bytes a teacher and 424 a subject, not the contents.
  const auto e = banco::Generarescuela(Tamano::diminuta, 1);
  // The name is split in two literals because a hexadecimal escape takes in every hex digit after
  // it: without the break, the "a" that follows would become part of the escape.
  EXPECT_EQ(prueba::Leerbytes(carpeta + "/acma\xC3\xB1" "ana.dat").size(), e.profesores.size() * 124);
  EXPECT_EQ(prueba::Leerbytes(carpeta + "/mat1.dat").size(), e.asignaturas.size() * 424);

  // A file where the folder should be: the command says so and ends with 1.
  prueba::Escribirtexto(entorno.Raiz() + "/archivo", "x");
  const prueba::Salidadeprograma f = prueba::Ejecutarprograma(
      {TARVELO_BANCO, "gen", "--size", "tiny", "--seed", "1", "--out", entorno.Raiz() + "/archivo/dentro"}, 120);
  EXPECT_EQ(f.codigo, 1);
  // The folder was given without a final slash, yet the message shows one: the command adds it
  // before trying to make the folder.
  EXPECT_EQ(f.errores.rfind("tarvelo-bench: no se pudo crear la carpeta " + entorno.Raiz() + "/archivo/dentro/: ", 0),
            0u)
      << f.errores;
}

}  // namespace
