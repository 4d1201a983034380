#pragma once
// What the scripted dialog service recorded, as tests compare it.
#include <string>
#include <vector>

#include "platform/dialogosguionados.h"

namespace prueba {

// The texts of the plain messages (Mostrarmensaje) shown so far, in order.
std::vector<std::u16string> Mensajessimples(const plataforma::Dialogosguionados& dialogos);
// The kind of every call so far, in order.
std::vector<plataforma::Llamada::Tipo> Tiposdellamadas(const plataforma::Dialogosguionados& dialogos);

}  // namespace prueba
