/*
 * Writes and reads a shift's timetable file and gives the group numbering that its cells follow.
 * Listadegrupos fixes the order and Indicedegrupo searches it, so a new group code moves the index
 * of every higher one: adding 5 to {3, 7} takes 7 from index 1 to 2. Saving throws while the old
 * file still stands, whereas reading reports failure in the result's estado and error.
 */
#include "store/ordenacion.h"
#include "durable/es.h"
#include "durable/sistema.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "durable/reemplazo.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/motivos.h"
#include "store/protegidos.h"

namespace tarvelo {

bool Asignaturaviva(const Asignatura& a) { return a.numero != 0 && a.grupo >= 0 && a.anio > 0; }

std::vector<std::int32_t> Listadegrupos(std::span<const Asignatura> asignaturas) {
  std::vector<std::int32_t> grupos;
  for (const Asignatura& a : asignaturas)
    if (Asignaturaviva(a)) grupos.push_back(a.grupo);
  // unique drops only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7.
  std::sort(grupos.begin(), grupos.end());
  grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
  return grupos;
}

int Indicedegrupo(const std::vector<std::int32_t>& grupos, std::int32_t codigo) {
  // Needs the ascending order of Listadegrupos. In {3, 7}, code 5 stops at 7, which differs, and
  // gives -1.
  auto it = std::lower_bound(grupos.begin(), grupos.end(), codigo);
  return it != grupos.end() && *it == codigo ? int(it - grupos.begin()) : -1;
}

int Guardarordenacion(std::int32_t turno, std::span<const std::int32_t> grilla) {
  return Guardarordenacion(Directoriodedatos(), turno, grilla);
}

// The length of grilla is not checked against the groups; Leerordenacion later reports a file of
// another size as ilegible.
int Guardarordenacion(const std::string& carpeta, std::int32_t turno, std::span<const std::int32_t> grilla) {
  const std::string ruta = carpeta + Archivosdelturno(turno).ordenacion;
  // Nothing is made beside a relative path: with no data folder known there
  // is no file to replace.
  if (carpeta.empty() || carpeta[0] != '/')
    throw Error{u"Fallo al abrir el archivo de Tarvelos\n" + Textodearchivoycausa(ruta, ENOENT)};
  Reemplazoatomico archivo(ruta);
  if (!archivo.Abierto())
    throw Error{u"Fallo al abrir el archivo de Tarvelos\n" + Textodearchivoycausa(ruta, archivo.Error() ? archivo.Error() : EIO)};
  // Confirmar runs only once every byte is written, so a partial file is never put in place.
  if (!archivo.Escribir(grilla.data(), grilla.size_bytes()) || !archivo.Confirmar()) {
    // EIO stands in for a missing code, so the return below cannot be taken for the 0 of success.
    const int codigo = archivo.Error() ? archivo.Error() : EIO;
    // The new file already has the name, so an exception would wrongly say that nothing was saved.
    if (archivo.Enlugar()) return codigo;
    throw Error{u"Error al escribir el archivo de tarvelos\n" + Textodearchivoycausa(ruta, codigo)};
  }
  return 0;
}

std::u16string Textodeordenacionsinasegurar(const std::string& ruta, int codigo) {
  return kOrdenacionsinasegurar + Textodearchivoycausa(ruta, codigo);
}

Ordenacionleida Leerordenacion(const std::string& carpeta, std::int32_t turno, std::size_t grupos) {
  Ordenacionleida leida;
  const std::string ruta = carpeta + Archivosdelturno(turno).ordenacion;
  // Nothing is read from a relative path: with no data folder known there is
  // no timetable.
  if (carpeta.empty() || carpeta[0] != '/') return leida;
  int error = 0;
  const int fd = es::Abrirdatos(ruta, false, error);
  if (fd < 0) {
    if (error == ENOENT) return leida;
    leida.estado = Ordenacionleida::ilegible;
    leida.error = error;
    return leida;
  }
  // Holds from here on unless the whole read succeeds. A size that does not fit, or zero groups,
  // leaves error at 0.
  leida.estado = Ordenacionleida::ilegible;
  struct stat st;
  if (sistema::Estado(fd, &st) != 0) {
    leida.error = errno;
  } else if (leida.tamano = std::uint64_t(st.st_size); grupos > 0 &&
             leida.tamano == std::uint64_t(grupos) * kBytesporgrupo) {
    // Memory is taken only after the size matched: 2 groups mean 108 cells and 432 bytes.
    leida.celdas.resize(grupos * kCeldas);
    const std::size_t bytes = grupos * kBytesporgrupo;
    if (es::Leerexacto(fd, leida.celdas.data(), bytes, error) == bytes) {
      leida.estado = Ordenacionleida::leida;
    } else {
      // Drops cells filled by a partial read, so celdas has content only when estado is leida.
      leida.celdas.clear();
      leida.error = error;
    }
  }
  sistema::Cerrar(fd);
  return leida;
}

}  // namespace tarvelo
