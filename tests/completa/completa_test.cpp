// The complete search as the run's third participant: its proof ends the run,
// its timetable waits for the engines and is written under their claim
// rules, the run's stop ends it, and its own failures end only it.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <array>
#include <future>
#include <thread>

#include "bench/escuela.h"
#include "completa/completa.h"
#include "engine/puntaje.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "tests/engine/registros.h"
#include "tests/support/carpetas.h"

namespace tarvelo::completa {
namespace {

using prueba::Materia;

// Two subjects of one teacher in two groups sharing two periods for two
// hours each: no timetable.
std::vector<Asignatura> Sinsolucion() {
  return {Materia(0, 1, 2, 2, kDeseable, {0, 1}), Materia(1, 1, 2, 2, kDeseable, {0, 1})};
}

// A search that needs minutes: no timetable, hidden from the counts and the
// flow check (tests/engine/registros.h).
std::vector<Asignatura> Palomas() { return prueba::Palomarescondido(16); }

class Participante : public ::testing::Test {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";
  Estadodecorrida corrida;
  std::string Archivo() const { return carpeta + Archivosdelturno(1).ordenacion; }
  bool Hayarchivo() const { return boost::filesystem::exists(Archivo()); }
  std::future<Final> Lanzar(Busquedacompleta& b) {
    return std::async(std::launch::async, [&b] { return b.Buscar(); });
  }
};

TEST_F(Participante, EscribeCuandoTerminaLaCarrera) {
  const banco::Escuela e = banco::Generarescuela(banco::Tamano::pequena, 2, banco::Variante::ajustada);
  Busquedacompleta b(1, e.asignaturas, corrida, carpeta);
  std::future<Final> f = Lanzar(b);
  // It waits for the engines, however long they take.
  EXPECT_EQ(f.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_FALSE(Hayarchivo());
  b.Carreraterminada();
  EXPECT_EQ(f.get(), Final::escrito);
  EXPECT_TRUE(corrida.reclamado.load());
  EXPECT_TRUE(corrida.detener.load());
  const std::vector<unsigned char> bytes = prueba::Leerbytes(Archivo());
  EXPECT_EQ(oraculo::Verificarbytes(e.asignaturas, bytes), std::vector<std::string>{});
  EXPECT_EQ(Puntajedeordenacion(e.asignaturas, oraculo::Celdasdebytes(bytes)), b.puntaje);
  EXPECT_GE(b.puntaje, b.puntajeinicial);
  EXPECT_GT(b.puntajeinicial, 1000000);
}

TEST_F(Participante, LaPruebaDeQueNoHayDetieneLaCarrera) {
  Busquedacompleta b(1, Sinsolucion(), corrida, carpeta);
  EXPECT_EQ(b.Buscar(), Final::imposible);
  EXPECT_TRUE(corrida.detener.load());
  EXPECT_FALSE(corrida.reclamado.load());
  EXPECT_FALSE(Hayarchivo());
  EXPECT_EQ(b.puntaje, 0);
}

// Whatever ends it first, nothing is written and nothing is claimed.
TEST_F(Participante, SinResultado) {
  struct Caso {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    bool detenida, reclamada, limite;
  } casos[] = {
      {"detenida antes", {Materia(0, 1, 1, 1, kDeseable, {0})}, true, false, false},
      {"detenida antes sin solucion", Sinsolucion(), true, false, false},
      {"reclamada por un motor", {Materia(0, 1, 1, 1, kDeseable, {0})}, false, true, false},
      {"limite vencido", {Materia(0, 1, 1, 1, kDeseable, {0})}, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    corrida.Limpiar();
    corrida.detener = c.detenida;
    corrida.reclamado = c.reclamada;
    Busquedacompleta b(1, c.asignaturas, corrida, carpeta);
    if (c.limite) b.Limitar(Busquedacompleta::Reloj::now() - std::chrono::seconds(1));
    b.Carreraterminada();
    EXPECT_EQ(b.Buscar(), Final::nada);
    EXPECT_EQ(corrida.reclamado.load(), c.reclamada);
    EXPECT_EQ(corrida.detener.load(), c.detenida);
    EXPECT_FALSE(Hayarchivo());
  }
}

// The run's stop reaches it while it searches and while it waits for the engines.
TEST_F(Participante, DetenerLaTermina) {
  {
    Busquedacompleta b(1, Palomas(), corrida, carpeta);
    std::future<Final> f = Lanzar(b);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(f.wait_for(std::chrono::seconds(0)), std::future_status::timeout);  // still searching
    corrida.detener = true;
    EXPECT_EQ(f.get(), Final::nada);
  }
  corrida.Limpiar();
  {
    Busquedacompleta b(1, {Materia(0, 1, 1, 1, kDeseable, {0})}, corrida, carpeta);
    std::future<Final> f = Lanzar(b);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    corrida.detener = true;
    EXPECT_EQ(f.get(), Final::nada);
    EXPECT_FALSE(corrida.reclamado.load());
  }
  EXPECT_FALSE(Hayarchivo());
}

// "Detener" in each step of the search, set from inside the step at its n-th
// ask whether to stop, so that what comes after the stop is counted exactly:
// the participant asks all along each step, and once the stop is set it asks
// no more, ends with nothing written or claimed, and an improvement pass
// stopped before its first row has changed nothing.
TEST_F(Participante, DetenerEnCadaPasoLoTerminaSinMasTrabajo) {
  using Paso = Busquedacompleta::Paso;
  // Schools with a timetable, whose steps each ask many times (the medium
  // one's search some hundred times).
  const banco::Escuela pequena = banco::Generarescuela(banco::Tamano::pequena, 2, banco::Variante::ajustada);
  const banco::Escuela mediana = banco::Generarescuela(banco::Tamano::mediana, 1, banco::Variante::ajustada);
  const struct {
    const char* nombre;
    const std::vector<Asignatura>& asignaturas;
    Paso paso;
    int pregunta;  // the ask of the step that stops the run
  } casos[] = {
      {"flujo", pequena.asignaturas, Paso::flujo, 2},
      {"modelo", pequena.asignaturas, Paso::modelo, 2},
      {"carga", mediana.asignaturas, Paso::carga, 2},
      {"busqueda", mediana.asignaturas, Paso::busqueda, 10},
      {"mejora al empezar", pequena.asignaturas, Paso::mejora, 1},
      {"mejora en su segunda fila", pequena.asignaturas, Paso::mejora, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    corrida.Limpiar();
    Busquedacompleta b(1, c.asignaturas, corrida, carpeta);
    std::array<int, 5> preguntas{};
    int despues = -1;  // asks after the stop; -1: not stopped
    b.alpreguntar = [&](Paso p) {
      if (despues >= 0) {
        ++despues;
        return;
      }
      if (++preguntas[std::size_t(p)] == c.pregunta && p == c.paso) {
        corrida.detener = true;
        despues = 0;
      }
    };
    b.Carreraterminada();
    EXPECT_EQ(b.Buscar(), Final::nada);
    EXPECT_EQ(despues, 0);
    EXPECT_FALSE(corrida.reclamado.load());
    EXPECT_FALSE(Hayarchivo());
    if (c.paso == Paso::mejora && c.pregunta == 1) {
      EXPECT_GT(b.puntajeinicial, 0);
      EXPECT_EQ(b.puntaje, b.puntajeinicial);
    }
  }
}

// The time limit ends a search that cannot finish.
TEST_F(Participante, ElLimiteTerminaLaBusqueda) {
  Busquedacompleta b(1, Palomas(), corrida, carpeta);
  b.Limitar(Busquedacompleta::Reloj::now() + std::chrono::milliseconds(200));
  b.Carreraterminada();
  EXPECT_EQ(b.Buscar(), Final::nada);
  EXPECT_FALSE(corrida.detener.load());
  EXPECT_FALSE(Hayarchivo());
}

// The writer's failure is the run's error, as for the engines.
TEST_F(Participante, ElFalloDelEscritorLlega) {
  Busquedacompleta b(1, {Materia(0, 1, 1, 1, kDeseable, {0})}, corrida, carpeta + "falta/");
  b.Carreraterminada();
  try {
    b.Buscar();
    ADD_FAILURE() << "sin error";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), "Fallo al abrir el archivo de Tarvelos\n" + carpeta +
                            "falta/tarvelo1.dat\nNo existe el archivo o el directorio.");
  }
  EXPECT_TRUE(corrida.detener.load());
}

}  // namespace
}  // namespace tarvelo::completa
