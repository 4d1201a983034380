#include "sets/abrir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/mirada.h"
#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "sets/nota.h"
#include "store/errores.h"
#include "store/limites.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

// A call that failed: its errno and the file it worked on.
struct Fallo {
  int codigo = 0;
  std::string ruta;
};

// Copies the first `largo` bytes of the chosen file `archivo` (already
// checked) into a new owner-only work copy. Gives the failure, naming the
// file read or the copy written.
Fallo Copiaraltrabajo(int origen, const std::string& archivo, std::uint64_t largo, const std::string& trabajo) {
  es::Descriptor salida(Abrirarchivoprotegido(trabajo));
  if (!salida.Abierto()) return {errno, trabajo};
  bool escritura = false;
  const int copia = es::Copiar(
      origen,
      [&](const char* datos, std::size_t n) {
        const int e = es::Escribir(salida.fd, datos, n);
        escritura = e != 0;
        return e;
      },
      largo);
  if (copia) return {copia, escritura ? trabajo : archivo};
  if (int e = salida.Cerrar()) return {e, trabajo};
  return {};
}

// Removes the work copy when the open ends, whatever the way.
struct Copiadetrabajo {
  std::string ruta;
  ~Copiadetrabajo() { sistema::Borrar(ruta.c_str()); }
};

Resultadodeapertura Poner(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeapertura r;
  // Each failure names the file, or the folder, it happened on, and why.
  auto fallo = [&r](int codigo, const std::string& ruta) {
    r.aviso = Avisosimple(Textodeaperturafallida(ruta, codigo));
    return r;
  };
  // A folder is named with the system's cause alone: what the path is says nothing.
  auto falloencarpeta = [&r](int codigo, const std::string& ruta) {
    r.aviso = Avisosimple(kErroralabrir + Textodearchivoycausa(ruta, codigo));
    return r;
  };
  const std::string elegido = Convertiracadena(archivo);
  auto defecto = [&r, &elegido](Defectodeconjunto d) {
    r.aviso = Avisosimple(Textodedefecto(d, elegido));
    return r;
  };
  // Only ENOENT says there is no folder; a look that fails is told as it failed.
  if (const Mirada datos = Mirarsiguiendo(carpeta); !datos.Escarpeta())
    return falloencarpeta(datos.Fallida() ? datos.error : ENOENT, carpeta);
  // A swap cut short that cannot be ended keeps its folders: nothing over it.
  if (const Restos restos = Limpiarrestos(carpeta); restos.error) {
    r.aviso = Avisosimple(Textodeintercambiosinterminar(restos, carpeta));
    return r;
  }

  // The chosen file's header is checked where it lies, so a foreign or
  // damaged file is refused before a byte of it is copied, and only the bytes
  // the set takes are copied (a huge file with a small set in front does not
  // fill the disk). Not blocking on open: a named pipe must not hang the program.
  es::Descriptor origen(sistema::Abrir(elegido.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!origen.Abierto()) return fallo(errno, elegido);
  struct stat st;
  if (sistema::Estado(origen.fd, &st) != 0) return fallo(errno, elegido);
  if (!S_ISREG(st.st_mode)) return fallo(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, elegido);
  const Contenidodeconjunto cabecera = Leercabecera(origen.fd, std::uint64_t(st.st_size));
  if (cabecera.defecto == Defectodeconjunto::ilegible) return fallo(cabecera.error, elegido);
  if (cabecera.defecto != Defectodeconjunto::ninguno) return defecto(cabecera.defecto);
  // A member larger than any data file of its name is refused before a byte
  // of it is copied: the work copy would take its size on the disk.
  if (const Miembrodeconjunto* m = Miembrodemasiado(cabecera)) {
    r.aviso = Avisosimple(Textodemiembrodemasiado(elegido, Nombreendisco(m->nombre), m->tamano));
    return r;
  }
  // Nor members that come to more than a set's data can, whatever their
  // names: each would be written twice, in the work copy and the data folder.
  if (const std::uint64_t total = Conjuntodemasiado(cabecera)) {
    r.aviso = Avisosimple(Textodeconjuntodemasiado(elegido, total, Tamanomaximodedatos()));
    return r;
  }

  const std::string trabajo = carpeta + kArchivotemporal;
  if (sistema::Borrar(trabajo.c_str()) != 0 && errno != ENOENT) return fallo(errno, trabajo);
  Copiadetrabajo copia{trabajo};
  if (const Fallo f = Copiaraltrabajo(origen.fd, elegido, cabecera.largo, trabajo); f.codigo)
    return fallo(f.codigo, f.ruta);
  origen.Cerrar();

  // What is unpacked is the work copy: it is checked again, since the chosen
  // file may have changed while it was copied.
  const es::Apertura apertura = es::Abrirarchivoregular(trabajo, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  es::Descriptor lectura(apertura.fd);
  if (!lectura.Abierto()) return fallo(apertura.error, trabajo);
  const int fd = lectura.fd;
  if (sistema::Estado(fd, &st) != 0) return fallo(errno, trabajo);
  Contenidodeconjunto contenido = Leercabecera(fd, std::uint64_t(st.st_size));
  if (contenido.defecto == Defectodeconjunto::ilegible) return fallo(contenido.error, trabajo);
  if (contenido.defecto != Defectodeconjunto::ninguno) return defecto(contenido.defecto);

  Carpetaprivada nuevos(carpeta);
  if (!nuevos.Creada()) return falloencarpeta(nuevos.Error(), carpeta);
  try {
    Generararchivosauxiliares(fd, contenido, nuevos.Ruta(), trabajo);
  } catch (const Error& f) {
    r.aviso = Avisosimple(f.Texto());
    return r;
  }
  std::vector<std::string> nombres;
  for (const Miembrodeconjunto& m : contenido.miembros) nombres.push_back(Nombreendisco(m.nombre));
  // The set's note comes in with its files: a start after a run that never
  // closed then knows whose work the data folder holds.
  bool creada = false;
  if (int e = Crearnota(nuevos.Ruta(), archivo, &creada)) {
    const std::string nota = nuevos.Ruta() + kNotadeconjunto;
    r.aviso = Avisosimple(creada ? Textodemiembrosinescribir(nota, e) : Textodemiembrosincrear(nota, e));
    return r;
  }
  nombres.push_back(kNotadeconjunto);
  Resultadodeintercambio i = Intercambiar(carpeta, nuevos.Ruta(), nombres);
  if (i.sinterminar) {
    // The next start ends the swap, with these files.
    nuevos.Conservar();
    r.detener = true;
    r.aviso = Avisosimple(kErroralabrir + Textodeintercambioamedias(i.error, i.archivo, i.conservada));
    return r;
  }
  if (i.error) {
    r.aviso = Avisosimple(Textodeintercambiofallido(kErroralabrir, i, carpeta));
    return r;
  }
  r.cambiado = true;
  if (i.errormarca) r.aviso = Avisosimple(Textodemarcasinborrar(carpeta, i.errormarca));
  return r;
}

}  // namespace

Resultadodeapertura Ponerconjunto(const std::string& carpeta, const std::u16string& archivo) {
  try {
    return Poner(carpeta, archivo);
  } catch (const std::bad_alloc&) {
    // Whatever was made on the way has been undone by the objects that made it.
    Resultadodeapertura r;
    r.aviso = Avisosimple(Textodeaperturafallida(Convertiracadena(archivo), ENOMEM));
    return r;
  }
}

}  // namespace tarvelo
