#include "sets/nuevo.h"

#include <cerrno>
#include <new>

#include "sets/archivodeconjunto.h"
#include "sets/intercambio.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/es.h"
#include "store/indice.h"
#include "store/protegidos.h"

namespace tarvelo {

std::optional<Aviso> Eliminararchivosdedatos(const std::string& carpeta) {
  if (!es::Esdirectorio(carpeta)) return Avisosimple(kSindirectoriodetrabajo);
  try {
    Limpiarrestos(carpeta);
    Apartado viejo(carpeta);
    if (!viejo.Apartar())
      return Avisosimple(kErroralcrear + Textodeultimoerror(viejo.Error()) +
                         Textodeapartados(viejo.Conservada()));
    viejo.Descartar();
  } catch (const std::bad_alloc&) {
    // The files moved aside so far have gone back as `viejo` ended.
    return Avisosimple(kErroralcrear + Textodeultimoerror(ENOMEM));
  }
  return std::nullopt;
}

std::string Indicenuevo() { return std::string(kIndiceinicial); }

void Escribirindicenuevo(const std::string& carpeta) {
  const std::string indice = Indicenuevo();
  if (int e = Reemplazararchivo(carpeta + kArchivoindice, indice.data(), indice.size()))
    throw Fallodesistema{e};
}

}  // namespace tarvelo
