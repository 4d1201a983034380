#include "sets/abrir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

// Copies the first `largo` bytes of the chosen file (already checked) into a
// new owner-only work copy. Gives 0 or the errno.
int Copiaraltrabajo(int origen, std::uint64_t largo, const std::string& trabajo) {
  es::Descriptor salida(Abrirarchivoprotegido(trabajo));
  if (!salida.Abierto()) return errno;
  if (int e = es::Copiar(
          origen,
          [&salida](const char* datos, std::size_t n) { return es::Escribir(salida.fd, datos, n); },
          largo))
    return e;
  return salida.Cerrar();
}

// Removes the work copy when the open ends, whatever the way.
struct Copiadetrabajo {
  std::string ruta;
  ~Copiadetrabajo() { sistema::Borrar(ruta.c_str()); }
};

Resultadodeapertura Poner(const std::string& carpeta, const std::u16string& archivo) {
  Resultadodeapertura r;
  auto fallo = [&r](int codigo) {
    r.aviso = Avisosimple(kErroralabrir + Textodeultimoerror(codigo));
    return r;
  };
  auto defecto = [&r](Defectodeconjunto d) {
    r.aviso = Avisosimple(Textodedefecto(d));
    return r;
  };
  if (!es::Esdirectorio(carpeta)) return fallo(ENOENT);
  // A swap cut short that cannot be ended keeps its folders: nothing over it.
  if (const Restos restos = Limpiarrestos(carpeta); restos.error) {
    r.aviso = Avisosimple(Textodeintercambiosinterminar(restos, carpeta));
    return r;
  }

  // The chosen file's header is checked where it lies, so a foreign or
  // damaged file is refused before a byte of it is copied, and only the bytes
  // the set takes are copied (a huge file with a small set in front does not
  // fill the disk). Not blocking on open: a named pipe must not hang the program.
  es::Descriptor origen(sistema::Abrir(Convertiracadena(archivo).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!origen.Abierto()) return fallo(errno);
  struct stat st;
  if (fstat(origen.fd, &st) != 0) return fallo(errno);
  if (!S_ISREG(st.st_mode)) return fallo(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const Contenidodeconjunto elegido = Leercabecera(origen.fd, std::uint64_t(st.st_size));
  if (elegido.defecto != Defectodeconjunto::ninguno) return defecto(elegido.defecto);

  const std::string trabajo = carpeta + kArchivotemporal;
  if (sistema::Borrar(trabajo.c_str()) != 0 && errno != ENOENT) return fallo(errno);
  Copiadetrabajo copia{trabajo};
  if (int e = Copiaraltrabajo(origen.fd, elegido.largo, trabajo)) return fallo(e);
  origen.Cerrar();

  // What is unpacked is the work copy: it is checked again, since the chosen
  // file may have changed while it was copied.
  es::Descriptor lectura(es::Abrirarchivoregular(trabajo, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!lectura.Abierto()) return fallo(errno);
  const int fd = lectura.fd;
  if (fstat(fd, &st) != 0) return fallo(errno);
  Contenidodeconjunto contenido = Leercabecera(fd, std::uint64_t(st.st_size));
  if (contenido.defecto != Defectodeconjunto::ninguno) return defecto(contenido.defecto);

  Carpetaprivada nuevos(carpeta);
  if (!nuevos.Creada()) return fallo(nuevos.Error());
  try {
    Generararchivosauxiliares(fd, contenido, nuevos.Ruta());
  } catch (const Error& f) {
    r.aviso = Avisosimple(f.Texto());
    return r;
  }
  std::vector<std::string> nombres;
  for (const Miembrodeconjunto& m : contenido.miembros) nombres.push_back(Nombreendisco(m.nombre));
  Resultadodeintercambio i = Intercambiar(carpeta, nuevos.Ruta(), nombres);
  if (i.sinterminar) {
    // The next start ends the swap, with these files.
    nuevos.Conservar();
    r.detener = true;
    r.aviso = Avisosimple(kErroralabrir + Textodeintercambioamedias(i.error, i.conservada));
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
    r.aviso = Avisosimple(kErroralabrir + Textodeultimoerror(ENOMEM));
    return r;
  }
}

}  // namespace tarvelo
