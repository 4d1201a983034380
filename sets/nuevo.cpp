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
namespace {

// The working set swapped for the files given (name and bytes).
std::optional<Aviso> Poner(const std::string& carpeta,
                           const std::vector<std::pair<std::string, std::string>>& archivos) {
  if (!es::Esdirectorio(carpeta)) return Avisosimple(kSindirectoriodetrabajo);
  const auto fallo = [](int codigo, const std::string& ruta, const std::string& conservada) {
    return Avisosimple(kErroralcrear +
                       (ruta.empty() ? Textodeultimoerror(codigo) : Textodeentradaocupada(ruta, codigo)) +
                       Textodeapartados(conservada));
  };
  try {
    Limpiarrestos(carpeta);
    std::unique_ptr<Carpetaprivada> nuevos;
    std::vector<std::string> nombres;
    if (!archivos.empty()) {
      nuevos = std::make_unique<Carpetaprivada>(carpeta);
      if (!nuevos->Creada()) return fallo(nuevos->Error(), {}, {});
      for (const auto& [nombre, bytes] : archivos) {
        if (int e = Reemplazararchivo(nuevos->Ruta() + nombre, bytes.data(), bytes.size()))
          return fallo(e, {}, {});
        nombres.push_back(nombre);
      }
    }
    const Resultadodeintercambio r = Intercambiar(carpeta, nuevos ? nuevos->Ruta() : std::string(), nombres);
    if (r.error) return fallo(r.error, r.ruta, r.conservada);
  } catch (const std::bad_alloc&) {
    // What was made on the way has been undone by the objects that made it.
    return Avisosimple(kErroralcrear + Textodeultimoerror(ENOMEM));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Aviso> Eliminararchivosdedatos(const std::string& carpeta) { return Poner(carpeta, {}); }

std::string Indicenuevo() { return std::string(kIndiceinicial); }

std::optional<Aviso> Ponerconjuntonuevo(const std::string& carpeta) {
  const Archivosdeturno& primero = Archivosdelturno(1);
  return Poner(carpeta, {{primero.profesores, ""}, {primero.asignaturas, ""}, {kArchivoindice, Indicenuevo()}});
}

}  // namespace tarvelo
