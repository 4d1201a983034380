#include "sets/nuevo.h"

#include <cerrno>
#include <new>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/mirada.h"
#include "durable/reemplazo.h"
#include "sets/archivodeconjunto.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/protegidos.h"

namespace tarvelo {
namespace {

// The working set swapped for the files given (name and bytes). A failure is
// told after `primera`, the command's sentence; `despues` follows when the
// working set was left whole where it was.
Resultadodenuevo Poner(const std::string& carpeta, const std::vector<std::pair<std::string, std::string>>& archivos,
                       std::u16string_view primera, std::u16string_view despues) {
  Resultadodenuevo r;
  const auto fallo = [&r](std::u16string texto) {
    r.aviso = Avisosimple(std::move(texto));
    return r;
  };
  // No folder (or a file in its place); a look that fails is told with its cause.
  const Mirada datos = Mirarsiguiendo(carpeta);
  if (datos.Fallida()) return fallo(kErroralcrear + Textodearchivoycausa(carpeta, datos.error));
  if (!datos.Escarpeta()) return fallo(kSindirectoriodetrabajo);
  try {
    // A swap cut short that cannot be ended keeps its folders: nothing over it.
    if (const Restos restos = Limpiarrestos(carpeta); restos.error)
      return fallo(Textodeintercambiosinterminar(restos, carpeta));
    std::unique_ptr<Carpetaprivada> nuevos;
    std::vector<std::string> nombres;
    if (!archivos.empty()) {
      nuevos = std::make_unique<Carpetaprivada>(carpeta);
      if (!nuevos->Creada())
        return fallo(std::u16string(primera) + Textodearchivoycausa(carpeta, nuevos->Error()) + std::u16string(despues));
      for (const auto& [nombre, bytes] : archivos) {
        if (int e = Reemplazararchivo(nuevos->Ruta() + nombre, bytes.data(), bytes.size()))
          return fallo(std::u16string(primera) + Textodearchivoycausa(nuevos->Ruta() + nombre, e) +
                       std::u16string(despues));
        nombres.push_back(nombre);
      }
    }
    const Resultadodeintercambio i = Intercambiar(carpeta, nuevos ? nuevos->Ruta() : std::string(), nombres);
    if (i.sinterminar) {
      // The next start ends the swap, with these files.
      if (nuevos) nuevos->Conservar();
      r.detener = true;
      return fallo(std::u16string(primera) + Textodeintercambioamedias(i.error, i.archivo, i.conservada));
    }
    // Files that could not come back are named where they are instead.
    if (i.error)
      return fallo(Textodeintercambiofallido(primera, i, carpeta) +
                   (i.conservada.empty() && !i.noencaja ? std::u16string(despues) : std::u16string()));
    r.hecho = true;
    if (i.errormarca) r.aviso = Avisosimple(Textodemarcasinborrar(carpeta, i.errormarca));
  } catch (const std::bad_alloc&) {
    // What was made on the way has been undone by the objects that made it.
    return fallo(std::u16string(primera) + Textodearchivoycausa(carpeta, ENOMEM) + std::u16string(despues));
  }
  return r;
}

}  // namespace

Resultadodenuevo Eliminararchivosdedatos(const std::string& carpeta) {
  return Poner(carpeta, {}, kErroralvaciar, kSemostraran);
}

std::string Indicenuevo() { return std::string(kIndiceinicial); }

Resultadodenuevo Ponerconjuntonuevo(const std::string& carpeta) {
  const Archivosdeturno& primero = Archivosdelturno(1);
  return Poner(carpeta, {{primero.profesores, ""}, {primero.asignaturas, ""}, {kArchivoindice, Indicenuevo()}},
               kErroralcrear, {});
}

}  // namespace tarvelo
