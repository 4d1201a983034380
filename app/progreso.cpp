#include "app/progreso.h"

#include "store/ordenacion.h"

namespace tarvelo {

std::u16string Indicadordeprogreso(std::int32_t progreso) {
  static constexpr char16_t kSimbolos[] = u"\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB";
  if (progreso < 1 || progreso > 9) return {};
  return std::u16string(1, kSimbolos[progreso - 1]);
}

int Pasodebarra(int posicion, int minimo, int maximo, int paso) {
  const long long siguiente = static_cast<long long>(posicion) + paso;
  return siguiente > maximo ? minimo : static_cast<int>(siguiente);
}

bool Haydatosqueordenar(std::span<const Asignatura> asignaturas) {
  return !Listadegrupos(asignaturas).empty();
}

}  // namespace tarvelo
