#include "tests/app/datos.h"

#include "app/principal.h"

namespace prueba {

void Conventana::SetUp() {
  datos = Carpetadedatos();
  Escribirregistros(datos + kProfesores1, std::vector{Hacerprofesor(u"Núñez", u"Begoña", 1)});
  f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);  // no application to end in a test
  f->guardado = true;
  dialogos.llamadas.clear();
}

}  // namespace prueba
