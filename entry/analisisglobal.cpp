#include "entry/analisisglobal.h"

#include <algorithm>
#include <new>
#include <optional>

#include "entry/asignaturaeditada.h"
#include "store/errores.h"

namespace tarvelo {

namespace {

char16_t Minuscula(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

// The entries a table holds: a freed table none, and never past its records.
std::size_t Entradas(const Tabladeasignaturas& tabla) {
  if (tabla.liberada || tabla.cantidad <= 0) return 0;
  return std::min(tabla.registros.size(), std::size_t(tabla.cantidad));
}

// The temporary entry: the record as one more entry of the table while the
// guard lives; the table's length and count are put back whatever the way out.
class Entradatemporal {
 public:
  Entradatemporal(Tabladeasignaturas& t, const Asignatura& registro)
      : tabla(t), largo(t.registros.size()), cantidad(t.cantidad), liberada(t.liberada) {
    try {
      tabla.registros.push_back(registro);
    } catch (const std::bad_alloc&) {
      throw Error(std::u16string(kSinmemoria));
    }
    tabla.cantidad = std::int32_t(tabla.registros.size());
    tabla.liberada = false;
  }
  Entradatemporal(const Entradatemporal&) = delete;
  Entradatemporal& operator=(const Entradatemporal&) = delete;
  ~Entradatemporal() {
    tabla.registros.resize(largo);
    tabla.cantidad = cantidad;
    tabla.liberada = liberada;
  }

 private:
  Tabladeasignaturas& tabla;
  std::size_t largo;
  std::int32_t cantidad;
  bool liberada;
};

}  // namespace

bool Mismonombredeasignatura(const char16_t (&a)[kLargonombre], const char16_t (&b)[kLargonombre]) {
  for (std::size_t i = 0; i < kLargonombre; ++i) {
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

std::int32_t Buscarasignaturaigual(const Tabladeasignaturas& tabla, const Asignatura& registro) {
  const std::size_t n = Entradas(tabla);
  for (std::size_t i = 0; i < n; ++i) {
    const Asignatura& a = tabla.registros[i];
    if (a.profesor == registro.profesor && a.grupo == registro.grupo &&
        Mismonombredeasignatura(a.nombre, registro.nombre))
      return std::int32_t(i);
  }
  return -1;
}

std::int32_t Analisisglobal(Tabladeasignaturas& tabla, const Asignatura& registro,
                            std::int32_t cambio, const std::function<Mascara()>& marcar) {
  const bool haycambio = cambio >= 0 && std::size_t(cambio) < Entradas(tabla);
  Entradatemporal temporal(tabla, registro);
  // Set aside after the table has grown, so the guard's record stays where it is.
  std::optional<Asignaturaapartada> apartada;
  if (haycambio) apartada.emplace(tabla.registros[std::size_t(cambio)]);
  return Celdaslibres(marcar());
}

}  // namespace tarvelo
