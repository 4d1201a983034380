/*
 * Builds the program's exception and turns error codes into Spanish text. The message is converted
 * to UTF-8 once, at construction, so what() only hands out a stored pointer and cannot fail. The
 * code lookup reads no global errno, so the caller must save it before another call changes it.
 */
#include "store/errores.h"
#include "durable/es.h"

#include <cerrno>
#include <utility>

#include "store/texto.h"

namespace tarvelo {

// Members initialise in the order the class declares them: texto must stay ahead of utf8, which is
// converted from the member because the parameter has already been moved from.
Error::Error(std::u16string texto_, Forma forma_)
    : texto(std::move(texto_)), utf8(Utf16aUtf8(texto)), forma(forma_) {}

std::u16string Textodeultimoerror(int codigo) {
  switch (codigo) {
    case 0: return u"La operación se completó correctamente.";
    case EPERM: return u"Operación no permitida.";
    case ENOENT: return u"No existe el archivo o el directorio.";
    case EIO: return u"Error de entrada/salida.";
    case ENOMEM: return u"No hay memoria suficiente.";
    case EACCES: return u"Acceso denegado.";
    case EBUSY: return u"El recurso está ocupado.";
    case EEXIST: return u"El archivo ya existe.";
    case EXDEV: return u"No se puede mover el archivo a otra unidad.";
    case ENOTDIR: return u"Una parte de la ruta no es un directorio.";
    case EISDIR: return u"Es un directorio.";
    case EINVAL: return u"El parámetro no es correcto.";
    case ENFILE:
    case EMFILE: return u"Hay demasiados archivos abiertos.";
    case EFBIG: return u"El archivo es demasiado grande.";
    case ENOSPC: return u"No hay espacio suficiente en el disco.";
    case EROFS: return u"El sistema de archivos es de sólo lectura.";
    case ENAMETOOLONG: return u"El nombre del archivo es demasiado largo.";
    case ENOTEMPTY: return u"El directorio no está vacío.";
    case ELOOP: return u"Hay demasiados vínculos simbólicos en la ruta.";
    case EDQUOT: return u"Se ha superado la cuota de disco.";
    // This code from the es layer shares the switch with the errno values, so it must differ from
    // every other label.
    case es::kNoregular:
      return u"No es un archivo común: es una carpeta, un vínculo simbólico, una tubería, un dispositivo o un "
             u"socket.";
    default: return u"Error";
  }
}

}  // namespace tarvelo
