#include "store/registro.h"

#include <fcntl.h>

#include "store/directorios.h"
#include "durable/es.h"
#include "store/fechahora.h"
#include "store/texto.h"

namespace tarvelo {

void Escribirlog(const std::u16string& mensaje) {
  std::string carpeta = Directoriodedatos();
  if (carpeta.empty()) return;
  std::u16string linea = Fechahora() + u" - ";
  // Line breaks inside the message end lines of the file as CR LF, the log's
  // one line end.
  for (char16_t c : mensaje) {
    if (c == u'\n') linea += u'\r';
    linea += c;
  }
  linea += u"\r\n";
  std::string bytes = Utf16aCp1252(linea);
  // Only a regular file takes the line: a named pipe of that name would hold
  // the program until something read it.
  es::Descriptor archivo(es::Abrirarchivoregular(
      carpeta + "Tarvelo_Log.log", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600).fd);
  if (archivo.Abierto()) es::Escribir(archivo.fd, bytes.data(), bytes.size());
}

}  // namespace tarvelo
