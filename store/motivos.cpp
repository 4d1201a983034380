/*
 * Turns the code of a failed call, plus a file size or a refusal, into Spanish text for the user.
 * Motivodearchivo and Motivodereemplazo look for a specific reason first and fall back to
 * Textodeultimoerror when none fits. Nothing is kept between calls. The code comes in as an
 * argument, since the looks at the path made here can overwrite errno.
 */
#include "store/motivos.h"
#include "durable/es.h"

#include "durable/sistema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/errores.h"
#include "store/limites.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Textodebytes(std::uint64_t bytes) {
  std::u16string cifras;
  int grupo = 0;
  // Digits come out lowest first and go in at the front. Testing at the end lets 0 give "0".
  do {
    // The dot waits until a fourth digit is certain: 999 stays "999", while 1000 becomes "1.000".
    if (grupo == 3) {
      cifras.insert(cifras.begin(), u'.');
      grupo = 0;
    }
    cifras.insert(cifras.begin(), char16_t(u'0' + bytes % 10));
    bytes /= 10;
    ++grupo;
  } while (bytes > 0);
  return cifras;
}

std::u16string Textodearchivoycausa(const std::string& ruta, int codigo) {
  std::string nombre = ruta;
  // The root "/" keeps its only character.
  if (nombre.size() > 1 && nombre.back() == '/') nombre.pop_back();
  return Convertiracadenaancha(nombre) + u"\n" + Textodeultimoerror(codigo);
}

bool Cabeenmemoria(std::uint64_t bytes) {
  const long paginas = sysconf(_SC_PHYS_PAGES);
  const long tamano = sysconf(_SC_PAGE_SIZE);
  // A system that does not tell leaves the allocation to decide.
  if (paginas <= 0 || tamano <= 0) return true;
  // Dividing avoids the overflow that pages times page size could bring.
  return bytes / std::uint64_t(tamano) <= std::uint64_t(paginas);
}

std::u16string Motivodearchivo(const std::string& ruta, int codigo, std::uint64_t tamano) {
  // Both size reasons concern the file that was opened, so they come before any look at the path.
  // A size of 0 always fits and passes on.
  if (codigo == ENOMEM && !Cabeenmemoria(tamano))
    return u"Ocupa " + Textodebytes(tamano) + u" bytes, más de lo que cabe en la memoria del equipo.";
  if (const std::uint64_t maximo = Tamanomaximo(Nombresincarpeta(ruta)); codigo == EFBIG && tamano > maximo)
    return u"Ocupa " + Textodebytes(tamano) + u" bytes, más de los " + Textodebytes(maximo) +
           u" que puede ocupar: ningún turno tiene tantos datos.";
  struct stat st;
  if (sistema::Mirarsiguiendo(ruta.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return u"Es una carpeta, no un archivo de datos.";
    if (S_ISFIFO(st.st_mode)) return u"Es una tubería con nombre, no un archivo de datos.";
    if (S_ISSOCK(st.st_mode)) return u"Es un socket, no un archivo de datos.";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return u"Es un dispositivo, no un archivo de datos.";
  } else if (const int e = errno; e == ELOOP || e == ENOENT) {
    // e already holds the first look's code, which this second look could overwrite. A path with
    // nothing at it fails here too and gets the system's text.
    struct stat enlace;
    if (sistema::Mirar(ruta.c_str(), &enlace) == 0 && S_ISLNK(enlace.st_mode))
      return e == ELOOP ? u"Es un vínculo simbólico que no lleva a ningún archivo: sus vínculos forman un ciclo."
                        : u"Es un vínculo simbólico a un archivo que no existe.";
  }
  // Refused as a link by a reader that follows none.
  struct stat enlace;
  // A link to a folder or device has returned above, so this mostly meets links to regular files.
  if (codigo == es::kNoregular && sistema::Mirar(ruta.c_str(), &enlace) == 0 && S_ISLNK(enlace.st_mode))
    return u"Es un vínculo simbólico, no un archivo de datos.";
  return Textodeultimoerror(codigo);
}

std::u16string Motivodereemplazo(int codigo, Rechazo rechazo, std::u16string_view carpeta,
                                 std::u16string_view propietario) {
  // Owned strings, because a literal cannot be joined to a string_view with +.
  const std::u16string donde(carpeta), quien(propietario);
  switch (rechazo) {
    case Rechazo::sololectura: return kSololectura;
    case Rechazo::noesarchivo: return codigo == EISDIR ? kCarpetaenlugar : kNoesarchivo;
    case Rechazo::carpetasinnuevos: return kCarpetasinarchivosnuevos + donde + kEligeotracarpeta;
    case Rechazo::carpetasinreemplazo: return kCarpetasinarchivosnuevos + donde + kSinescribirencima;
    case Rechazo::carpetaprotegida: return kCarpetaprotegida + donde + kSinescribirencima;
    case Rechazo::sincarpeta: return kEnlacesincarpeta + donde;
    case Rechazo::deotrousuario: return kArchivodeotrousuario + quien + kNoesdeusted + quien + kDejariadeserlo;
    case Rechazo::ninguno: break;
  }
  return Textodeultimoerror(codigo);
}

}  // namespace tarvelo
