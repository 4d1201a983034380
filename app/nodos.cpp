/*
 * Turns a tree node's text into the index of the record it names. A teacher's text is compared
 * whole with the stored labels, then split and matched with letter case folded; a subject's is cut
 * around its ordinal sign and matched exactly under a teacher's number. Searches run from index 0
 * and give the first match or -1, which must be ruled out before indexing.
 */
#include "app/nodos.h"

#include <algorithm>

#include "store/registros.h"
#include "store/texto.h"

namespace tarvelo {

Nombredenodo Partirprofesor(std::u16string_view texto) {
  const std::size_t coma = texto.find(u", ");
  // substr throws when its start lies past the end, so an empty text is cut from 0 and gives two
  // empty names.
  if (coma == std::u16string_view::npos)
    return {u"", std::u16string(texto.substr(std::min<std::size_t>(1, texto.size())))};
  return {std::u16string(texto.substr(0, coma)), std::u16string(texto.substr(coma + 2))};
}

std::optional<Asignaturadenodo> Partirasignatura(std::u16string_view texto) {
  // q: where the year's ordinal sign stands, followed by a blank and a quote.
  const std::size_t q = texto.find(u"\u00BA \"");
  if (q == std::u16string_view::npos || q < 2) return std::nullopt;
  Asignaturadenodo r;
  // A blank three places before the sign means a two-digit year: in Mate 10º "AB", q is 7 and the
  // blank is at 4. In Mate 3º "A", q is 6 and the blank is at q - 2.
  if (q >= 3 && texto[q - 3] == u' ') {
    r.anio = texto.substr(q - 2, 2);
    r.nombre = texto.substr(0, q - 3);
  } else {
    if (texto[q - 2] != u' ') return std::nullopt;
    r.anio = texto.substr(q - 1, 1);
    r.nombre = texto.substr(0, q - 2);
  }
  // The division: one character, or two when the text ends right after them
  // and the closing quote.
  if (texto.size() < q + 4) return std::nullopt;
  r.division = texto.size() == q + 6 ? texto.substr(q + 3, 2) : texto.substr(q + 3, 1);
  return r;
}

namespace {

char16_t Minuscula(char16_t c) {
  // Capitals from U+00C0 to U+00DE also lie 32 below their small letters; U+00D7, the
  // multiplication sign, is left out because it would turn into the division sign.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 32);
  return c;
}

}  // namespace

bool Mismonombre(std::u16string_view a, std::u16string_view b) {
  a = a.substr(0, std::min<std::size_t>(a.size(), 30));
  b = b.substr(0, std::min<std::size_t>(b.size(), 30));
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Minuscula(x) == Minuscula(y); });
}

std::int32_t Buscarprofesor(const Tabladeprofesores& profesores, std::u16string_view apellido,
                            std::u16string_view nombre) {
  for (std::size_t i = 0; i < profesores.registros.size(); ++i) {
    const Profesor& p = profesores.registros[i];
    // Only a stored teacher is anyone's record: a free slot names nobody,
    // and neither does a number below 1, whatever names it holds.
    if (!Profesorguardado(p)) continue;
    if (Mismonombre(Textodecampo(p.apellido), apellido) && Mismonombre(Textodecampo(p.nombre), nombre))
      return std::int32_t(i);
  }
  return -1;
}

std::int32_t Buscarprofesordenodo(const Tabladeprofesores& profesores, std::u16string_view texto) {
  // The exact pass must cover the whole table first: if records 0 and 1 differ only in capitals, a
  // node spelled like record 1 gets 1, where the folded search would stop at 0.
  for (std::size_t i = 0; i < profesores.registros.size(); ++i) {
    const Profesor& p = profesores.registros[i];
    if (Profesorguardado(p) && Etiquetadeprofesor(p) == texto) return std::int32_t(i);
  }
  const Nombredenodo n = Partirprofesor(texto);
  return Buscarprofesor(profesores, n.apellido, n.nombre);
}

std::int32_t Buscarasignatura(const Tabladeasignaturas& asignaturas, std::int32_t profesor,
                              const Asignaturadenodo& asignatura) {
  const std::int32_t anio = Textoaentero(asignatura.anio, 0);
  for (std::size_t k = 0; k < asignaturas.registros.size(); ++k) {
    const Asignatura& a = asignaturas.registros[k];
    if (Asignaturaguardada(a) && a.profesor == profesor && Textodecampo(a.nombre) == asignatura.nombre &&
        a.anio == anio &&
        Textodecampo(a.division) == asignatura.division)
      return std::int32_t(k);
  }
  return -1;
}

}  // namespace tarvelo
