/*
 * Gives the size ceiling of each data file by its name, and their sum for a whole set. The
 * ceilings are compile-time constants derived from the record limits.
 */
#include "store/limites.h"

#include <algorithm>

#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/ordenacion.h"

namespace tarvelo {
namespace {

constexpr std::uint64_t Registrosdehasta(std::size_t tamano) {
  // Room for the maximum number of whole records plus an incomplete one. With 124-byte records:
  // 139051 x 124 - 1 = 17242323 bytes.
  return std::uint64_t(kMaximoderegistros + 1) * tamano - 1;
}

constexpr std::uint64_t kProfesores = Registrosdehasta(sizeof(Profesor));
constexpr std::uint64_t kAsignaturas = Registrosdehasta(sizeof(Asignatura));
constexpr std::uint64_t kOrdenacion = std::uint64_t(kMaximoderegistros) * kBytesporgrupo;
constexpr std::uint64_t kIndice = std::uint64_t(kTamanomaximodeindice);

}  // namespace

// The comparison is exact and expects a bare name; a full path would match nothing and get the
// largest ceiling.
std::uint64_t Tamanomaximo(std::string_view nombre) {
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    if (nombre == a.profesores) return kProfesores;
    if (nombre == a.asignaturas) return kAsignaturas;
    if (nombre == a.ordenacion) return kOrdenacion;
  }
  if (nombre == kArchivoindice) return kIndice;
  return std::max({kProfesores, kAsignaturas, kOrdenacion, kIndice});
}

std::uint64_t Tamanomaximodedatos() {
  std::uint64_t total = Tamanomaximo(kArchivoindice);
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    total += Tamanomaximo(a.profesores) + Tamanomaximo(a.asignaturas) + Tamanomaximo(a.ordenacion);
  }
  return total;
}

std::string_view Nombresincarpeta(std::string_view ruta) {
  const std::size_t barra = ruta.rfind('/');
  // The result points into the caller's text, which must outlive it. A path ending in "/" gives an
  // empty name.
  return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

}  // namespace tarvelo
