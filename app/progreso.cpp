/*
 * Decides what the progress form shows during a run and how the run is closed, from arguments
 * alone and with no state kept between calls. Textonoencontrado takes its ceiling from
 * Limitedebusqueda, so a change to the doubling also moves the point where the notice stops
 * offering a longer search.
 */
#include "app/progreso.h"

#include <algorithm>
#include <limits>

#include "completa/completa.h"
#include "store/motivos.h"
#include "store/ordenacion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Indicadordeprogreso(std::int32_t progreso) {
  static constexpr char16_t kSimbolos[] = u"\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB";
  if (progreso < 1 || progreso > 9) return {};
  return std::u16string(1, kSimbolos[progreso - 1]);
}

int Pasodebarra(int posicion, int minimo, int maximo, int paso) {
  // Added in a wider type, so a position near the top of int cannot overflow before the
  // comparison.
  const long long siguiente = static_cast<long long>(posicion) + paso;
  return siguiente > maximo ? minimo : static_cast<int>(siguiente);
}

Cierredecorrida Cierrede(bool escrito, bool probado, bool detenidoporelusuario) {
  // The order ranks the outcomes: a written timetable or a proof still counts when the user also
  // stopped the run.
  if (escrito) return Cierredecorrida::consulta;
  if (probado) return Cierredecorrida::imposible;
  if (detenidoporelusuario) return Cierredecorrida::nada;
  return Cierredecorrida::noencontrado;
}

std::chrono::seconds Limitedebusqueda(std::int32_t sinrespuestaantes) {
  // Two unanswered runs give 1 << 2, four times the usual limit; negative counts act as 0.
  return completa::kLimite * (1 << std::clamp(sinrespuestaantes, 0, 3));
}

std::u16string_view Textonoencontrado(std::chrono::seconds limite) {
  const bool almaximo = limite >= Limitedebusqueda(std::numeric_limits<std::int32_t>::max());
  return almaximo ? kTarvelonoencontradoalmaximo : kTarvelonoencontrado;
}

bool Haydatosqueordenar(std::span<const Asignatura> asignaturas) {
  return !Listadegrupos(asignaturas).empty();
}

std::u16string Textodeaperturaorden(std::u16string_view texto, const std::string& ruta, int codigo) {
  return std::u16string(texto) + u"\n" + Convertiracadenaancha(ruta) + u"\n" + Motivodearchivo(ruta, codigo);
}

std::u16string Textodelecturaorden(std::u16string_view texto, const std::string& ruta, int codigo) {
  return std::u16string(texto) + u"\n" + Convertiracadenaancha(ruta) + u"\n" + Causadelectura(codigo);
}

}  // namespace tarvelo
