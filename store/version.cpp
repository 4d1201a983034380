/*
 * Turns the program's version numbers into text: the default constructor delegates to the one
 * taking four numbers, which builds the long text once, while the short form is joined on request.
 */
#include "store/version.h"

#include "store/texto.h"
#include "store/version_generada.h"

namespace tarvelo {

Versiondeprograma::Versiondeprograma()
    : Versiondeprograma(kVersionmayor, kVersionmenor, kVersionrevision, kVersioncompilacion) {}

Versiondeprograma::Versiondeprograma(std::int32_t mayor_, std::int32_t menor_,
                                     std::int32_t revision_, std::int32_t compilacion_)
    : mayor(mayor_), menor(menor_), revision(revision_), compilacion(compilacion_) {
  // Numbers 1, 2, 3 and 4 give "Versión: 1.2  Build: 3.4".
  texto = u"Versión: " + Entero(mayor) + u"." + Entero(menor) + u"  Build: " + Entero(revision) +
          u"." + Entero(compilacion);
}

std::u16string Versiondeprograma::Versioncorta() const {
  return Entero(mayor) + u"." + Entero(menor);
}

std::u16string Titulodeprograma() { return u"Tarvelo " + Versiondeprograma().Versioncorta(); }

}  // namespace tarvelo
