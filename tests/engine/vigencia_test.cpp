// The store's check of a timetable against its records (store/vigencia.h)
// against the tests' independent checker, on generated and random schools:
// every timetable the engines write (the program's, and the search as first
// written, which may split an "Imperativa" block) fits, and on those
// timetables and records mutated at random the two agree on every one, the
// checker's split blocks left aside as the store's check leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <climits>
#include <iterator>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/carrera.h"
#include "bench/escuela.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/vigencia.h"
#include "tests/engine/escuelas.h"
#include "tests/support/carpetas.h"

namespace {

using tarvelo::Asignatura;

// The checker's verdict with split blocks left aside.
bool Corresponde(const std::vector<Asignatura>& asignaturas, const std::vector<unsigned char>& bytes) {
  std::vector<std::string> fallas = oraculo::Verificarbytes(asignaturas, bytes);
  for (const std::string& b : oraculo::Bloquespartidos(asignaturas, oraculo::Celdasdebytes(bytes))) {
    const auto it = std::find(fallas.begin(), fallas.end(), b);
    if (it != fallas.end()) fallas.erase(it);
  }
  return fallas.empty();
}

std::vector<unsigned char> Bytes(const std::vector<std::int32_t>& celdas) {
  std::vector<unsigned char> b(celdas.size() * 4);
  if (!b.empty()) std::memcpy(b.data(), celdas.data(), b.size());
  return b;
}

struct Caso {
  std::vector<Asignatura> asignaturas;
  std::vector<unsigned char> bytes;
};

// One random change of the kind a later edit, a deletion or a foreign file
// brings: a cell set, moved, swapped or cleared; a subject's hours, maximum,
// periods, teacher, number or group changed; a new group; the file cut or
// lengthened.
void Mutar(std::mt19937_64& azar, Caso& c) {
  const auto uno = [&azar](std::size_t n) { return std::size_t(azar() % (n ? n : 1)); };
  std::vector<std::int32_t> celdas = oraculo::Celdasdebytes(c.bytes);
  std::vector<Asignatura>& a = c.asignaturas;
  const std::int32_t n = std::int32_t(a.size());
  std::vector<std::size_t> ocupadas;
  for (std::size_t i = 0; i < celdas.size(); ++i)
    if (celdas[i] != tarvelo::kCeldalibre) ocupadas.push_back(i);
  const auto ocupada = [&] { return ocupadas.empty() ? uno(celdas.size()) : ocupadas[uno(ocupadas.size())]; };
  // A cell of the same row as cell i (a file cut short may end within it).
  const auto enlafila = [&](std::size_t i) {
    return std::min(i / tarvelo::kCeldas * tarvelo::kCeldas + uno(tarvelo::kCeldas), celdas.size() - 1);
  };
  const auto asignatura = [&]() -> Asignatura& { return a[uno(a.size())]; };
  switch (azar() % 16) {
    case 0: {
      if (celdas.empty()) break;
      const std::int32_t valores[] = {tarvelo::kCeldalibre, std::int32_t(uno(std::size_t(n))), 0, n,
                                      n + 3, -2, INT32_MIN, INT32_MAX};
      celdas[uno(celdas.size())] = valores[uno(std::size(valores))];
      break;
    }
    case 1:
      if (!celdas.empty()) std::swap(celdas[ocupada()], celdas[uno(celdas.size())]);
      break;
    case 2: {  // within the row, so the same group
      if (celdas.empty()) break;
      const std::size_t i = ocupada();
      std::swap(celdas[i], celdas[enlafila(i)]);
      break;
    }
    case 3:
      if (!celdas.empty()) celdas[ocupada()] = tarvelo::kCeldalibre;
      break;
    case 4: {  // a class of more
      if (celdas.empty()) break;
      const std::size_t i = ocupada();
      celdas[enlafila(i)] = celdas[i];
      break;
    }
    case 5:
      if (n) asignatura().horassemanales += azar() % 2 ? 1 : -1;
      break;
    case 6:
      if (n) asignatura().maximodiario -= 1;
      break;
    case 7:  // a period where a class is taken away
      if (!celdas.empty() && n) {
        const std::size_t i = ocupada();
        const std::int32_t v = celdas[i];
        const int k = int(i % tarvelo::kCeldas);
        if (v >= 0 && v < n) a[std::size_t(v)].disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = 0;
      }
      break;
    case 8:
      if (n) asignatura().profesor = asignatura().profesor;
      break;
    case 9:
      if (n) asignatura().numero = 0;
      break;
    case 10:
      if (n) asignatura().grupo = asignatura().grupo;
      break;
    case 11: {
      Asignatura nueva = a.empty() ? Asignatura() : asignatura();
      nueva.numero = 1;
      nueva.anio = 30;
      nueva.grupo = 29 * 26 + int(uno(26));
      a.push_back(nueva);
      break;
    }
    case 12: {
      // A stored "2" where a "1" was: still available.
      if (n) {
        Asignatura& s = asignatura();
        for (auto& dia : s.disponibilidad)
          for (char16_t& h : dia)
            if (h == tarvelo::kLibre && azar() % 3 == 0) h = tarvelo::kColocada;
      }
      break;
    }
    case 13:
      if (n) asignatura().profesor = -1;
      break;
    case 14: {
      c.bytes = Bytes(celdas);
      const std::size_t cuanto = 1 + uno(tarvelo::kBytesporgrupo);
      if (azar() % 2 && c.bytes.size() >= cuanto) c.bytes.resize(c.bytes.size() - cuanto);
      else c.bytes.resize(c.bytes.size() + cuanto, 0xFF);
      return;
    }
    default:  // two live records exchanged: the cells name the other one
      if (n > 1) std::swap(asignatura(), asignatura());
      break;
  }
  c.bytes = Bytes(celdas);
}

struct Cuenta {
  int escritas = 0, partidas = 0, mutadas = 0, quecorresponden = 0;
};

// A written timetable, then mutations of it one to three changes deep.
void Comprobar(const std::vector<Asignatura>& asignaturas, const std::vector<unsigned char>& bytes,
               std::uint64_t semilla, Cuenta& cuenta) {
  ++cuenta.escritas;
  EXPECT_TRUE(tarvelo::Ordenacioncorresponde(bytes, asignaturas));
  EXPECT_TRUE(Corresponde(asignaturas, bytes));
  if (!oraculo::Bloquespartidos(asignaturas, oraculo::Celdasdebytes(bytes)).empty()) ++cuenta.partidas;
  std::mt19937_64 azar(semilla);
  for (int vez = 0; vez < 60; ++vez) {
    Caso c{asignaturas, bytes};
    for (int k = 1 + int(azar() % 3); k > 0; --k) Mutar(azar, c);
    const bool esperado = Corresponde(c.asignaturas, c.bytes);
    ++cuenta.mutadas;
    if (esperado) ++cuenta.quecorresponden;
    ASSERT_EQ(tarvelo::Ordenacioncorresponde(c.bytes, c.asignaturas), esperado) << "mutación " << vez;
  }
}

class Vigencia : public ::testing::Test {
 protected:
  prueba::Entornotemporal entorno;
  std::string carpeta = entorno.Raiz() + "/";

  // The timetable one engine writes in mode 0, empty when it writes none.
  std::vector<unsigned char> Escrita(const banco::Escuela& escuela, banco::Cualmotor cual) {
    const std::string archivo = carpeta + tarvelo::Archivosdelturno(1).ordenacion;
    boost::filesystem::remove(archivo);
    tarvelo::Estadodecorrida corrida;
    const banco::Resultadodecarrera r = banco::Correr(escuela, 1, carpeta, 0, corrida, 0, cual);
    if (r.ganador < 0 || !boost::filesystem::exists(archivo)) return {};
    return prueba::Leerbytes(archivo);
  }
};

TEST_F(Vigencia, AcuerdoConElVerificadorEnEscuelasGeneradas) {
  struct Familia {
    prueba::Familia familia;
    std::uint64_t semillas;
  };
  const Familia familias[] = {{prueba::Familia::alazar, 60},
                              {prueba::Familia::bloques, 200},
                              {prueba::Familia::diminuta, 6},
                              {prueba::Familia::diminutaajustada, 6}};
  Cuenta cuenta;
  for (const Familia& f : familias)
    for (std::uint64_t semilla = 1; semilla <= f.semillas; ++semilla) {
      const banco::Escuela escuela = prueba::Escuelade(f.familia, semilla);
      for (banco::Cualmotor cual : {banco::Cualmotor::literal, banco::Cualmotor::rapido}) {
        SCOPED_TRACE("familia " + std::to_string(int(f.familia)) + ", semilla " + std::to_string(semilla) +
                     ", motor " + std::to_string(int(cual)));
        const std::vector<unsigned char> bytes = Escrita(escuela, cual);
        if (!bytes.empty()) Comprobar(escuela.asignaturas, bytes, semilla * 7 + int(cual), cuenta);
      }
    }
  // The hidden timetables larger schools were built around.
  for (banco::Tamano tamano : {banco::Tamano::pequena, banco::Tamano::mediana})
    for (std::uint64_t semilla = 1; semilla <= 5; ++semilla) {
      SCOPED_TRACE("oculta " + std::to_string(int(tamano)) + ", semilla " + std::to_string(semilla));
      const banco::Escuela escuela = banco::Generarescuela(tamano, semilla);
      ASSERT_FALSE(escuela.oculto.empty());
      Comprobar(escuela.asignaturas, Bytes(escuela.oculto), semilla, cuenta);
    }
  // Enough of each outcome for the agreement to mean something: timetables
  // written, some with a split block that the check keeps, and mutations
  // that fit (a stored "2", a teacher taken away) beside the many that do not.
  EXPECT_GT(cuenta.escritas, 100);
  EXPECT_GT(cuenta.partidas, 5);
  EXPECT_GT(cuenta.quecorresponden, cuenta.mutadas / 20);
  EXPECT_LT(cuenta.quecorresponden, cuenta.mutadas / 2);
  RecordProperty("escritas", cuenta.escritas);
  RecordProperty("partidas", cuenta.partidas);
  RecordProperty("mutadas", cuenta.mutadas);
  RecordProperty("quecorresponden", cuenta.quecorresponden);
}

}  // namespace
