/*
 * Turns a teacher or subject to store, blank or delete into prepared writes, and carries out none
 * of them here. Storing reads the whole table from the open file, chooses a position and a number
 * from its records, sets that number in the caller's record and prepares the write at position
 * times record size. Blanking prepares a default record for a place that already exists, and
 * deleting a teacher joins the blanks of his subjects with his own. Positions are record indexes,
 * so they hold only while the file stays as it was read.
 */
#include "entry/almacen.h"

#include <cerrno>
#include <type_traits>

#include "durable/es.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

char16_t Mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

template <class Registro>
int Prepararblanco(const Archivoabierto& archivo, std::int32_t posicion, Escrituraenlugar& escritura) {
  int error = 0;
  const std::int64_t tamano = es::Tamano(archivo.fd, error);
  // A negative size means the call failed, and its code is in error.
  if (tamano < 0) return error;
  // A position equal to the count is refused too, so a blank never lengthens the file: with 3
  // records only 0 to 2 pass.
  if (posicion < 0 || posicion >= Cantidadderegistros(tamano, sizeof(Registro))) return EINVAL;
  const Registro blanco;
  // Both factors are widened before the product, so the byte offset is not computed in 32 bits.
  return Prepararescritura(archivo, std::int64_t(posicion) * std::int64_t(sizeof(Registro)), &blanco, sizeof(Registro),
                           escritura);
}

// The write of a record at its place, read from the file as it is now.
template <class Registro>
Resultadodealta Prepararen(const Archivoabierto& archivo, const Registro& registro, std::int32_t posicion, Alta alta) {
  // Starts as the outcome the caller hopes for; a failure changes only alta, and the position
  // stays beside the error code.
  Resultadodealta r{alta, posicion, 0, {}};
  r.error = Prepararescritura(archivo, std::int64_t(posicion) * std::int64_t(sizeof(Registro)), &registro, sizeof(Registro),
                              r.escritura);
  if (r.error) r.alta = Alta::fallida;
  return r;
}

}  // namespace

bool Mismonombredecampo(const char16_t (&a)[kLargonombre], const char16_t (&b)[kLargonombre]) {
  for (std::size_t i = 0; i < kLargonombre; ++i) {
    if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
    // Both units are equal here, so a NUL in one is a NUL in both, and leftovers after it do not
    // count.
    if (a[i] == 0) return true;
  }
  return true;
}

Lugardeprofesor Ubicarprofesor(const std::vector<Profesor>& registros, const Profesor& nuevo) {
  const std::size_t cantidad = registros.size();
  // count + 1 entries: with at most count numbers in the file one stays free.
  std::vector<bool> usados(cantidad + 1, false);
  std::int32_t libre = -1;
  for (std::size_t j = 0; j < cantidad; ++j) {
    const Profesor& t = registros[j];
    // Only number 0 frees a slot: a record with another number that is not a stored teacher still
    // keeps its place.
    if (t.numero == 0) {
      libre = std::int32_t(j);  // the last free slot wins
      continue;
    }
    // Only a stored teacher makes a name taken: the tree shows no other.
    if (Profesorguardado(t) && Mismonombredecampo(t.apellido, nuevo.apellido) &&
        Mismonombredecampo(t.nombre, nuevo.nombre))
      return {true, 0, std::int32_t(j)};
    // A number no sound file can hold is never the smallest free one.
    if (t.numero > 0 && std::size_t(t.numero) <= cantidad + 1) usados[std::size_t(t.numero - 1)] = true;
  }
  // Numbers 1, 2 and 4 in three records mark entries 0, 1 and 3 of four, so k stops at 2 and the
  // new number is 3.
  std::size_t k = 0;
  while (usados[k]) ++k;
  return {false, std::int32_t(k + 1), libre >= 0 ? libre : std::int32_t(cantidad)};
}

Lugardeasignatura Ubicarasignatura(const std::vector<Asignatura>& registros, const Asignatura& a) {
  bool usados[kMaximodeasignaturas] = {};
  std::int32_t libre = -1;
  for (std::size_t i = 0; i < registros.size(); ++i) {
    const Asignatura& t = registros[i];
    // Unlike teachers, a subject's slot is free whenever the record is not a live one, whatever
    // its number.
    if (!Asignaturaguardada(t)) {
      libre = std::int32_t(i);
      continue;
    }
    // Numbers are counted per teacher, so two teachers may both have a subject 1.
    if (t.profesor != a.profesor) continue;
    if (Mismonombredecampo(t.nombre, a.nombre) && t.grupo == a.grupo)
      return {Lugardeasignatura::reemplazo, std::int32_t(i), t.numero};
    if (t.numero >= 1 && t.numero <= kMaximodeasignaturas) usados[t.numero - 1] = true;
  }
  for (std::int32_t k = 0; k < kMaximodeasignaturas; ++k)
    if (!usados[k])
      return {Lugardeasignatura::nueva, libre >= 0 ? libre : std::int32_t(registros.size()), k + 1};
  return {Lugardeasignatura::sinnumero, -1, 0};
}

Resultadodealta Prepararprofesor(const Archivoabierto& archivo, Profesor& registro) {
  // Cleared first, so that the returns for a failed read or a duplicate leave it at 0.
  registro.numero = 0;
  Tabladeprofesores tabla;
  int error = 0;
  // A read can end incomplete without a system code; EIO then stands in, so a failure never
  // carries 0.
  if (Leertabla(archivo.fd, tabla, error) != Lectura::completa)
    return {Alta::fallida, -1, error ? error : EIO, {}};
  const Lugardeprofesor lugar = Ubicarprofesor(tabla.registros, registro);
  if (lugar.duplicado) return {Alta::duplicada, lugar.posicion, 0, {}};
  // Set before the write is prepared, because the record handed over must already carry its
  // number.
  registro.numero = lugar.numero;
  Resultadodealta r = Prepararen(archivo, registro, lugar.posicion, Alta::nueva);
  if (r.alta == Alta::fallida) registro.numero = 0;
  return r;
}

Resultadodealta Prepararasignatura(const Archivoabierto& archivo, Asignatura& registro) {
  registro.numero = 0;
  Tabladeasignaturas tabla;
  int error = 0;
  if (Leertabla(archivo.fd, tabla, error) != Lectura::completa)
    return {Alta::fallida, -1, error ? error : EIO, {}};
  // The record's teacher, name and group code must be filled in by now, since they decide between
  // replacing and adding.
  const Lugardeasignatura lugar = Ubicarasignatura(tabla.registros, registro);
  if (lugar.tipo == Lugardeasignatura::sinnumero) return {Alta::sinnumero, -1, 0, {}};
  registro.numero = lugar.numero;
  const Alta alta = lugar.tipo == Lugardeasignatura::reemplazo ? Alta::reemplazada : Alta::nueva;
  Resultadodealta r = Prepararen(archivo, registro, lugar.posicion, alta);
  if (r.alta == Alta::fallida) registro.numero = 0;
  return r;
}

std::u16string Textodealtasinleer(bool profesor, const std::string& ruta, int codigo) {
  return std::u16string(u"Se ha producido un error de lectura en disco.\nNo se pudo leer el archivo de ") +
         (profesor ? u"profesores" : u"asignaturas") + u" de este turno:\n" + Convertiracadenaancha(ruta) + u"\n" +
         Causadelectura(codigo) + (profesor ? u"\nEste profesor no se guardará" : u"\nEsta asignatura no se guardará");
}

int Prepararblancodeprofesor(const Archivoabierto& archivo, std::int32_t posicion, Escrituraenlugar& escritura) {
  return Prepararblanco<Profesor>(archivo, posicion, escritura);
}

int Prepararblancodeasignatura(const Archivoabierto& archivo, std::int32_t posicion, Escrituraenlugar& escritura) {
  return Prepararblanco<Asignatura>(archivo, posicion, escritura);
}

int Prepararbajadeprofesor(const Archivoabierto& profesores, const Archivoabierto& asignaturas, std::int32_t posicion,
                           std::vector<Escrituraenlugar>& escrituras, bool* enprofesores) {
  Tabladeprofesores docentes;
  Tabladeasignaturas materias;
  int error = 0;
  // Takes error by reference, so each caller sets it before the call and gets the value of that
  // moment.
  const auto fallo = [&](bool delosprofesores) {
    if (enprofesores) *enprofesores = delosprofesores;
    return error ? error : EIO;
  };
  if (Leertabla(profesores.fd, docentes, error) != Lectura::completa) return fallo(true);
  if (Leertabla(asignaturas.fd, materias, error) != Lectura::completa) return fallo(false);
  // Checked before the position is used as an index below; a bad position is reported as the
  // teacher file's failure.
  if (posicion < 0 || std::size_t(posicion) >= docentes.registros.size() ||
      !Profesorguardado(docentes.registros[std::size_t(posicion)])) {
    error = EINVAL;
    return fallo(true);
  }
  // Gathered apart and handed over only when complete, so a failure halfway leaves the caller's
  // list as it was.
  std::vector<Escrituraenlugar> r;
  for (std::int32_t i : Asignaturasdelprofesor(materias.registros, docentes.registros[std::size_t(posicion)].numero)) {
    r.emplace_back();
    if ((error = Prepararblancodeasignatura(asignaturas, i, r.back()))) return fallo(false);
  }
  // The teacher's blank closes the list: one with 3 live subjects gives 4 writes.
  r.emplace_back();
  if ((error = Prepararblancodeprofesor(profesores, posicion, r.back()))) return fallo(true);
  escrituras = std::move(r);
  return 0;
}

std::vector<std::int32_t> Asignaturasdelprofesor(const std::vector<Asignatura>& registros,
                                                 std::int32_t profesor) {
  std::vector<std::int32_t> r;
  // The live test comes with the number, so a slot no longer in use is not blanked again.
  for (std::size_t i = 0; i < registros.size(); ++i)
    if (Asignaturaguardada(registros[i]) && registros[i].profesor == profesor) r.push_back(std::int32_t(i));
  return r;
}

std::int32_t Posiciondelprofesor(const std::vector<Profesor>& registros, std::int32_t numero) {
  for (std::size_t j = 0; j < registros.size(); ++j)
    if (Profesorguardado(registros[j]) && registros[j].numero == numero) return std::int32_t(j);
  return -1;
}

}  // namespace tarvelo
