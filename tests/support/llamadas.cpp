/*
 * Reduces the calls a scripted dialog service has recorded to lists that a test can compare
 * directly. Both functions walk the record once, in order, and return copies, leaving the service
 * unchanged.
 */
#include "tests/support/llamadas.h"

namespace prueba {

std::vector<std::u16string> Mensajessimples(const plataforma::Dialogosguionados& dialogos) {
  std::vector<std::u16string> r;
  for (const plataforma::Llamada& l : dialogos.llamadas)
    if (l.tipo == plataforma::Llamada::mostrarmensaje) r.push_back(l.cuadro.texto);
  return r;
}

std::vector<plataforma::Llamada::Tipo> Tiposdellamadas(const plataforma::Dialogosguionados& dialogos) {
  std::vector<plataforma::Llamada::Tipo> r;
  for (const plataforma::Llamada& l : dialogos.llamadas) r.push_back(l.tipo);
  return r;
}

}  // namespace prueba
