// The engine on hostile records: any group codes, years, numbers, hours,
// daily maxima, contiguity grades and cell values, kept small (at most 10
// subjects in 3 groups and 4 teachers) so that a whole search takes
// milliseconds. Invariants: the search ends without an error and says it
// wrote exactly when the timetable file is there; every timetable written
// passes the independent checker (referencia/oraculo.h).
//
// Input: a byte (bit 0 the mode, bits 1-2 the shift); a byte for the number
// of teachers, then each teacher's number; a byte for the number of
// subjects, then each subject: group, year, number, teacher, weekly hours,
// daily maximum, contiguity (one byte each for a small value; with the top
// bit a negative one; with the top two bits four more bytes, any value),
// stored available count, seven bytes of "1" cells, and a byte for the number
// of other cells ("2", "0", "3", U+FFFF), each a slot byte and a value byte.
#include "engine/motor.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/estadodecorrida.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/codigodegrupo.h"
#include "store/ordenacion.h"
#include "store/registros.h"
#include "tests/fuzz/comun.h"
#include "tests/fuzz/fichas.h"

namespace {

using tarvelo::Asignatura;
using tarvelo::Profesor;

constexpr std::size_t kMaximodeasignaturas = 10;
constexpr std::size_t kMaximodegrupos = 3;

// Small values most of the time, so that subjects meet in groups and fit in
// the week; with the top bit a value from -64 to -1, with the top two bits
// any 32-bit value from the next four bytes.
std::int32_t Valor(fuzz::Entrada& e, int modulo, int desde = 0) {
  const std::uint8_t b = e.Byte();
  if ((b & 0xC0) == 0xC0) return e.Entero32();
  return (b & 0x80) ? std::int8_t(b | 0x40) : desde + b % modulo;
}

Asignatura Materia(fuzz::Entrada& e) {
  Asignatura a;
  a.nombre[0] = u'M';
  a.division[0] = u'A';
  a.grupo = Valor(e, 4, -1);
  a.anio = Valor(e, 3);
  a.numero = Valor(e, 3);
  a.profesor = Valor(e, 5, -1);
  a.horassemanales = Valor(e, 10);
  a.maximodiario = Valor(e, 10);
  a.contiguidad = Valor(e, 3);
  a.horasdisponibles = fuzz::Pequeno(e);
  std::uint64_t libres = 0;
  for (int i = 0; i < 7; ++i) libres |= std::uint64_t(e.Byte()) << (8 * i);
  for (int k = 0; k < tarvelo::kCeldas; ++k)
    if ((libres >> k) & 1)
      a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = tarvelo::kLibre;
  static constexpr char16_t kOtras[] = {tarvelo::kColocada, u'0', u'3', u'\xFFFF'};
  for (int n = e.Byte() % 4; n > 0; --n) {
    const int k = e.Byte() % tarvelo::kCeldas;
    a.disponibilidad[k / tarvelo::kHoras][k % tarvelo::kHoras] = kOtras[e.Byte() % 4];
  }
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const std::uint8_t forma = entrada.Byte();
  const std::int32_t modo = forma & 1;
  const std::int32_t turno = 1 + (forma >> 1) % 3;
  std::vector<Profesor> profesores(1 + entrada.Byte() % 4);
  for (Profesor& p : profesores) p.numero = Valor(entrada, 4);
  std::vector<Asignatura> asignaturas(1 + entrada.Byte() % kMaximodeasignaturas);
  for (Asignatura& a : asignaturas) a = Materia(entrada);
  // More groups only make the search longer, not different.
  if (tarvelo::Listadegrupos(asignaturas).size() > kMaximodegrupos) return 0;

  fuzz::Carpetatemporal carpeta;
  const std::string archivo = carpeta.Ruta() + tarvelo::Archivosdelturno(turno).ordenacion;
  tarvelo::Estadodecorrida corrida;
  bool escrito = false;
  try {
    tarvelo::Motor motor(turno, profesores, asignaturas, corrida, carpeta.Ruta());
    escrito = tarvelo::Buscarordenaciones(motor, modo);
  } catch (const std::exception& e) {
    fuzz::Fallar(std::string("el motor terminó con un error: ") + e.what());
    return 0;
  }
  if (!corrida.Terminado()) fuzz::Fallar("la búsqueda no marcó su fin");
  if (escrito != fuzz::Existe(archivo))
    fuzz::Fallar(escrito ? "dice que escribió y no hay archivo"
                         : "hay archivo y dice que no escribió");
  if (!escrito) return 0;
  const std::string bytes = fuzz::Leerarchivo(archivo);
  const std::vector<std::string> fallas =
      oraculo::Verificarbytes(asignaturas, std::vector<unsigned char>(bytes.begin(), bytes.end()));
  if (!fallas.empty()) {
    std::string texto = "la ordenación escrita no pasa el verificador:";
    for (const std::string& f : fallas) texto += "\n  " + f;
    fuzz::Fallar(texto);
  }
  return 0;
}
