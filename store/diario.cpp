/*
 * Prepares changes to a shift's record files and hands them over as one transaction. The two
 * Preparar functions only read: they capture the bytes a write or a cut will destroy, together
 * with the old size. The caller gathers those pieces in a Cambioderegistros, which Hacercambio
 * turns into a Transaccion and runs on the open descriptors, under the size limit from
 * Largomaximodecambio.
 */
#include "store/diario.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "durable/es.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/limites.h"
#include "store/motivos.h"

namespace tarvelo {
namespace {

// Every byte from a position: 0, or the errno (EIO when the file ends first).
int Leerbytes(int fd, std::int64_t posicion, std::size_t cantidad, std::vector<unsigned char>& destino) {
  destino.resize(cantidad);
  const ssize_t n = es::Leeren(fd, reinterpret_cast<char*>(destino.data()), cantidad, std::uint64_t(posicion));
  // A failed read with errno at 0 must not come back as 0, which callers take for success.
  if (n < 0) return errno ? errno : EIO;
  return std::size_t(n) == cantidad ? 0 : EIO;
}

}  // namespace

int Prepararescritura(const Archivoabierto& archivo, std::int64_t posicion, const void* bytes,
                      std::size_t cantidad, Escrituraenlugar& escritura) {
  int error = 0;
  // Size and old bytes are those of the file at this call: writes prepared earlier but not made
  // yet do not show in them.
  const std::int64_t tamano = es::Tamano(archivo.fd, error);
  if (tamano < 0) return error;
  // A position equal to the size is allowed and appends.
  if (posicion < 0 || posicion > tamano || cantidad == 0) return EINVAL;
  Escrituraenlugar c;
  c.archivo = archivo.archivo;
  c.posicion = posicion;
  c.tamanoanterior = tamano;
  // Only bytes that exist can be saved. In a 100-byte file, 40 bytes at 80 cover 20 old ones and
  // grow the file to 120; at 100 they cover none.
  if ((error = Leerbytes(archivo.fd, posicion,
                         std::size_t(std::min<std::int64_t>(tamano - posicion, std::int64_t(cantidad))), c.antes)))
    return error;
  const auto* b = static_cast<const unsigned char*>(bytes);
  c.despues.assign(b, b + cantidad);
  // Filled in only here, so a failure above leaves the caller's `escritura` as it was.
  escritura = std::move(c);
  return 0;
}

int Prepararvaciado(const Archivoabierto& archivo, Escrituraenlugar& escritura) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(archivo.fd, error);
  if (tamano < 0) return error;
  // Checked before the whole file is read into memory, since the buffer is sized from the file.
  if (!Cabeenmemoria(std::uint64_t(tamano))) return ENOMEM;
  Escrituraenlugar c;
  c.archivo = archivo.archivo;
  c.vaciar = true;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(archivo.fd, 0, std::size_t(tamano), c.antes))) return error;
  escritura = std::move(c);
  return 0;
}

std::uint64_t Largomaximodecambio() {
  Cotadecambio c;
  const auto registros = std::uint64_t(kMaximoderegistros) + 1;
  // The longest name over all three shifts is taken, so one limit serves whichever shift changes.
  for (std::int32_t turno = 1; turno <= 3; ++turno) {
    const Archivosdeturno& a = Archivosdelturno(turno);
    for (const char* n : {a.profesores, a.asignaturas, a.ordenacion}) c.nombre = std::max<std::uint64_t>(c.nombre, std::strlen(n));
  }
  c.nombre = std::max<std::uint64_t>(c.nombre, std::strlen(kArchivoindice));
  const Archivosdeturno& a = Archivosdelturno(1);
  c.escrituras = 2 * (registros + 1);
  // The factor 2 counts each record before and after; the two Tamanomaximo terms add the old
  // contents of both files, for a shift emptied whole.
  c.bytes = 2 * registros * (sizeof(Profesor) + sizeof(Asignatura)) + Tamanomaximo(a.profesores) +
            Tamanomaximo(a.asignaturas);
  c.borrados = 1;
  c.reemplazo = 3 + kLineasmaximasdeindice * (3 * kLargomaximodelinea + 2);
  return Largomaximodediario(c);
}

Transaccion Transacciondecambio(const Cambioderegistros& cambio) {
  Transaccion t;
  t.escrituras = cambio.escrituras;
  if (cambio.descartarordenacion) t.borrados.push_back({Archivosdelturno(cambio.turno).ordenacion, {}});
  // Without index bytes the transaction carries no replacement.
  if (cambio.indice) t.reemplazo = Reemplazodearchivo{kArchivoindice, *cambio.indice};
  return t;
}

Resultadodetransaccion Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio,
                                   int archivoprofesores, int archivoasignaturas) {
  const Archivosdeturno& a = Archivosdelturno(cambio.turno);
  // Names are paired with descriptors here, so both must be open on the files of `cambio.turno`,
  // teachers first; swapped, a write would land in the other file.
  return Hacertransaccion(carpeta, Transacciondecambio(cambio),
                          {{a.profesores, archivoprofesores}, {a.asignaturas, archivoasignaturas}},
                          Largomaximodecambio());
}

}  // namespace tarvelo
