/*
 * Holds one program-wide set of callbacks, replaced whole on setting and read by reference.
 */
#include "viewer/servicios.h"

namespace tarvelo {
namespace {
Serviciosdeconsulta actuales;
}  // namespace

const Serviciosdeconsulta& Serviciosdelaconsulta() { return actuales; }

void Establecerserviciosdeconsulta(Serviciosdeconsulta servicios) { actuales = std::move(servicios); }

}  // namespace tarvelo
