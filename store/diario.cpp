#include "store/diario.h"

#include <algorithm>
#include <cerrno>

#include "durable/es.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/motivos.h"

namespace tarvelo {
namespace {

// Every byte from a position: 0, or the errno (EIO when the file ends first).
int Leerbytes(int fd, std::int64_t posicion, std::size_t cantidad, std::vector<unsigned char>& destino) {
  destino.resize(cantidad);
  const ssize_t n = es::Leeren(fd, reinterpret_cast<char*>(destino.data()), cantidad, std::uint64_t(posicion));
  if (n < 0) return errno ? errno : EIO;
  return std::size_t(n) == cantidad ? 0 : EIO;
}

// The shift's teacher or subject file (any shift but 1 and 2 is 3's).
std::string Nombredearchivo(std::int32_t turno, bool profesores) {
  const Archivosdeturno& a = Archivosdelturno(turno);
  return profesores ? a.profesores : a.asignaturas;
}

}  // namespace

int Prepararescritura(int archivo, bool profesores, std::int64_t posicion, const void* bytes, std::size_t cantidad,
                      Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(archivo, error);
  if (tamano < 0) return error;
  if (posicion < 0 || posicion > tamano || cantidad == 0) return EINVAL;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.posicion = posicion;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(archivo, posicion,
                         std::size_t(std::min<std::int64_t>(tamano - posicion, std::int64_t(cantidad))), c.antes)))
    return error;
  const auto* b = static_cast<const unsigned char*>(bytes);
  c.despues.assign(b, b + cantidad);
  escritura = std::move(c);
  return 0;
}

int Prepararvaciado(int archivo, bool profesores, Cambiodearchivo& escritura) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(archivo, error);
  if (tamano < 0) return error;
  if (!Cabeenmemoria(std::uint64_t(tamano))) return ENOMEM;
  Cambiodearchivo c;
  c.profesores = profesores;
  c.vaciar = true;
  c.tamanoanterior = tamano;
  if ((error = Leerbytes(archivo, 0, std::size_t(tamano), c.antes))) return error;
  escritura = std::move(c);
  return 0;
}

int Aplicarescritura(int archivo, const Cambiodearchivo& c) {
  if (c.vaciar) {
    if (int e = es::Truncar(archivo, 0)) return e;
  } else if (int e = es::Escribiren(archivo, c.despues.data(), c.despues.size(), std::uint64_t(c.posicion))) {
    return e;
  }
  return es::Sincronizardatos(archivo);
}

Transaccion Transacciondecambio(const Cambioderegistros& cambio) {
  Transaccion t;
  for (const Cambiodearchivo& c : cambio.escrituras)
    t.escrituras.push_back({Nombredearchivo(cambio.turno, c.profesores), c.vaciar, c.posicion, c.tamanoanterior,
                            c.antes, c.despues});
  if (cambio.descartarordenacion) t.borrados.push_back({Archivosdelturno(cambio.turno).ordenacion, {}});
  if (cambio.indice) t.reemplazo = Reemplazodearchivo{kArchivoindice, *cambio.indice};
  return t;
}

Resultadodecambio Hacercambio(const std::string& carpeta, const Cambioderegistros& cambio, int archivoprofesores,
                              int archivoasignaturas) {
  const Resultadodetransaccion t = Hacertransaccion(
      carpeta, Transacciondecambio(cambio),
      {{Nombredearchivo(cambio.turno, true), archivoprofesores}, {Nombredearchivo(cambio.turno, false), archivoasignaturas}});
  Resultadodecambio r;
  r.error = t.error;
  r.fallida = t.fallida;
  if (t.error)
    r.archivo = carpeta + (t.fallida < cambio.escrituras.size()
                               ? Nombredearchivo(cambio.turno, cambio.escrituras[t.fallida].profesores)
                               : std::string(kArchivodiario));
  r.amedias = t.amedias;
  r.errorordenacion = t.errorborrado;
  r.errorindice = t.errorreemplazo;
  r.errordiario = t.errordiario;
  r.diarioquitado = t.diarioquitado;
  return r;
}

Resultadodependiente Terminarcambiopendiente(const std::string& carpeta) {
  return Terminartransaccionpendiente(carpeta, Ordenacionesdeturnos());
}

}  // namespace tarvelo
