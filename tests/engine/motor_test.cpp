// The exact engine's object, its preparation, the fills, the marks and
// choice, the score (the program's engine is held to it by the differential test).
#include <gtest/gtest.h>

#include <stdexcept>

#include "referencia/motor.h"
#include "store/errores.h"
#include "tests/engine/registros.h"

namespace tarvelo::referencia {
namespace {

using prueba::Dia;
using prueba::Materia;
using prueba::Preparar;
using prueba::Profesores;

// Either empty list alone must make the constructor throw: case 0 has a subject but no teachers,
// case 1 a teacher but no subjects. FAIL() returns from the test, so a first case that does not
// throw hides the second.
TEST(Motor, SinProfesoresOSinAsignaturasNadaQueOrdenar) {
  Estadodecorrida corrida;
  for (int caso = 0; caso < 2; ++caso) {
    std::vector<Profesor> p = caso == 0 ? std::vector<Profesor>{} : Profesores(1);
    std::vector<Asignatura> a;
    if (caso == 0) a.push_back(Materia(0, 1, 1, 1, kDeseable, {0}));
    try {
      Motor m(1, p, a, corrida);
      FAIL() << "sin excepción";
    } catch (const tarvelo::Error& e) {
      EXPECT_STREQ(e.what(), "Nada que ordenar.");
    }
  }
}

TEST(Motor, ValoresIniciales) {
  Estadodecorrida corrida;
  Motor m(2, Profesores(1), {Materia(0, 1, 1, 1, kDeseable, {0})}, corrida);
  EXPECT_EQ(m.progreso, 0);
  EXPECT_EQ(m.estado, u"Procesando la información...");
  // Cells count from 0, so -1 can stand for no second cell.
  EXPECT_EQ(m.mejor.segundacelda, -1);
  EXPECT_EQ(m.mejor.nivel, 20);
  EXPECT_EQ(m.turno, 2);
  EXPECT_EQ(m.cantidadprofesores, 1);
  EXPECT_EQ(m.cantidadasignaturas, 1);
}

// The constructor counts the open cells itself. The record claims -3, its slots 0, 1 and 2 are
// open, so the engine must hold 3.
TEST(Motor, LasCeldasDisponiblesSeCuentanNoSeCreen) {
  Estadodecorrida corrida;
  Asignatura a = Materia(0, 1, 1, 1, kDeseable, {0, 1, 2});
  a.horasdisponibles = -3;  // as a set file from elsewhere might hold
  Motor m(1, Profesores(1), {a}, corrida);
  EXPECT_EQ(m.asignaturas[0].horasdisponibles, 3);
}

// Of six records, the one with numero 0 (code 40) and the one with grupo -1 are left out, and the
// two of code 27 give one group. Codes 27, 0, 27, 26 become 0, 26, 27, and a group's index is its
// position there, so code 27 has index 2.
TEST(Motor, GruposEnOrdenDeCodigoSoloDeRegistrosVivos) {
  Estadodecorrida corrida;
  Asignatura libre = Materia(40, 1, 1, 1, kDeseable, {0});
  libre.numero = 0;
  Asignatura singrupo = Materia(0, 1, 1, 1, kDeseable, {0});
  singrupo.grupo = -1;
  Motor m(1, Profesores(1),
          {Materia(27, 1, 1, 1, kDeseable, {0}), Materia(0, 1, 1, 1, kDeseable, {0}), libre,
           Materia(27, 1, 1, 1, kDeseable, {0}), singrupo, Materia(26, 1, 1, 1, kDeseable, {0})},
          corrida);
  EXPECT_EQ(m.Contargrupos(), 3);
  EXPECT_EQ(m.grupos, (std::vector<std::int32_t>{0, 26, 27}));
  EXPECT_EQ(m.Indicegrupo(27), 2);
}

TEST(Motor, DiasHorasYOrden) {
  Estadodecorrida corrida;
  // Group 0: Monday period 0 and Wednesday period 8. Group 1: periods 1, 2 and 2, 5.
  // Group 2: no available cell at all.
  Motor m(1, Profesores(1),
          {Materia(0, 1, 1, 1, kDeseable, {0, 26}), Materia(1, 1, 1, 1, kDeseable, {1, 2}),
           Materia(1, 1, 0, 1, kDeseable, {11, 14}), Materia(2, 1, 1, 1, kDeseable, {})},
          corrida);
  Preparar(m);
  EXPECT_EQ(m.Diasdegrupo(0), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(m.Horasdegrupoydia(0, 0), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(m.Horasdegrupoydia(0, 2), (std::vector<std::int32_t>{8}));
  EXPECT_EQ(m.Diasdegrupo(1), (std::vector<std::int32_t>{0, 1}));  // the 0-hour subject counts
  EXPECT_TRUE(m.Diasdegrupo(2).empty());
  // Asked after Diasdegrupo(2) on purpose: looking up a group without days must not leave an empty
  // entry in the map.
  EXPECT_EQ(m.diasporgrupo.count(2), 0u);
  // The periods of all groups and days merged, each once and ascending: 0 and 8 from group 0, 1, 2
  // and 5 from group 1.
  EXPECT_EQ(m.orden, (std::vector<std::int32_t>{0, 1, 2, 5, 8}));
}

TEST(Motor, UnRegistroQueNoViveNoAgregaDiasNiHoras) {
  Estadodecorrida corrida;
  Asignatura libre = Materia(0, 1, 1, 1, kDeseable, {13, 44});
  libre.numero = 0;
  Asignatura sinanio = Materia(0, 1, 1, 1, kDeseable, {22});
  sinanio.anio = 0;
  // The two dead records stay at indexes 0 and 2, with only their grupo set to -1, so the live
  // subject keeps index 1. Their slots 13, 44 and 22 would otherwise add days 1, 4 and 2 and
  // periods 4 and 8.
  Motor m(1, Profesores(1), {libre, Materia(0, 1, 1, 1, kDeseable, {0}), sinanio}, corrida);
  Preparar(m);
  EXPECT_EQ(m.Diasdegrupo(0), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(m.orden, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(m.asignaturas[0].grupo, -1);
  EXPECT_EQ(m.asignaturas[2].grupo, -1);
}

// Reiniciarbusqueda does nothing while detener is set, so a stopped run keeps its working records
// and grid as they were. Once it is cleared, the same call brings back the weekly hour and frees
// cell 3.
TEST(Motor, ReinicioRestauraSalvoConDetener) {
  Estadodecorrida corrida;
  Motor m(1, Profesores(1), {Materia(0, 1, 1, 1, kDeseable, {0, 1})}, corrida);
  Preparar(m);
  m.asignaturastrabajo[0].horassemanales = 0;
  m.grilla[3] = 0;
  corrida.detener = true;
  m.Reiniciarbusqueda();
  EXPECT_EQ(m.asignaturastrabajo[0].horassemanales, 0);
  EXPECT_EQ(m.grilla[3], 0);
  corrida.detener = false;
  m.Reiniciarbusqueda();
  EXPECT_EQ(m.asignaturastrabajo[0].horassemanales, 1);
  EXPECT_EQ(m.grilla[3], kCeldalibre);
}

// One subject with no open cells, whose days each test writes by hand along with horasdisponibles.
// The engine takes corrida in its constructor, so corrida must stay declared before it. Lunes()
// shows Monday as text, in the notation Dia reads.
class Podar : public ::testing::Test {
 protected:
  Estadodecorrida corrida;
  Motor m{1, Profesores(1), {Materia(0, 1, 3, 3, kImperativa, {})}, corrida};
  Asignatura& a() { return m.asignaturastrabajo[0]; }
  void SetUp() override { Preparar(m); }
  std::u16string Lunes() {
    std::u16string t;
    for (int p = 0; p < kHoras; ++p) {
      const char16_t v = a().disponibilidad[0][p];
      t += v == 0 ? u'.' : v;
    }
    return t;
  }
};

// One hour is placed at period 3 and the daily maximum is 3, so at most two more can join it.
// Period 2 is closed, which cuts off 0 and 1; to the right only 4 and 5 are within reach. Five
// cells close and the count goes from 7 to 2.
TEST_F(Podar, ImperativaDejaSoloLasRachasJuntoAlBloque) {
  Dia(a(), 0, "11.211111");
  a().horasdisponibles = 7;
  m.Podardisponibilidad(0, 0);
  EXPECT_EQ(Lunes(), u"...211...");
  EXPECT_EQ(a().horasdisponibles, 2);
}

// Periods 0 and 2 already make the daily maximum of 2, so Monday's three open cells close and the
// count drops by three, 5 to 2. Tuesday must stay open.
TEST_F(Podar, DiaLlenoSeVaElRestoDelDia) {
  a().maximodiario = 2;
  a().contiguidad = kDeseable;
  Dia(a(), 0, "21211....");
  Dia(a(), 1, "111......");
  a().horasdisponibles = 5;
  m.Podardisponibilidad(0, 0);
  EXPECT_EQ(Lunes(), u"2.2......");
  EXPECT_EQ(a().horasdisponibles, 2);
  EXPECT_EQ(a().disponibilidad[1][0], kLibre);
}

// With no weekly hours left, open cells close on every day, not just the one pruned, while the
// placed "2" stays. The count keeps its 5 here, so it no longer matches the cells.
TEST_F(Podar, UltimaHoraQuitaTodoSinDescontar) {
  a().horassemanales = 0;
  Dia(a(), 0, "2111.....");
  Dia(a(), 3, "11.......");
  a().horasdisponibles = 5;
  m.Podardisponibilidad(0, 0);
  EXPECT_EQ(Lunes(), u"2........");
  EXPECT_EQ(a().disponibilidad[3][0], 0);
  EXPECT_EQ(a().horasdisponibles, 5);
}

TEST_F(Podar, MaximoFueraDeRangoNoSaleDelDia) {
  // INT_MIN is written as a subtraction because 2147483648 does not fit an int literal. The day
  // and the counts are set anew on each pass, since pruning changes them.
  for (int maximo : {0, -5, 100, -2147483647 - 1}) {
    Dia(a(), 0, "11.211111");
    a().maximodiario = maximo;
    a().horassemanales = 2;
    a().horasdisponibles = 7;
    m.Podardisponibilidad(0, 0);
    EXPECT_EQ(a().disponibilidad[0][3], kColocada) << maximo;
  }
}

// Marks: one group (code 1, index 1) filled after group 0.
class Marcas : public ::testing::Test {
 protected:
  Estadodecorrida corrida;
  // Built by Armar, since each test needs its own subjects.
  std::unique_ptr<Motor> m;
  Listadecandidatas lista;
  // Ten cells: Monday 0 to 4, Tuesday 0 to 4.
  static Asignatura Diez(int grupo, int profesor, int horas, int maximo = 2,
                         int contiguidad = kDeseable) {
    return Materia(grupo, profesor, horas, maximo, contiguidad, {0, 1, 2, 3, 4, 9, 10, 11, 12, 13});
  }
  // Call it before any other helper: it builds and prepares the engine at level 20 and refills
  // lista with the indexes of the subjects of group code 1.
  void Armar(std::vector<Asignatura> v) {
    m = std::make_unique<Motor>(1, Profesores(3), v, corrida);
    Preparar(*m);
    lista.clear();
    for (std::int32_t i = 0; i < std::int32_t(v.size()); ++i)
      if (v[i].grupo == 1) lista.push_back(i);
  }
  // For cells that must be accepted, where Marcarcandidata answers 1. The mark itself is left in
  // the working record, where Elegirasignatura later finds it.
  int Marca(int s, int d, int p) {
    EXPECT_EQ(m->Marcarcandidata(s, d, p, 1, lista), 1);
    return m->asignaturastrabajo[s].marcas[d][p];
  }
};

TEST_F(Marcas, RazonSimple) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  EXPECT_EQ(Marca(1, 0, 2), 30);  // (3 + 3) * 100 / (10 + 10)
}

// The subject's own hour just before lifts the plain 30 by 59 at level 20, but only by 33 at level
// 4.
TEST_F(Marcas, LaMismaAsignaturaAlLadoSegunElNivel) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  m->grilla[1 * kCeldas + 1] = 1;
  EXPECT_EQ(Marca(1, 0, 2), 89);
  m->nivel = 4;
  EXPECT_EQ(Marca(1, 0, 2), 63);
}

// The teacher's hour in an earlier group, next to this period, is worth less than the subject's
// own: 36 more at level 20 and 17 more at level 4.
TEST_F(Marcas, ElProfesorAlLadoEnUnGrupoAnterior) {
  Armar({Diez(0, 1, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  m->grilla[0 * kCeldas + 3] = 0;  // group 0, Monday period 3, same teacher
  EXPECT_EQ(Marca(1, 0, 2), 66);
  m->nivel = 4;
  EXPECT_EQ(Marca(1, 0, 2), 47);
}

// Group 0 has the teacher at the adjoining period 1, yet the mark stays at the plain 30.
TEST_F(Marcas, EnElPeriodoCeroNoSeMiraOtroGrupo) {
  Armar({Diez(0, 1, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  m->grilla[0 * kCeldas + 1] = 0;
  EXPECT_EQ(Marca(1, 0, 0), 30);
}

TEST_F(Marcas, IndiferenteNoTieneBonoDeRacha) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3, 2, kIndiferente), Diez(1, 2, 3)});
  m->grilla[1 * kCeldas + 1] = 1;
  EXPECT_EQ(Marca(1, 0, 2), 30);
}

TEST_F(Marcas, CeldaAisladaDeUnBloquePar) {
  // One cell apart everywhere: every day gives one hour.
  Asignatura s = Materia(1, 1, 4, 2, kImperativa, {2, 6, 9, 13, 18, 22, 27, 31, 36, 45});
  Armar({Diez(0, 3, 1), s, Diez(1, 2, 3)});
  EXPECT_EQ(Marca(1, 0, 2), 20);  // 4 * 100 / (2 * 10)
}

// Two hours and just two open cells, so both are needed. Marking also changes the other
// candidates: subject 2 loses this cell and its count goes from 10 to 9.
TEST_F(Marcas, ImprescindibleDa100YSeLaQuitaALasDemas) {
  Armar({Diez(0, 3, 1), Materia(1, 1, 2, 2, kDeseable, {2, 11}), Diez(1, 2, 3)});
  EXPECT_EQ(Marca(1, 0, 2), 100);
  EXPECT_EQ(m->asignaturastrabajo[2].disponibilidad[0][2], 0);
  EXPECT_EQ(m->asignaturastrabajo[2].horasdisponibles, 9);
}

TEST_F(Marcas, MasHorasDelProfesorQueCeldasDistintas) {
  Armar({Diez(0, 3, 1), Materia(1, 1, 3, 2, kDeseable, {0, 1, 2, 3}),
         Materia(1, 1, 3, 2, kDeseable, {2, 3, 4, 9})});
  // Called directly because Marca expects 1, and a refusal is -1.
  EXPECT_EQ(m->Marcarcandidata(1, 0, 2, 1, lista), -1);
}

// After a stop, marking answers -1 and leaves the old mark of 7, and choosing answers -2 without
// touching the grid.
TEST_F(Marcas, ConDetenerNadaCambia) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  m->asignaturastrabajo[1].marcas[0][2] = 7;
  corrida.detener = true;
  EXPECT_EQ(m->Marcarcandidata(1, 0, 2, 1, lista), -1);
  EXPECT_EQ(m->asignaturastrabajo[1].marcas[0][2], 7);
  EXPECT_EQ(m->Elegirasignatura(0, 2, lista), -2);
  EXPECT_EQ(m->grilla[1 * kCeldas + 2], kCeldalibre);
}

// Both subjects get 30, so only the order of lista decides.
TEST_F(Marcas, AIgualMarcaGanaLaUltimaDeLaLista) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  Marca(1, 0, 2);
  Marca(2, 0, 2);
  EXPECT_EQ(m->Elegirasignatura(0, 2, lista), 2);
  EXPECT_EQ(m->grilla[1 * kCeldas + 2], 2);
}

// Without a call to Marca there are no marks. The answer is -1 and the cell stays free, unlike the
// -2 of a stop or of a refused 100.
TEST_F(Marcas, SinMarcaNadieTomaLaCelda) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3), Diez(1, 2, 3)});
  EXPECT_EQ(m->Elegirasignatura(0, 2, lista), -1);
  EXPECT_EQ(m->grilla[1 * kCeldas + 2], kCeldalibre);
}

TEST_F(Marcas, UnaSolaCandidataSoloPreguntaAlProfesor) {
  Armar({Diez(0, 3, 1), Diez(1, 1, 3)});
  Marca(1, 0, 2);
  EXPECT_EQ(m->Elegirasignatura(0, 2, lista), 1);
  EXPECT_EQ(m->contadores.anticipaciones, 1);
}

TEST_F(Marcas, Un100RechazadoDetieneElLlenadoAunqueOtraPudiera) {
  // Subject 1 needs the slot, but its teacher's other subject (group 0) has
  // exactly its hours there too: the teacher look-ahead refuses.
  Armar({Materia(0, 1, 2, 2, kDeseable, {2, 3}), Materia(1, 1, 2, 2, kDeseable, {2, 11}),
         Diez(1, 2, 3)});
  EXPECT_EQ(Marca(1, 0, 2), 100);
  EXPECT_EQ(m->Elegirasignatura(0, 2, lista), -2);
}

TEST_F(Marcas, LaEleccionNoMiraElBloqueDelDia) {
  // Subject 1 holds Monday period 1; period 2 went to another subject. The
  // choice is the search's own and gives it period 3, splitting its day: such
  // a timetable is caught once complete, and never kept (Bloquesenteros).
  Armar({Diez(0, 3, 1), Materia(1, 1, 2, 3, kImperativa, {0, 3, 9, 10, 11}), Diez(1, 2, 3)});
  Asignatura& s = m->asignaturastrabajo[1];
  Dia(s, 0, ".2.11....");
  // Monday's periods 3 and 4 and Tuesday's three cells make five; set by hand, the count has to
  // match them.
  s.horasdisponibles = 5;
  s.horassemanales = 1;
  m->grilla[1 * kCeldas + 1] = 1;
  m->asignaturastrabajo[2].disponibilidad[0][3] = 0;
  s.marcas[0][3] = 50;
  // A single placed hour is still one block; after the choice, periods 1 and 3 are two.
  EXPECT_TRUE(m->Bloquesenteros());
  EXPECT_EQ(m->Elegirasignatura(0, 3, lista), 1);
  EXPECT_FALSE(m->Bloquesenteros());
}

class Puntaje : public ::testing::Test {
 protected:
  Estadodecorrida corrida;
  Motor m{1, Profesores(2),
          {Materia(0, 1, 3, 3, kDeseable, {}), Materia(0, 2, 2, 2, kDeseable, {}),
           Materia(0, 1, 2, 2, kDeseable, {}), Materia(0, 1, 2, 1, kDeseable, {}),
           Materia(0, -1, 2, 2, kDeseable, {}), Materia(0, -1, 2, 1, kDeseable, {})},
          corrida};
  void SetUp() override { Preparar(m); }
  // Writes subject indexes from period 0 of day d in the only group's row, -1 for a free cell.
  // Later periods keep what they had.
  void Poner(int d, std::initializer_list<int> celdas) {
    int p = 0;
    for (int c : celdas) m.grilla[d * kHoras + p++] = c;
  }
};

TEST_F(Puntaje, GrillaVacia) { EXPECT_EQ(m.Calcularpuntaje(), 1000000); }

// Two adjoining pairs, each worth 5 for the subject and 1 for the teacher. The day's second pair
// is still short of the maximum of 3, so it does not earn 10.
TEST_F(Puntaje, TresSeguidasDeUnaAsignaturaConProfesor) {
  Poner(0, {0, 0, 0});
  EXPECT_EQ(m.Calcularpuntaje(), 1000012);
}

TEST_F(Puntaje, LaCuentaDeParesEsDelDiaEntero) {
  Poner(0, {2, 2, -1, 1, 1});  // the second pair reaches subject 1's maximum 2
  EXPECT_EQ(m.Calcularpuntaje(), 1000000 + 5 + 1 + 10 + 1);
}

// With a maximum of 1 the pair earns nothing for the subject, though the day's count of pairs
// reaches that maximum.
TEST_F(Puntaje, MaximoUnoSoloSumaElProfesor) {
  Poner(1, {3, 3});
  EXPECT_EQ(m.Calcularpuntaje(), 1000001);
}

TEST_F(Puntaje, DistintasDelMismoProfesorYSinProfesor) {
  Poner(2, {0, 2});
  EXPECT_EQ(m.Calcularpuntaje(), 1000001);
  // Both subjects have teacher -1, and two missing teachers must not count as the same one.
  Poner(2, {4, 5, -1, -1, -1});
  EXPECT_EQ(m.Calcularpuntaje(), 1000000);
}

TEST(Reconstruir, LaSegundaCeldaAgregaUnLlenado) {
  Estadodecorrida corrida;
  Motor m(1, Profesores(1), {Materia(0, 1, 1, 1, kDeseable, {0, 1})}, corrida);
  Preparar(m);
  Puntodepartida r;
  m.Reconstruirmejor(r);
  EXPECT_EQ(m.contadores.llenados, 2);
  EXPECT_EQ(m.grilla[0], 0);
  r.segundacelda = 60;  // group code 1, day 0, period 6: no such group, no walk
  m.Reconstruirmejor(r);
  // The counter runs on across calls: this one adds 3 to the earlier 2, one fill more than without
  // a second cell.
  EXPECT_EQ(m.contadores.llenados, 5);
  EXPECT_EQ(m.grilla[0], 0);
}

}  // namespace
}  // namespace tarvelo::referencia
