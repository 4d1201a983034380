// The record files of the three shifts, their table reader and the tree
// rebuilt from them. Invariants: the reader takes every whole record of a
// file, byte for byte, and leaves out a trailing part; "records left" is true
// exactly when a record file has a byte; the rebuilt tree has the three
// shift nodes, every live teacher and under each his live subjects, and,
// written as an index file, reads back as the same lines.
//
// Input: one byte with a bit for each of the six record files (shift 1
// teachers, shift 1 subjects, shift 2 ...). Each file present is a count byte
// of record chunks, each chunk a repeat byte and one record's telling fields
// (texts as UTF-16 units, a length byte first; numbers), then a tail of raw
// bytes (a length byte first) that may leave a partial record at the end.
#include "store/registros.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "durable/es.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "tests/fuzz/comun.h"
#include "tests/fuzz/fichas.h"

namespace {

using tarvelo::Asignatura;
using tarvelo::Profesor;

// A file holds at most this many records, so that the tree (one line per
// teacher and subject pair at worst) stays a few thousand lines.
constexpr std::size_t kMaximoderegistros = 32;

// The reader gives every whole record of the file, as it is.
template <class Registro>
void Comprobartabla(const std::string& ruta, const std::string& bytes) {
  int error = 0;
  int f = tarvelo::es::Abrirdatos(ruta, false, error);
  if (f < 0) fuzz::Fallar("no se abre " + ruta);
  tarvelo::Tabladeregistros<Registro> tabla;
  tabla.cantidad = -1;
  const tarvelo::Lectura l = tarvelo::Leertabla(f, tabla, error);
  tarvelo::Cerrararchivo(f);
  const std::size_t enteros = bytes.size() / sizeof(Registro);
  if (l != tarvelo::Lectura::completa || std::size_t(tabla.cantidad) != enteros ||
      tabla.registros.size() != enteros || tabla.liberada != (enteros == 0))
    fuzz::Fallar(ruta + ": la tabla no tiene los registros enteros del archivo");
  if (enteros > 0 &&
      std::memcmp(tabla.registros.data(), bytes.data(), enteros * sizeof(Registro)) != 0)
    fuzz::Fallar(ruta + ": la tabla no tiene los bytes del archivo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const std::uint8_t presentes = entrada.Byte();
  fuzz::Carpetatemporal carpeta;
  const std::string& ruta = carpeta.Ruta();

  bool hayregistros = false;
  std::size_t lineasesperadas = 3;
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    std::string profesores, asignaturas;
    if (presentes & (1 << (2 * turno - 2))) {
      profesores = fuzz::Archivoderegistros<Profesor>(entrada, fuzz::Leerprofesor,
                                                      kMaximoderegistros, kMaximoderegistros);
      fuzz::Escribirarchivo(ruta + a.profesores, profesores);
      Comprobartabla<Profesor>(ruta + a.profesores, profesores);
    }
    if (presentes & (1 << (2 * turno - 1))) {
      asignaturas = fuzz::Archivoderegistros<Asignatura>(entrada, fuzz::Leerasignatura,
                                                         kMaximoderegistros, kMaximoderegistros);
      fuzz::Escribirarchivo(ruta + a.asignaturas, asignaturas);
      Comprobartabla<Asignatura>(ruta + a.asignaturas, asignaturas);
    }
    hayregistros = hayregistros || !profesores.empty() || !asignaturas.empty();
    const auto tablaa = fuzz::Tabla<Asignatura>(asignaturas);
    for (const Profesor& p : fuzz::Tabla<Profesor>(profesores)) {
      if (p.numero <= 0) continue;
      ++lineasesperadas;
      for (const Asignatura& s : tablaa) lineasesperadas += s.numero != 0 && s.profesor == p.numero;
    }
  }
  if (const tarvelo::Registrosdetrabajo trabajo = tarvelo::Hayregistrosdetrabajo(ruta);
      trabajo.hay != hayregistros || trabajo.error != 0)
    fuzz::Fallar("Hayregistrosdetrabajo no dice si hay registros");

  const std::vector<tarvelo::Lineadeindice> lineas = tarvelo::Indicedesderegistros(ruta);
  if (lineas.size() != lineasesperadas)
    fuzz::Fallar("el árbol reconstruido tiene " + std::to_string(lineas.size()) + " nodos y no " +
                 std::to_string(lineasesperadas));
  const std::string escrito = tarvelo::Textodeindice(lineas, tarvelo::Codificacion::utf8);
  try {
    if (tarvelo::Leerindice(escrito).lineas != lineas)
      fuzz::Fallar("el árbol reconstruido se lee distinto de su archivo de índice");
  } catch (const tarvelo::Error& e) {
    fuzz::Fallar("el árbol reconstruido no se lee de su archivo de índice: " +
                 tarvelo::Utf16aUtf8(e.Texto()));
  }
  return 0;
}
