#include "viewer/abrirconsulta.h"

#include <memory>

#include "platform/dialogos.h"
#include "platform/formulario.h"
#include "viewer/TFConsulta.h"
#include "viewercore/textos.h"

namespace tarvelo {
namespace {

// The viewer, or nothing when it could not be built for want of the data
// folder (its message has been shown).
std::unique_ptr<TFConsulta> Crearconsulta(QWidget* propietario) {
  try {
    return std::make_unique<TFConsulta>(propietario);
  } catch (const Consultasincarpeta&) {
    return nullptr;
  }
}

void Mostrarturno(TFConsulta& consulta, std::int32_t turno,
                  plataforma::Carpetasdedialogos* carpetas) {
  consulta.carpetas = carpetas;
  consulta.turno = turno;
  consulta.Marcarturno(turno);
  // From "Consultar" or from a generation's progress form: over the main window.
  plataforma::Centrarsobreprincipal(&consulta);
  consulta.ShowModal();
}

}  // namespace

bool Abrirconsulta(QWidget* propietario, std::int32_t turno,
                   plataforma::Carpetasdedialogos* carpetas) {
  std::unique_ptr<TFConsulta> consulta = Crearconsulta(propietario);
  if (!consulta) return false;
  Mostrarturno(*consulta, turno, carpetas);
  return true;
}

bool Abrirconsultatrasgenerar(QWidget* propietario, std::int32_t turno,
                              plataforma::Carpetasdedialogos* carpetas) {
  std::unique_ptr<TFConsulta> consulta = Crearconsulta(propietario);
  if (!consulta) return false;
  try {
    Mostrarturno(*consulta, turno, carpetas);
    return true;
  } catch (...) {
    plataforma::Cuadrodemensaje cuadro = Cuadrodeconsultafallida();
    cuadro.propietario = propietario;
    plataforma::Servicio().Mensaje(cuadro);
    return false;
  }
}

}  // namespace tarvelo
