#include "entry/analisisglobal.h"

#include <algorithm>
#include <new>
#include <utility>

#include "store/errores.h"

namespace tarvelo {

namespace {

char16_t Minuscula(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

// The entries a table holds: a freed table none, and never past its records.
std::size_t Entradas(const Tabladeasignaturas& tabla) {
  if (tabla.liberada || tabla.cantidad <= 0) return 0;
  return std::min(tabla.registros.size(), std::size_t(tabla.cantidad));
}

// Puts the table back as it was when it goes out of scope, whatever the way out.
class Restauracion {
 public:
  Restauracion(Tabladeasignaturas& t, std::int32_t c)
      : tabla(t), cambio(c), largo(t.registros.size()), cantidad(t.cantidad), liberada(t.liberada) {}
  Restauracion(const Restauracion&) = delete;
  Restauracion& operator=(const Restauracion&) = delete;
  ~Restauracion() {
    tabla.registros.resize(largo);
    tabla.cantidad = cantidad;
    tabla.liberada = liberada;
    if (cambio >= 0) std::swap(tabla.registros[std::size_t(cambio)], apartado);
  }
  // The stored subject set aside, a blank record in its place.
  void Apartar() {
    if (cambio >= 0) std::swap(tabla.registros[std::size_t(cambio)], apartado);
  }

 private:
  Tabladeasignaturas& tabla;
  std::int32_t cambio;
  std::size_t largo;
  std::int32_t cantidad;
  bool liberada;
  Asignatura apartado;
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
                            std::int32_t cambio, const std::function<Mascaradebloqueadas()>& marcar) {
  if (cambio >= 0 && std::size_t(cambio) >= Entradas(tabla)) cambio = -1;
  Restauracion restauracion(tabla, cambio);
  restauracion.Apartar();
  try {
    tabla.registros.push_back(registro);
  } catch (const std::bad_alloc&) {
    throw Error(std::u16string(kSinmemoria));
  }
  tabla.cantidad = std::int32_t(tabla.registros.size());
  tabla.liberada = false;
  const Mascaradebloqueadas bloqueadas = marcar();
  return std::int32_t(std::count(bloqueadas.begin(), bloqueadas.end(), 0));
}

}  // namespace tarvelo
